// Modal dialogs and the loops: DoModal with its owner, EndDialog, the quit
// request during a nested loop, DestroyWindow, WM_MOVE, WM_CLOSE, timers
// and message maps.
#include "HostTest.h"

#include "host/CWinApp.h"
#include "ManualClock.h"
#include "MessageBoxRecorder.h"
#include "OpenMessageBox.h"
#include "msgbox/QtMessageBox.h"
#include "timers/TimerService.h"
#include "WindowSystem.h"

#include <QTimer>
#include <QWidget>

namespace {

// Many tests below count on these ids: 100 is the first tab stop, 1 is IDOK and the default push
// button, 2 is IDCANCEL. The mnemonics O and C come from the two captions.
const std::string kSmall = TestDialog(
    "control 100 Edit \"\" 5 5 100 12 WS_CHILD|WS_VISIBLE|ES_AUTOHSCROLL|WS_BORDER|WS_TABSTOP\n"
    "control 1 PushButton \"&OK\" 5 30 40 14 WS_CHILD|WS_VISIBLE|BS_DEFPUSHBUTTON|WS_TABSTOP|WS_GROUP\n"
    "control 2 PushButton \"&Cancel\" 50 30 40 14 WS_CHILD|WS_VISIBLE|BS_PUSHBUTTON|WS_TABSTOP\n",
    120, 50);

// An application object for the tests that need a main window.
class TestApp final : public CWinApp {
};

// Runs action from the loop as soon as it gets control.
void Soon(std::function<void()> action, int ms = 0)
{
    // The action runs once, in whichever loop is running when it falls due, so one queued before
    // DoModal runs inside the modal loop. Callers capture their locals by reference and therefore
    // have to run that loop before they return.
    QTimer::singleShot(ms, std::move(action));
}

class LoopsTest : public HostTest {};

TEST_F(LoopsTest, DoModalDisablesItsOwnerAndEnablesItAgain)
{
    RecordingDialog owner(ParseTestTemplate(kSmall));
    ASSERT_TRUE(owner.Create(0));
    RecordingDialog modal(ParseTestTemplate(kSmall), &owner);
    // Both flags start at the opposite of what is expected, so the test fails if the action never
    // runs.
    bool ownerEnabledDuring = true;
    bool modalShown = false;
    Soon([&] {
        ownerEnabledDuring = owner.IsWindowEnabled() || owner.GetWidget()->isEnabled();
        modalShown = modal.IsWindowVisible();
        modal.EndDialog(7);
    });
    EXPECT_EQ(modal.DoModal(), 7);
    EXPECT_FALSE(ownerEnabledDuring);
    EXPECT_TRUE(modalShown);
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_TRUE(owner.GetWidget()->isEnabled());
    EXPECT_FALSE(modal.HasWindow()) << "the modal window is gone when DoModal returns";
    // There is no "ok" or "cancel" in the log, because EndDialog was called directly and not
    // through a button's command.
    EXPECT_EQ(modal.Log(), (Lines{"init", "destroy"}));
}

TEST_F(LoopsTest, WithoutAParentTheMainWindowIsTheOwner)
{
    TestApp app;
    RecordingDialog mainWindow(ParseTestTemplate(kSmall));
    ASSERT_TRUE(mainWindow.Create(0));
    app.m_pMainWnd = &mainWindow;
    // The focus is put on a known control beforehand, so that its return after the modal dialog
    // can be checked.
    mainWindow.GetDlgItem(100)->SetFocus();
    RecordingDialog modal(ParseTestTemplate(kSmall));
    bool ownerEnabledDuring = true;
    Soon([&] {
        ownerEnabledDuring = mainWindow.GetWidget()->isEnabled();
        // IDCANCEL sent as a command goes through OnCancel, which ends the dialog with that same
        // value.
        modal.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(modal.DoModal(), IDCANCEL);
    EXPECT_FALSE(ownerEnabledDuring);
    EXPECT_TRUE(mainWindow.GetWidget()->isEnabled());
    EXPECT_EQ(mainWindow.GetFocusControl(), mainWindow.GetDlgItem(100)) << "the owner's focus comes back";
}

TEST_F(LoopsTest, AModalDialogOpenedFromAModalDialogDisablesThatOne)
{
    TestApp app;
    RecordingDialog mainWindow(ParseTestTemplate(kSmall));
    ASSERT_TRUE(mainWindow.Create(0));
    app.m_pMainWnd = &mainWindow;
    RecordingDialog outer(ParseTestTemplate(kSmall));
    RecordingDialog inner(ParseTestTemplate(kSmall));
    Lines seen;
    Soon([&] {
        // This action is queued from within outer's loop and runs in inner's, which the DoModal
        // call below starts. Two modal loops are then nested, and the order of the lines in "seen"
        // follows from that nesting.
        Soon([&] {
            seen.push_back(std::string("main ") + (mainWindow.GetWidget()->isEnabled() ? "enabled" : "disabled"));
            seen.push_back(std::string("outer ") + (outer.GetWidget()->isEnabled() ? "enabled" : "disabled"));
            inner.EndDialog(5);
        });
        seen.push_back("inner gave " + std::to_string(inner.DoModal()));
        seen.push_back(std::string("then outer ") + (outer.GetWidget()->isEnabled() ? "enabled" : "disabled"));
        seen.push_back(std::string("and main ") + (mainWindow.GetWidget()->isEnabled() ? "enabled" : "disabled"));
        outer.EndDialog(6);
    });
    EXPECT_EQ(outer.DoModal(), 6);
    // Ending inner gives back only the window that inner disabled. The main window was disabled by
    // outer and stays so until outer's own DoModal returns.
    EXPECT_EQ(seen, (Lines{"main disabled", "outer disabled", "inner gave 5", "then outer enabled", "and main disabled"}));
    EXPECT_TRUE(mainWindow.GetWidget()->isEnabled());
}

// One kind of owner window: the name marks the failures, the text is the template that the owner
// is built from.
struct DisabledOwnerCase {
    const char* name;
    std::string ownerTemplate;
};

TEST_F(LoopsTest, AnOwnerDisabledByAModalDialogTakesNoKeysAndNoCloseRequest)
{
    // Escape, Enter and the close box reach the owner through the window
    // system while the modal dialog runs; a window without push buttons
    // would take Enter as the command IDOK.
    const DisabledOwnerCase cases[] = {
        {"with push buttons", kSmall},
        {"with an edit only",
         TestDialog("control 100 Edit \"\" 5 5 100 12 WS_CHILD|WS_VISIBLE|ES_AUTOHSCROLL|WS_BORDER|WS_TABSTOP\n", 120, 30)},
        {"without controls", TestDialog("", 80, 30)},
    };
    for (const DisabledOwnerCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDialog owner(ParseTestTemplate(c.ownerTemplate));
        // The owner must outlive the Escape and the close request at the end of the loop body,
        // which would otherwise end it through OnCancel.
        owner.m_bEndOnOkCancel = false;
        ASSERT_TRUE(owner.Create(0));
        ASSERT_TRUE(DialogDriver(owner).Activate());
        RecordingDialog modal(ParseTestTemplate(kSmall), &owner);
        Lines ownerGot;
        Soon([&] {
            // The lines logged while the owner was created and activated are dropped, so what
            // follows comes from the keys and the close request alone.
            owner.ClearLog();
            for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_O})
                KeyAsUser(owner.GetWidget(), key);
            // Alt+O is the mnemonic of "&OK" in the first case, and a disabled owner must not act
            // on that either.
            KeyAsUser(owner.GetWidget(), Qt::Key_O, Qt::AltModifier);
            CloseAsUser(owner.GetWidget());
            // The log is copied while the modal dialog still runs, so nothing that reaches the
            // owner once it is enabled again can get into it.
            ownerGot = owner.Log();
            modal.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(modal.DoModal(), IDCANCEL);
        EXPECT_EQ(ownerGot, Lines{}) << "a disabled window takes no keys and no close request";

        // Enabled again, the same route reaches it.
        owner.ClearLog();
        // This is the counter-check: the same calls now leave traces, so the empty log above came
        // from the owner being disabled and not from keys that never arrive.
        KeyAsUser(owner.GetWidget(), Qt::Key_Escape);
        CloseAsUser(owner.GetWidget());
        // Escape gives the first two lines. The close request gives the other three, since
        // WM_CLOSE turns into the command IDCANCEL (2).
        EXPECT_EQ(owner.Log(), (Lines{"command 2 0", "cancel", "close", "command 2 0", "cancel"}));
    }
}

TEST_F(LoopsTest, ActivatingADisabledOwnerBringsItsModalDialogToTheFront)
{
    TestApp app;
    RecordingDialog mainWindow(ParseTestTemplate(kSmall));
    ASSERT_TRUE(mainWindow.Create(0));
    app.m_pMainWnd = &mainWindow;
    RecordingDialog outer(ParseTestTemplate(kSmall));
    RecordingDialog inner(ParseTestTemplate(kSmall));
    bool outerInFront = false;
    bool innerInFront = false;
    bool innerInFrontOfOuter = false;
    Soon([&] {
        ActivateAsUser(mainWindow.GetWidget());
        // Activation comes back from the window system some time later, so the test waits for it
        // and does not look just once.
        outerInFront = WaitUntil([&] { return outer.GetWidget()->isActiveWindow(); });
        // Queued before inner.DoModal() below, so it runs with both dialogs open. The main window
        // is then two steps away from the dialog that has to come to the front.
        Soon([&] {
            ActivateAsUser(mainWindow.GetWidget());
            innerInFront = WaitUntil([&] { return inner.GetWidget()->isActiveWindow(); });
            // The dialog in the middle is disabled too, by inner, and has to pass the activation
            // on in the same way.
            ActivateAsUser(outer.GetWidget());
            innerInFrontOfOuter = WaitUntil([&] { return inner.GetWidget()->isActiveWindow(); });
            inner.EndDialog(IDOK);
        });
        inner.DoModal();
        outer.EndDialog(IDOK);
    });
    EXPECT_EQ(outer.DoModal(), IDOK);
    EXPECT_TRUE(outerInFront) << "the main window hands the activation to the dialog that disabled it";
    EXPECT_TRUE(innerInFront) << "and on to the dialog in front of that one";
    EXPECT_TRUE(innerInFrontOfOuter);
    // With both modal dialogs gone nothing may redirect the activation any more.
    ActivateAsUser(mainWindow.GetWidget());
    EXPECT_TRUE(WaitUntil([&] { return mainWindow.GetWidget()->isActiveWindow(); })) << "enabled, it stays active";
}

TEST_F(LoopsTest, ButtonsAndKeysEndAModalDialogThroughOnOkAndOnCancel)
{
    // Each case takes its own way to the result, by click, key or frame, and the number that
    // DoModal returns shows which of OnOK and OnCancel it ended in.
    const struct {
        const char* name;
        std::function<void(DialogDriver&)> act;
        int result;
    } cases[] = {
        {"OK button", [](DialogDriver& d) { d.Click(1); }, IDOK},
        {"Cancel button", [](DialogDriver& d) { d.Click(2); }, IDCANCEL},
        {"Enter on the default button", [](DialogDriver& d) { d.Key(Qt::Key_Return); }, IDOK},
        {"Escape", [](DialogDriver& d) { d.Key(Qt::Key_Escape); }, IDCANCEL},
        {"the frame's close button", [](DialogDriver& d) { d.Window()->close(); }, IDCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDialog modal(ParseTestTemplate(kSmall));
        DialogDriver driver(modal);
        Soon([&] {
            // The driver is made before the modal window exists, so it is first used here, inside
            // the loop, when there is a window to activate.
            ASSERT_TRUE(driver.Activate());
            c.act(driver);
        });
        EXPECT_EQ(modal.DoModal(), c.result);
    }
}

TEST_F(LoopsTest, ADialogThatCannotBeMadeGivesMinusOne)
{
    RecordingDialog missing(4711);
    EXPECT_EQ(missing.DoModal(), -1);
    // An empty log shows that OnInitDialog was not reached and that no WM_DESTROY was sent for a
    // window that never was.
    EXPECT_EQ(missing.Log(), Lines{});
    EXPECT_FALSE(missing.Create(4711));
}

TEST_F(LoopsTest, EndDialogDuringOnInitDialogEndsWithoutALoop)
{
    class EndsAtOnce final : public RecordingDialog {
    public:
        using RecordingDialog::RecordingDialog;
        BOOL OnInitDialog() override
        {
            RecordingDialog::OnInitDialog();
            // Nothing is queued that could end the dialog later, so a loop started in spite of
            // this call would leave DoModal hanging. The result 42 has to be kept from before the
            // loop until DoModal returns.
            EndDialog(42);
            return TRUE;
        }
    };
    EndsAtOnce dialog(ParseTestTemplate(kSmall));
    EXPECT_EQ(dialog.DoModal(), 42);
}

TEST_F(LoopsTest, DestroyingAModalWindowEndsItsLoop)
{
    RecordingDialog modal(ParseTestTemplate(kSmall));
    Soon([&] { modal.DestroyWindow(); });
    // No EndDialog has set a result, so -1 comes back, the same number as for a dialog that cannot
    // be made. The log tells the two apart: here the dialog was opened and destroyed.
    EXPECT_EQ(modal.DoModal(), -1);
    EXPECT_EQ(modal.Log(), (Lines{"init", "destroy"}));
}

TEST_F(LoopsTest, PostQuitMessageInsideANestedLoopEndsTheMainLoopOnlyAfterIt)
{
    RecordingDialog modal(ParseTestTemplate(kSmall));
    Lines events;
    // This action stays inside DoModal until the modal dialog ends, so its last line is written
    // only then.
    Soon([&] {
        events.push_back("modal starts");
        const int result = modal.DoModal();
        events.push_back("modal returned " + std::to_string(result));
    });
    // Inside the modal loop: the quit request, then more work in that loop.
    Soon([&] {
        // It falls due 10 ms in, when the modal loop is already running. The quit request must not
        // end that loop: the next action, 20 ms later, still has to run there and end the dialog
        // with 3.
        PostQuitMessage(0);
        events.push_back("quit posted");
        Soon([&] {
            events.push_back("nested loop still runs");
            modal.EndDialog(3);
        }, 20);
    }, 10);
    const int code = RunMainLoop();
    events.push_back("main loop ended");
    EXPECT_EQ(code, 0);
    // The order is the point of the test: the modal loop finishes its work and gives its own
    // result before the main loop acts on the quit request.
    EXPECT_EQ(events, (Lines{"modal starts", "quit posted", "nested loop still runs", "modal returned 3", "main loop ended"}));
}

TEST_F(LoopsTest, TheMainLoopDeletesWhatAskedToBeDeletedLater)
{
    // A QPointer turns null when its object is deleted, which lets the test see the deletion
    // without touching the object.
    QPointer<QObject> later = new QObject;
    QPointer<QObject> pending = new QObject;
    Soon([&] {
        later->deleteLater();
        DeleteInMainLoop(pending);
        // The quit request is an action of its own, so the loop gets control back once more after
        // both deletions were asked for.
        Soon([] { PostQuitMessage(0); });
    });
    RunMainLoop();
    EXPECT_TRUE(later.isNull());
    EXPECT_TRUE(pending.isNull());
}

TEST_F(LoopsTest, TheMainLoopGivesTheQuitCode)
{
    Soon([] { PostQuitMessage(5); });
    EXPECT_EQ(RunMainLoop(), 5);
    // The main loop has used up the quit request, so a later loop would not end at once because of
    // it.
    EXPECT_FALSE(IsQuitPosted());
}

TEST_F(LoopsTest, ARunningMessageBoxLeavesOtherWindowsWorking)
{
    // The box of the recorder stands for the real one: its loop is the
    // test's action, in which the dialog's timers and buttons still work.
    ManualClock clock;
    MessageBoxRecorder boxes;
    RecordingDialog dialog(ParseTestTemplate(kSmall));
    dialog.m_bEndOnOkCancel = false;
    ASSERT_TRUE(dialog.Create(0));
    DialogDriver driver(dialog);
    dialog.SetTimer(9, 100);
    // The action is set before the box is asked for, since it runs inside the MessageBox call
    // below.
    boxes.OnNextBox([&] {
        clock.Advance(100);
        driver.Click(1);
    });
    MessageBox(nullptr, "text", "caption", MB_OK | MB_ICONHAND);
    // Advancing the clock by the timer's full 100 ms fires it once, and the click follows. Both
    // entries are there although the calls were made inside the box.
    EXPECT_EQ(dialog.Log(), (Lines{"init", "timer 9", "command 1 0", "ok"}));
    EXPECT_TRUE(dialog.IsWindowEnabled());
}

// A modal dialog whose button shows the real, ownerless message box.
class BoxShowingDialog final : public RecordingDialog {
public:
    using RecordingDialog::RecordingDialog;
    // Zero until the box has closed, which keeps it apart from the IDOK that the test expects.
    int boxResult = 0;

protected:
    // The two lines bracket the wait for the box, so the log shows both that it opened and that
    // the call returned.
    void OnShowBox()
    {
        Record("box opens");
        boxResult = MessageBox(nullptr, "text", "caption", MB_OK | MB_ICONHAND);
        Record("box closed");
    }
    DECLARE_MESSAGE_MAP()
};

// Only the click on button 100 is handled here; what the map does not list goes on to that of
// RecordingDialog.
BEGIN_MESSAGE_MAP(BoxShowingDialog, RecordingDialog)
    ON_BN_CLICKED(100, OnShowBox)
END_MESSAGE_MAP()

TEST_F(LoopsTest, AMessageBoxFromAModalDialogLeavesTheOtherWindowsWorking)
{
    // The main window's timer fires and the modal dialog's buttons can be
    // clicked, as a user clicks, while the box that the dialog opened waits.
    ManualClock clock;
    QtMessageBox realBox;
    // The real service takes the place of the current one for this test. The previous one is kept,
    // because realBox is a local and must not stay in use after the test.
    IMessageBoxService* previous = SetMessageBoxService(&realBox);
    RecordingDialog mainWindow(ParseTestTemplate(kSmall));
    mainWindow.m_bEndOnOkCancel = false;
    ASSERT_TRUE(mainWindow.Create(0));
    mainWindow.SetTimer(1124, 500);
    BoxShowingDialog modal(ParseTestTemplate(TestDialog(
        "control 100 PushButton \"&Box\" 5 5 40 14 WS_CHILD|WS_VISIBLE|BS_PUSHBUTTON|WS_TABSTOP\n"
        "control 3 PushButton \"&Three\" 50 5 40 14 WS_CHILD|WS_VISIBLE|BS_PUSHBUTTON|WS_TABSTOP\n",
        120, 40)), &mainWindow);
    modal.m_bEndOnOkCancel = false;
    DialogDriver driver(modal);
    bool mainEnabled = true;
    // The script is made before the box, so that it is ready when the click on button 100 opens
    // it. Its steps run while the box waits: the timer, then the other button, then OK to let
    // MessageBox return.
    WhenMessageBoxOpens script([&](OpenMessageBox& box) {
        mainEnabled = mainWindow.GetWidget()->isEnabled();
        clock.Advance(500);
        ClickAsUser(driver.Control(3));
        box.PressOk();
    });
    QTimer::singleShot(0, [&] {
        ClickAsUser(driver.Control(100));
        modal.EndDialog(IDOK);
    });
    EXPECT_EQ(modal.DoModal(), IDOK);
    // The earlier service is put back before the checks.
    SetMessageBoxService(previous);
    EXPECT_TRUE(script.Ran());
    EXPECT_FALSE(mainEnabled) << "the modal dialog's owner stays disabled";
    EXPECT_EQ(modal.boxResult, IDOK);
    EXPECT_EQ(modal.LogOf("box"), (Lines{"box opens", "box closed"}));
    EXPECT_EQ(modal.LogOf("command"), (Lines{"command 100 0", "command 3 0"}));
    // The clock moved 500 ms, just one period, so exactly one tick is expected. Being disabled
    // does not keep the main window from getting its timers.
    EXPECT_EQ(mainWindow.LogOf("timer"), Lines{"timer 1124"});
}

TEST_F(LoopsTest, DestroyWindowSendsWmDestroyAndKillsTheTimers)
{
    ManualClock clock;
    RecordingDialog dialog(ParseTestTemplate(kSmall));
    ASSERT_TRUE(dialog.Create(0));
    EXPECT_EQ(dialog.SetTimer(1124, 1000), 1124u);
    EXPECT_TRUE(TimerService::IsTimerSet(&dialog, 1124));
    // The widget is watched from here because it may outlive DestroyWindow: its end is asked for
    // only after DeletePendingObjects below.
    QPointer<QWidget> widget = dialog.GetWidget();
    EXPECT_TRUE(dialog.DestroyWindow());
    EXPECT_EQ(dialog.Log(), (Lines{"init", "destroy"}));
    EXPECT_FALSE(TimerService::IsTimerSet(&dialog, 1124));
    EXPECT_FALSE(dialog.HasWindow());
    EXPECT_EQ(dialog.GetDlgItem(100), nullptr);
    EXPECT_FALSE(dialog.DestroyWindow()) << "once only";
    // Five periods of the killed timer pass here, enough to show a tick if one were still set.
    clock.Advance(5000);
    EXPECT_EQ(dialog.Log(), (Lines{"init", "destroy"})) << "no timer after the window went";
    DeletePendingObjects();
    EXPECT_TRUE(widget.isNull());
}

TEST_F(LoopsTest, TimersDeliverWmTimerUntilKilledAndRestartWhenSetAgain)
{
    ManualClock clock;
    RecordingDialog dialog(ParseTestTemplate(kSmall));
    ASSERT_TRUE(dialog.Create(0));
    dialog.ClearLog();
    dialog.SetTimer(1, 100);
    dialog.SetTimer(2, 250);
    clock.Advance(300);
    // Timer 1 falls due at 100, 200 and 300 ms, timer 2 at 250 ms, so its line stands before the
    // last one of timer 1.
    EXPECT_EQ(dialog.Log(), (Lines{"timer 1", "timer 1", "timer 2", "timer 1"}));
    dialog.ClearLog();
    clock.Advance(50);
    dialog.SetTimer(1, 100); // restarts: next at 450, not 400
    // The time is now 449 ms. Timer 1 would have fired at 400 without the restart, and timer 2 is
    // not due before 500.
    clock.Advance(99);
    EXPECT_EQ(dialog.Log(), Lines{}) ;
    clock.Advance(1);
    EXPECT_EQ(dialog.Log(), Lines{"timer 1"});
    EXPECT_TRUE(dialog.KillTimer(1));
    // The second call finds no timer with that id and says so.
    EXPECT_FALSE(dialog.KillTimer(1));
    dialog.KillTimer(2);
    dialog.ClearLog();
    clock.Advance(1000);
    EXPECT_EQ(dialog.Log(), Lines{});
}

TEST_F(LoopsTest, WmMoveReportsTheNewFramePosition)
{
    RecordingDialog dialog(ParseTestTemplate(kSmall));
    ASSERT_TRUE(dialog.Create(0));
    DialogDriver driver(dialog);
    ASSERT_TRUE(driver.Activate());
    const QSize size = dialog.GetWidget()->size();
    dialog.ClearLog();
    // SWP_NOSIZE is left out here on purpose: the size of 50 by 50 is handed over and must be
    // ignored, as the check at the end shows.
    dialog.SetWindowPos(nullptr, 120, 80, 50, 50, SWP_NOZORDER);
    EXPECT_EQ(dialog.Log(), Lines{"move 120 80"}) << "reported before SetWindowPos returns";
    EXPECT_EQ(dialog.GetWidget()->frameGeometry().topLeft(), QPoint(120, 80));
    dialog.SetWindowPos(nullptr, 120, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(dialog.Log(), Lines{"move 120 80"}) << "no move, no message";
    // A move of the window itself, as by the user.
    dialog.GetWidget()->move(200, 150);
    // A move that does not go through SetWindowPos is reported when Qt delivers its event, so the
    // test waits for the second line.
    EXPECT_TRUE(WaitUntil([&] { return dialog.Log().size() == 2; }));
    EXPECT_EQ(dialog.Log(), (Lines{"move 120 80", "move 200 150"}));
    EXPECT_EQ(dialog.GetWidget()->size(), size) << "the size never changes, whatever SetWindowPos is given";
}

TEST_F(LoopsTest, WmCloseWithoutAHandlerOfItsOwnGivesIdcancel)
{
    RecordingDialog dialog(ParseTestTemplate(kSmall));
    // Without this OnCancel would end the dialog, and the log would go on with its destruction.
    dialog.m_bEndOnOkCancel = false;
    ASSERT_TRUE(dialog.Create(0));
    dialog.ClearLog();
    dialog.SendMessage(WM_CLOSE);
    EXPECT_EQ(dialog.Log(), (Lines{"close", "command 2 0", "cancel"}));
}

TEST_F(LoopsTest, OnInitDialogDecidesWhereTheFocusGoes)
{
    // A result of TRUE lets the dialog choose the focus, even over one that the handler has set;
    // FALSE leaves the handler's choice alone. A 0 for focusSetByHandler means that the handler
    // sets none.
    const struct {
        const char* name;
        BOOL result;
        int focusSetByHandler;
        int focusAfter;
    } cases[] = {
        {"1: the first tab stop", TRUE, 0, 100},
        {"1 overrides the handler's focus", TRUE, 2, 100},
        {"0 keeps the handler's focus", FALSE, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDialog dialog(ParseTestTemplate(kSmall));
        // Both members are set before Create, because OnInitDialog runs inside it and reads them
        // there.
        dialog.m_nInitResult = c.result;
        dialog.m_nInitFocus = c.focusSetByHandler;
        ASSERT_TRUE(dialog.Create(0));
        DialogDriver driver(dialog);
        ASSERT_TRUE(driver.Activate());
        EXPECT_EQ(driver.FocusedId(), c.focusAfter);
    }
}

TEST_F(LoopsTest, AModelessDialogEndsByBeingDestroyed)
{
    RecordingDialog dialog(ParseTestTemplate(kSmall));
    ASSERT_TRUE(dialog.Create(0));
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
    // There is no modal loop to end, so OnOK leads straight to the destruction of the window,
    // within the SendMessage call.
    EXPECT_EQ(dialog.Log(), (Lines{"init", "command 1 0", "ok", "destroy"}));
    EXPECT_FALSE(dialog.HasWindow());
}

// A window class with a map of its own on top of another map.
class BaseMapDialog : public CDialog {
public:
    using CDialog::CDialog;
    // Handlers of both classes write here, so one list shows which map answered each message.
    Lines log;

protected:
    void OnFirst() { log.push_back("base first"); }
    void OnSecond() { log.push_back("base second"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseMapDialog, CDialog)
    ON_BN_CLICKED(1, OnFirst)
    ON_EN_CHANGE(100, OnSecond)
END_MESSAGE_MAP()

class DerivedMapDialog final : public BaseMapDialog {
public:
    using BaseMapDialog::BaseMapDialog;

protected:
    // This hides the base's OnFirst and does not override it, as neither is virtual. Which one
    // runs is decided by the message map that is searched first.
    void OnFirst() { log.push_back("derived first"); }
    DECLARE_MESSAGE_MAP()
};

// Button 1 is the only entry, so the change notification of control 100 has to be found in the map
// of BaseMapDialog.
BEGIN_MESSAGE_MAP(DerivedMapDialog, BaseMapDialog)
    ON_BN_CLICKED(1, OnFirst)
END_MESSAGE_MAP()

TEST_F(LoopsTest, MessageMapsLookInTheClassFirstThenInItsBases)
{
    DerivedMapDialog dialog(ParseTestTemplate(kSmall));
    ASSERT_TRUE(dialog.Create(0));
    dialog.SendMessage(WM_COMMAND, 1, 0);
    // Changing the text makes the edit control send its change notification, which the derived map
    // does not list.
    dialog.SetDlgItemText(100, "x");
    dialog.SendMessage(WM_COMMAND, 2, 0); // the dialog's own map: OnCancel
    // "base first" is missing: once the derived map has an entry for a message, the search ends
    // there and the base's handler is not called as well.
    EXPECT_EQ(dialog.log, (Lines{"derived first", "base second"}));
    EXPECT_FALSE(dialog.HasWindow()) << "IDCANCEL reached the base OnCancel";
}

} // namespace
