#include "PagerApp.h"

#include "MessageLoop.h"
#include "SendDlg.h"
#include "StopSignals.h"

#include <cstdlib>

CPagerApp::CPagerApp(LPCSTR lpszIniPath) : m_lpszIniPath(lpszIniPath) {}

CPagerApp::~CPagerApp() = default;

BOOL CPagerApp::InitInstance()
{
    SetDialogBkColor(RGB(0, 255, 255), RGB(0, 0, 0));
    m_bEnding = false;
    m_pStopSignals = std::make_unique<CStopSignals>([this](int nSignal) { OnStopSignal(nSignal); });
    static const bool bHangUpAtExit = std::atexit(HangUpAtExit) == 0;
    static_cast<void>(bHangUpAtExit);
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
    m_pStopSignals.reset();
    // The window's destructor deletes the settings record; nothing is
    // written here.
    delete m_pMainWnd;
    m_pMainWnd = nullptr;
    return m_nQuitCode;
}

void CPagerApp::OnStopSignal(int nSignal)
{
    // A second signal while the first one is being handled changes nothing.
    if (m_bEnding)
        return;
    m_bEnding = true;
    const int nExitCode = 128 + nSignal;
    auto* pWindow = static_cast<CSendDlg*>(m_pMainWnd);
    if (pWindow != nullptr && pWindow->HasWindow())
        pWindow->EndBySignal();
    PostQuitMessage(nExitCode);
    // A message box or a dialog still open runs a loop of its own, which
    // would hold the program until somebody closes it. The line is hung up
    // and the settings saved by now, so the process ends at once, without
    // unwinding into the handlers that wait in those loops.
    if (NestedLoopDepth() > 0)
        std::_Exit(nExitCode);
}

void CPagerApp::HangUpAtExit()
{
    if (auto* pWindow = dynamic_cast<CSendDlg*>(AfxGetMainWnd()))
        pWindow->HangUpAtExit();
}
