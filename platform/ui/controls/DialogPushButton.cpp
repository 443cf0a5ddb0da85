#include "controls/DialogPushButton.h"

#include "controls/SjisText.h"

#include <QPainter>

DialogPushButton::DialogPushButton(const ControlTemplate& tmpl, QWidget* parent)
    : QPushButton(parent), DialogControl(tmpl)
{
    // Enter and the default button are the dialog's business, not Qt's.
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    SetText(tmpl.text);
    connect(this, &QPushButton::clicked, this, [this] { Notify(WM_COMMAND, BN_CLICKED); });
}

void DialogPushButton::SetText(const std::string& sjis)
{
    m_text = sjis;
    setText(FromSjis(sjis));
    // Qt would bind Alt+letter itself; the dialog handles mnemonics by its
    // own rules, so only the underline is kept.
    setShortcut(QKeySequence());
}

void DialogPushButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (isDefault())
        PaintDefaultButtonFrame(*this);
}

void PaintDefaultButtonFrame(QWidget& button)
{
    // The frame is black in every state: it marks the button that Enter
    // clicks, whether or not that button is enabled.
    const int w = DialogPushButton::kDefaultFrameWidth;
    const QRect inner = button.rect().adjusted(w, w, -w, -w);
    QPainter painter(&button);
    painter.setClipRegion(QRegion(button.rect()).subtracted(QRegion(inner)));
    painter.fillRect(button.rect(), Qt::black);
}
