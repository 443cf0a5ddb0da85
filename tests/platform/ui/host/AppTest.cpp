// The application object and the entry point: InitInstance, the message
// loop until the quit request, ExitInstance's exit code, the dialog colours.
// Each case runs the whole program start to end with its own QApplication.
#include "host/CWinApp.h"
#include "msgbox/QtMessageBox.h"
#include "DialogDriver.h"
#include "RecordingDialog.h"

#include <gtest/gtest.h>

#include <QPalette>
#include <QTimer>
#include <QWidget>

namespace {

using Lines = std::vector<std::string>;

// The one button has id 2, IDCANCEL in the Windows API, so a click on it logs "command 2 0" and
// then "cancel" before the window is destroyed.
const std::string kWindow = "dialog 900 \"Main\" 0 0 120 40 WS_POPUP|WS_VISIBLE|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME|DS_SETFONT\n"
                            "font 10 \"ＭＳ 明朝\"\n"
                            "control 2 PushButton \"&Exit\" 5 5 40 14 WS_CHILD|WS_VISIBLE|BS_PUSHBUTTON|WS_TABSTOP\n";

// A main window that ends the program when it is destroyed.
class MainWindow final : public RecordingDialog {
public:
    // Creates the window inside the constructor, so "init" is the first line of the log in both
    // endings that make a window.
    MainWindow() : RecordingDialog(ParseTestTemplate(kWindow)) { Create(0); }

protected:
    // The base class runs first and logs "destroy"; the quit request follows. Its code of 0 is not
    // the program's exit code, which the run with 7 shows.
    void OnDestroy()
    {
        RecordingDialog::OnDestroy();
        PostQuitMessage(0);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MainWindow, RecordingDialog)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

// What a run of the program saw.
struct RunRecord {
    bool initialised = false;
    bool exited = false;
    bool shown = false;
    QColor background;
    // Copied out of the window before the window is deleted; stays empty when InitInstance fails,
    // as no window was made then.
    Lines log;
};

class TestApp final : public CWinApp {
public:
    enum class Ending { ExitButton, DestroyedAtStart, InitFails };

    TestApp(Ending ending, int exitCode, RunRecord& record) : m_ending(ending), m_exitCode(exitCode), m_record(record) {}

    BOOL InitInstance() override
    {
        m_record.initialised = true;
        // Leaves m_pMainWnd null, which ExitInstance has to cope with: the cast then gives null
        // and the delete does nothing.
        if (m_ending == Ending::InitFails)
            return FALSE;
        SetDialogBkColor(RGB(0, 255, 255), RGB(0, 0, 0));
        auto* window = new MainWindow;
        m_pMainWnd = window;
        // The quit request is posted here, before the message loop has started. Returning TRUE
        // lets the program go on to the loop, which must still notice the request.
        if (m_ending == Ending::DestroyedAtStart) {
            window->DestroyWindow();
            return TRUE;
        }
        window->ShowWindow(m_nCmdShow);
        window->UpdateWindow();
        // Visibility and colour are taken now, because the window no longer exists when the test
        // looks at the record.
        m_record.shown = window->IsWindowVisible();
        m_record.background = window->GetWidget()->palette().color(QPalette::Window);
        // The user presses the exit button once the loop runs.
        QTimer::singleShot(0, [window] {
            DialogDriver driver(*window);
            driver.Click(2);
        });
        return TRUE;
    }

    int ExitInstance() override
    {
        m_record.exited = true;
        if (auto* window = dynamic_cast<MainWindow*>(m_pMainWnd))
            m_record.log = window->Log();
        delete m_pMainWnd;
        m_pMainWnd = nullptr;
        return m_exitCode;
    }

private:
    Ending m_ending;
    int m_exitCode;
    RunRecord& m_record;
};

int RunProgram()
{
    // QApplication keeps references to its arguments, so they must outlive it; static storage
    // ensures that. The name is a writable array because argv holds non-const pointers.
    static char name[] = "kotobel2-test";
    static char* argv[] = {name, nullptr};
    QtMessageBox messageBox;
    return RunApplication(1, argv, messageBox);
}

TEST(AppTest, TheProgramRunsUntilTheMainWindowPostsTheQuitMessage)
{
    // An exit code of 7 cannot be mistaken for the 0 given to PostQuitMessage. The second round
    // also shows that a program can run again in the same process.
    for (int exitCode : {0, 7}) {
        RunRecord record;
        TestApp app(TestApp::Ending::ExitButton, exitCode, record);
        EXPECT_EQ(RunProgram(), exitCode) << "the exit code is ExitInstance's";
        EXPECT_TRUE(record.initialised);
        EXPECT_TRUE(record.shown);
        EXPECT_EQ(record.background, QColor(0, 255, 255));
        EXPECT_TRUE(record.exited);
        EXPECT_EQ(record.log, (Lines{"init", "command 2 0", "cancel", "destroy"}));
    }
}

TEST(AppTest, AWindowDestroyedDuringInitInstanceEndsTheProgramAtOnce)
{
    RunRecord record;
    TestApp app(TestApp::Ending::DestroyedAtStart, 0, record);
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_TRUE(record.exited);
    EXPECT_FALSE(record.shown);
    EXPECT_EQ(record.log, (Lines{"init", "destroy"}));
}

TEST(AppTest, AFailedInitInstanceGoesStraightToExitInstance)
{
    RunRecord record;
    TestApp app(TestApp::Ending::InitFails, 3, record);
    EXPECT_EQ(RunProgram(), 3);
    EXPECT_TRUE(record.initialised);
    EXPECT_TRUE(record.exited);
}

TEST(AppTest, AfxGetAppGivesTheOneApplicationObject)
{
    RunRecord record;
    {
        // The inner scope destroys the application object, so that the last check sees AfxGetApp
        // fall back to null.
        TestApp app(TestApp::Ending::InitFails, 0, record);
        EXPECT_EQ(AfxGetApp(), &app);
        EXPECT_EQ(AfxGetMainWnd(), nullptr);
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
}

} // namespace
