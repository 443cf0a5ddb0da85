#include "CWinApp.h"

#include "DialogColors.h"
#include "DialogFont.h"
#include "QtMessageBox.h"

#include <QApplication>
#include <QColor>

namespace {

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
    if (g_app == this)
        g_app = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::Run()
{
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

int RunApplication(int argc, char** argv)
{
    QApplication application(argc, argv);
    PrepareDialogHost();
    InstallQtMessageBox();
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    int code = 0;
    if (app->InitInstance())
        code = app->Run();
    else
        code = app->ExitInstance();
    DeletePendingObjects();
    return code;
}
