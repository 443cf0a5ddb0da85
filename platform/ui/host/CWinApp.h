// The application object and the program's entry point.
//
// The program has one static application object, derived from CWinApp.
// RunApplication starts Qt, calls InitInstance, runs the message loop until
// PostQuitMessage and gives the result of ExitInstance as the exit code.
#pragma once

#include "MessageBox.h"
#include "host/CWnd.h"
#include "controls/WinMessages.h"

class CWinApp {
public:
    // The one application object registers itself here; it must not touch
    // Qt, since it is constructed before the program starts.
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Prepares the program; FALSE ends it at once through ExitInstance.
    virtual BOOL InitInstance();
    // Runs the message loop until the quit request and gives the result of
    // ExitInstance.
    virtual int Run();
    // Called when the loop has ended; gives the program's exit code. The
    // base gives the code passed to PostQuitMessage.
    virtual int ExitInstance();

    // Sets the background and text colours of every dialog and message box.
    void SetDialogBkColor(COLORREF clrCtlBk = RGB(192, 192, 192), COLORREF clrCtlText = RGB(0, 0, 0));

    CWnd* m_pMainWnd = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;

protected:
    int m_nQuitCode = 0;
};

// The application object, or nullptr when there is none.
CWinApp* AfxGetApp();
// The application's main window, or nullptr.
CWnd* AfxGetMainWnd();

// The program's entry point: main calls it with its arguments and the
// message box that serves MessageBox while the program runs. When the
// window system cannot be reached (no display, or one that refuses the
// program), Qt's own messages are held back, lpszNoDisplay (one line) is
// written to standard error after the program's name, and the result is 1;
// Qt would abort the program instead.
int RunApplication(int argc, char** argv, IMessageBoxService& messageBox, const char* lpszNoDisplay = nullptr);

// Prepares a running QApplication for the dialog host: the Mincho stand-ins
// for the dialog font and the application font. RunApplication calls it;
// tests that make their own QApplication call it too.
void PrepareDialogHost();
