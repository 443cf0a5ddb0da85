#include "msgbox/QtMessageBox.h"

#include "host/DialogColors.h"
#include "host/DialogFont.h"
#include "controls/DialogPushButton.h"
#include "templates/DialogResources.h"
#include "host/MessageLoop.h"
#include "controls/SjisText.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <memory>

namespace {

// The box's only button, the one that Enter clicks: it wears the default
// button's heavy frame, as in the dialogs.
class OkButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPushButton::paintEvent(event);
        PaintDefaultButtonFrame(*this);
    }
};

// The box always shows one of the two icons the system uses; any other
// icon style is shown as the stop icon.
UINT BoxIcon(UINT nType)
{
    return (nType & MB_ICONMASK) == MB_ICONEXCLAMATION ? MB_ICONEXCLAMATION : MB_ICONHAND;
}

// Builds the box's window: icon and text side by side, the OK button
// centred below. The window has no parent and is never made modal.
std::unique_ptr<QDialog> BuildBox(const QString& text, const QString& caption, UINT icon)
{
    auto box = std::make_unique<QDialog>(nullptr, Qt::Dialog | Qt::WindowTitleHint |
                                                      Qt::WindowSystemMenuHint |
                                                      Qt::WindowCloseButtonHint);
    box->setObjectName(kMessageBoxObjectName);
    static unsigned serial = 0;
    box->setProperty(kMessageBoxIconProperty, icon);
    box->setProperty(kMessageBoxSerialProperty, ++serial);
    box->setWindowTitle(caption);
    box->setWindowIcon(ProgramWindowIcon());
    box->setFont(DefaultDialogFont());

    auto* iconLabel = new QLabel;
    iconLabel->setObjectName(QStringLiteral("icon"));
    QStyle::StandardPixmap pixmap =
        icon == MB_ICONEXCLAMATION ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxCritical;
    int extent = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box.get());
    iconLabel->setPixmap(box->style()->standardIcon(pixmap, nullptr, box.get()).pixmap(extent, extent));
    iconLabel->setAlignment(Qt::AlignTop);

    auto* textLabel = new QLabel(text);
    textLabel->setObjectName(QStringLiteral("text"));
    textLabel->setTextFormat(Qt::PlainText);
    textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* ok = new OkButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    ok->setMinimumWidth(ok->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 7);
    QObject::connect(ok, &QPushButton::clicked, box.get(), &QDialog::accept);

    auto* message = new QHBoxLayout;
    message->setSpacing(16);
    message->addWidget(iconLabel);
    message->addWidget(textLabel, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(box.get());
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(message);
    layout->addLayout(buttons);

    ApplyDialogColors(box.get());
    ok->setFocus();
    return box;
}

// Places the box in the middle of the screen, as an ownerless box is.
void CentreOnScreen(QWidget& box)
{
    box.adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        box.move(screen->availableGeometry().center() - box.rect().center());
}

// The box's own loop: it runs until the box has been closed, dispatching
// every event of the program meanwhile.
void RunUntilClosed(QDialog& box)
{
    bool closed = !box.isVisible();
    QMetaObject::Connection connection =
        QObject::connect(&box, &QDialog::finished, [&closed] { closed = true; });
    RunNestedLoop(closed);
    QObject::disconnect(connection);
}

QtMessageBox g_qtMessageBox;

} // namespace

int QtMessageBox::Show(HWND, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType)
{
    // Without a widget application there is nothing to show the box on.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return IDOK;
    QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    const QString text = FromSjis(lpszText ? lpszText : "");
    const QString caption = FromSjis(lpszCaption ? lpszCaption : "");
    std::unique_ptr<QDialog> box = BuildBox(text, caption, BoxIcon(nType));
    CentreOnScreen(*box);
    box->show();
    box->activateWindow();
    RunUntilClosed(*box);
    box->hide();
    box.reset();
    // The window that was active before the box gets the keyboard back.
    if (previouslyActive && previouslyActive->isVisible())
        previouslyActive->activateWindow();
    return IDOK;
}

void InstallQtMessageBox()
{
    SetMessageBoxService(&g_qtMessageBox);
}
