// The application object: sets the colours of every dialog, creates the
// send window as the main window and shows it, and deletes it once the
// message loop has ended. The program's exit code is 0, or 128 plus the
// number of the signal (SIGTERM, SIGINT, SIGHUP) that ended it.
#pragma once

#include "CWinApp.h"
#include "WinTypes.h"

#include <memory>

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
    // A stop signal ends the program as a close request does: a running
    // send is hung up first, then the settings are saved.
    void OnStopSignal(int nSignal);
    // The program ends by exit() (Qt's, when the X display is lost): a
    // port still open is hung up before the process goes.
    static void HangUpAtExit();

    LPCSTR m_lpszIniPath;
    std::unique_ptr<CStopSignals> m_pStopSignals;
    bool m_bEnding = false;
};
