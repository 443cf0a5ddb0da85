// The application object: sets the colours of every dialog, creates the
// send window as the main window and shows it, and deletes it once the
// message loop has ended. The program's exit code is 0 in every case.
#pragma once

#include "CWinApp.h"
#include "WinTypes.h"

class CPagerApp : public CWinApp {
public:
    // lpszIniPath names the settings file to use instead of the one beside
    // the executable (tests keep theirs in a temporary folder); nullptr for
    // the usual one. The text must outlive InitInstance.
    explicit CPagerApp(LPCSTR lpszIniPath = nullptr) : m_lpszIniPath(lpszIniPath) {}

    BOOL InitInstance() override;
    int ExitInstance() override;

private:
    LPCSTR m_lpszIniPath;
};
