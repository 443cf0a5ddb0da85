#include "PagerApp.h"

#include "MessageBox.h"
#include "host/MessageLoop.h"
#include "SendDlg.h"
#include "Settings.h"
#include "StopSignals.h"
#include "app_texts.h"

#include <QSocketNotifier>
#include <QWidget>

#include <cstdlib>
#include <string>

CPagerApp::CPagerApp(LPCSTR lpszIniPath) : m_lpszIniPath(lpszIniPath) {}

CPagerApp::~CPagerApp() = default;

BOOL CPagerApp::InitInstance()
{
    SetDialogBkColor(RGB(0, 255, 255), RGB(0, 0, 0));

    // The lock comes before the file is read: a later copy must not even
    // load a record that it could write back.
    std::string iniPath;
    if (m_lpszIniPath != nullptr) {
        iniPath = m_lpszIniPath;
    } else {
        CSettings settings;
        iniPath = settings.GetIniPath();
    }
    if (!iniPath.empty()) {
        m_pInstance = std::make_unique<SingleInstance>(iniPath);
        if (!m_pInstance->IsFirst()) {
            m_pInstance->AskRunningCopyToRaise();
            ShowSystemMessage(app_texts::MSG_ALREADY_RUNNING);
            return FALSE;
        }
    }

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

    if (m_pInstance && m_pInstance->RaiseRequests() >= 0) {
        m_pRaiseNotifier = std::make_unique<QSocketNotifier>(m_pInstance->RaiseRequests(), QSocketNotifier::Read);
        QObject::connect(m_pRaiseNotifier.get(), &QSocketNotifier::activated, [this] { OnRaiseRequest(); });
    }
    return TRUE;
}

void CPagerApp::OnRaiseRequest()
{
    if (!m_pInstance->TakeRaiseRequests() || m_pMainWnd == nullptr || !m_pMainWnd->HasWindow())
        return;
    if (m_pMainWnd->GetWidget()->isMinimized())
        m_pMainWnd->GetWidget()->showNormal();
    // Shown, raised and activated; a modal dialog that is open takes the
    // activation in its place.
    m_pMainWnd->ShowWindow(SW_SHOWNORMAL);
}

int CPagerApp::ExitInstance()
{
    m_pStopSignals.reset();
    // The window's destructor deletes the settings record; nothing is
    // written here.
    m_pRaiseNotifier.reset();
    delete m_pMainWnd;
    m_pMainWnd = nullptr;
    m_pInstance.reset();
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
