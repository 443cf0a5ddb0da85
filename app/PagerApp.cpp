#include "PagerApp.h"

#include "SendDlg.h"

BOOL CPagerApp::InitInstance()
{
    SetDialogBkColor(RGB(0, 255, 255), RGB(0, 0, 0));
    // The window loads the settings while it is created. When that fails it
    // has destroyed itself and posted the quit message: there is nothing to
    // show, and the loop ends at once.
    auto* pWindow = new CSendDlg(m_lpszIniPath);
    m_pMainWnd = pWindow;
    pWindow->ShowWindow(m_nCmdShow);
    pWindow->UpdateWindow();
    return TRUE;
}

int CPagerApp::ExitInstance()
{
    // The window's destructor deletes the settings record; nothing is
    // written here.
    delete m_pMainWnd;
    m_pMainWnd = nullptr;
    return 0;
}
