// Draws each of the program's dialog templates as the dialog host shows it,
// on the offscreen platform, and writes one PNG per template into a folder:
// template-<id>.png. It also draws a message box with each icon
// (msgbox-stop.png, msgbox-exclamation.png). The offscreen platform draws
// no window frame, so a plain title bar with the window's caption is drawn
// above the client area, so that the captions can be checked too. A scale
// above 1 enlarges each picture by that whole factor, pixel for pixel, for
// a closer look.
//
// Usage: templateshots <folder> [scale]
#include "host/CDialog.h"
#include "host/CWinApp.h"
#include "host/DialogColors.h"
#include "ProgramResources.h"
#include "ProgramTemplates.h"
#include "MessageBox.h"
#include "host/MessageLoop.h"
#include "msgbox/QtMessageBox.h"
#include "templateshots_texts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Lets the window be laid out and painted before it is drawn.
void Settle()
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < 100)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

int g_scale = 1;

// The client area with a title bar on top: the caption in white, centred,
// on dark blue, in the window's font.
QPixmap WithTitleBar(QWidget& widget)
{
    const QPixmap client = widget.grab();
    const QFontMetrics metrics(widget.font());
    const int barHeight = metrics.height() + 6;
    QPixmap picture(client.width(), client.height() + barHeight);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const QRect bar(0, 0, client.width(), barHeight);
    painter.fillRect(bar, QColor(0, 0, 128));
    painter.setPen(Qt::white);
    painter.setFont(widget.font());
    painter.drawText(bar, Qt::AlignCenter, widget.windowTitle());
    painter.drawPixmap(0, barHeight, client);
    return picture;
}

bool Save(QWidget& widget, const QString& path)
{
    QPixmap picture = WithTitleBar(widget);
    if (g_scale > 1)
        picture = picture.scaled(picture.size() * g_scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!picture.save(path, "PNG")) {
        std::fprintf(stderr, "templateshots: cannot write %s\n", path.toLocal8Bit().constData());
        return false;
    }
    std::printf("%s\n", path.toLocal8Bit().constData());
    return true;
}

bool DrawTemplate(int id, const QDir& folder)
{
    CDialog dialog(static_cast<UINT>(id));
    if (!dialog.Create(static_cast<UINT>(id))) {
        std::fprintf(stderr, "templateshots: template %d cannot be made\n", id);
        return false;
    }
    dialog.ShowWindow(SW_SHOWNORMAL);
    Settle();
    bool saved = Save(*dialog.GetWidget(), folder.filePath(QStringLiteral("template-%1.png").arg(id)));
    dialog.DestroyWindow();
    DeletePendingObjects();
    return saved;
}

// The box runs its own loop, so it is drawn and closed from a timer that
// runs inside that loop.
bool DrawMessageBox(MessageIcon icon, const QString& path)
{
    bool saved = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() != QLatin1String(kMessageBoxObjectName) || !widget->isVisible())
                continue;
            poll.stop();
            Settle();
            saved = Save(*widget, path);
            widget->close();
            return;
        }
    });
    poll.start();
    ShowSystemMessage(templateshots_texts::SAMPLE_MESSAGE, icon);
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3 || (argc == 3 && std::atoi(argv[2]) < 1)) {
        std::fprintf(stderr, "usage: templateshots <folder> [scale]\n");
        return 2;
    }
    if (argc == 3)
        g_scale = std::min(8, std::atoi(argv[2]));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    PrepareDialogHost();
    InstallProgramResources();
    InstallQtMessageBox();
    // The colours the program's application object sets for every dialog.
    SetDialogColors(QColor(0, 255, 255), QColor(0, 0, 0));

    QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "templateshots: cannot make the folder %s\n", argv[1]);
        return 1;
    }
    bool ok = true;
    for (int id : DialogTemplateIds())
        ok = DrawTemplate(id, folder) && ok;
    ok = DrawMessageBox(MessageIcon::Stop, folder.filePath(QStringLiteral("msgbox-stop.png"))) && ok;
    ok = DrawMessageBox(MessageIcon::Exclamation, folder.filePath(QStringLiteral("msgbox-exclamation.png"))) && ok;
    return ok ? 0 : 1;
}
