// The application object: sets the colours of every dialog, creates the
// send window as the main window and shows it, and deletes it once the
// message loop has ended. The program's exit code is 0, or 128 plus the
// number of the signal (SIGTERM, SIGINT, SIGHUP) that ended it.
//
// Only one copy runs on a settings file: a later start brings the running
// copy's window to the front, says so and ends without touching the file.
#pragma once

#include "host/CWinApp.h"
#include "SingleInstance.h"
#include "WinTypes.h"

#include <memory>

class QSocketNotifier;
class CStopSignals;

class CPagerApp : public CWinApp {
public:
    // lpszIniPath names the settings file to use instead of the one beside
    // the executable (tests keep theirs in a temporary folder); nullptr for
    // the usual one. The text must outlive InitInstance.
    explicit CPagerApp(LPCSTR lpszIniPath = nullptr);
    ~CPagerApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

private:
    // Brings the send window to the front at a later start's request.
    void OnRaiseRequest();
    // A stop signal ends the program as a close request does: a running
    // send is hung up first, then the settings are saved.
    void OnStopSignal(int nSignal);
    // The program ends by exit() (Qt's, when the X display is lost): a
    // port still open is hung up before the process goes.
    static void HangUpAtExit();

    LPCSTR m_lpszIniPath;
    std::unique_ptr<SingleInstance> m_pInstance;
    std::unique_ptr<QSocketNotifier> m_pRaiseNotifier;
    std::unique_ptr<CStopSignals> m_pStopSignals;
    bool m_bEnding = false;
};
