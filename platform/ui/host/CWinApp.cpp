/*
 * Keeps the application object and takes the program from Qt's start to its exit code. A CWinApp
 * registers itself in g_app when constructed, which must happen before RunApplication looks for
 * it. RunApplication creates the QApplication with Qt's messages held back, replays them, prepares
 * fonts and icon, then calls InitInstance and, if that succeeds, Run. Either way the code comes
 * from ExitInstance.
 */
#include "host/CWinApp.h"

#include "host/DialogColors.h"
#include "host/DialogFont.h"
#include "templates/DialogResources.h"

#include <QApplication>
#include <QColor>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <vector>

namespace {

// Initialised as a constant, so it is already null when the constructor of a static application
// object in another file sets it.
CWinApp* g_app = nullptr;

QColor ToQColor(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

} // namespace

CWinApp::CWinApp(LPCSTR)
{
    g_app = this;
}

CWinApp::~CWinApp()
{
    // A later object may have taken over the registration, which must then stay.
    if (g_app == this)
        g_app = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::Run()
{
    // Stored before ExitInstance is called, since the base version returns it.
    m_nQuitCode = RunMainLoop();
    return ExitInstance();
}

int CWinApp::ExitInstance()
{
    return m_nQuitCode;
}

void CWinApp::SetDialogBkColor(COLORREF clrCtlBk, COLORREF clrCtlText)
{
    SetDialogColors(ToQColor(clrCtlBk), ToQColor(clrCtlText));
}

CWinApp* AfxGetApp()
{
    return g_app;
}

CWnd* AfxGetMainWnd()
{
    return g_app ? g_app->m_pMainWnd : nullptr;
}

void PrepareDialogHost()
{
    RegisterDialogFontSubstitutes();
    QApplication::setFont(DefaultDialogFont());
    // The program ends by its own quit request, never because its last
    // window was closed or hidden.
    QApplication::setQuitOnLastWindowClosed(false);
}

namespace {

// While the window system starts, Qt's messages are held back: when it
// cannot start, Qt reports a fatal error and aborts, and the user gets one
// line instead of a core dump. Once it runs, what was held is passed on.
struct StartUp {
    QtMessageHandler previous = nullptr;
    const char* noDisplay = nullptr;
    const char* program = "kotobel2";
    // Only type and text are kept: the message context merely points at strings that may be gone
    // by the time of the replay.
    std::vector<std::tuple<QtMsgType, QString>> held;
};
// Qt's message handler is a plain function without user data, so it reaches the start-up state
// through this pointer.
StartUp* g_startUp = nullptr;

void HoldStartUpMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        g_startUp->held.emplace_back(type, text);
        return;
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    // A platform other than xcb or wayland is named itself, as with QT_QPA_PLATFORM=offscreen.
    // Otherwise the line says that no display is set, or names the one that failed, DISPLAY before
    // WAYLAND_DISPLAY.
    if (platform != nullptr && *platform != '\0' && std::strncmp(platform, "xcb", 3) != 0
        && std::strncmp(platform, "wayland", 7) != 0)
        std::fprintf(stderr, "%s: cannot start the window system QT_QPA_PLATFORM=%s", g_startUp->program, platform);
    else if ((display == nullptr || *display == '\0') && (wayland == nullptr || *wayland == '\0'))
        std::fprintf(stderr, "%s: no display: neither DISPLAY nor WAYLAND_DISPLAY is set", g_startUp->program);
    else
        std::fprintf(stderr, "%s: cannot open the display %s", g_startUp->program,
                     display != nullptr && *display != '\0' ? display : wayland);
    if (g_startUp->noDisplay != nullptr)
        std::fprintf(stderr, " (%s)", g_startUp->noDisplay);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    (void)context;
    // Returning would let Qt abort; _Exit ends the process at once, without running static
    // destructors.
    std::_Exit(1);
}

} // namespace

int RunApplication(int argc, char** argv, IMessageBoxService& messageBox, const char* lpszNoDisplay)
{
    StartUp startUp;
    startUp.noDisplay = lpszNoDisplay;
    if (argc > 0 && argv[0] != nullptr && *argv[0] != '\0') {
        const char* slash = std::strrchr(argv[0], '/');
        startUp.program = slash != nullptr ? slash + 1 : argv[0];
    }
    // Set before the handler is installed and cleared only after it is removed, because the
    // handler uses the pointer unchecked.
    g_startUp = &startUp;
    startUp.previous = qInstallMessageHandler(HoldStartUpMessage);
    QApplication application(argc, argv);
    qInstallMessageHandler(startUp.previous);
    g_startUp = nullptr;
    // Replayed only now, as qt_message_output calls the installed handler, which must be the
    // previous one again.
    for (const auto& [type, text] : startUp.held)
        qt_message_output(type, QMessageLogContext(), text);
    PrepareDialogHost();
    // Every window carries the program's icon, Qt's own ones too.
    QApplication::setWindowIcon(ProgramWindowIcon());
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    IMessageBoxService* previous = SetMessageBoxService(&messageBox);
    int code = 0;
    if (app->InitInstance())
        code = app->Run();
    else
        code = app->ExitInstance();
    // Runs while the QApplication still exists; it goes when this function returns.
    DeletePendingObjects();
    SetMessageBoxService(previous);
    return code;
}
