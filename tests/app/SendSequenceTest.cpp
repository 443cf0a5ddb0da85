// The timed send sequence of the send window against a virtual modem on a
// real pseudo-terminal, with the window's timers on a manual clock: what
// the modem receives and when, and every way a send ends.
#include "SendWindowFixture.h"

#include "host/MessageLoop.h"
#include "PlainIni.h"
#include "SjisLiteral.h"

#include <QWidget>

namespace {

using Lines = std::vector<std::string>;

const std::string kMessage = "03-1234-5678";
const std::string kInit = "ATZ\r";
const std::string kHangUp = "ATH0Z\r";
const std::string kDocomoDial = "ATDT0301234567,,,03*21234*25678##\r";
const std::string kTokyoDial = "ATDT0309876543,,03*21234*25678#\r";

TEST_F(SendWindowTest, ASendInitialisesDialsTwoSecondsLaterAndHangsUpAfterTheWaitAndThirtySeconds)
{
    const struct {
        const char* name;
        int lastCalled;
        int docomoWait;
        int tokyoWait;
        std::string code;
        std::string dial;
        std::int64_t hangUpMs;
    } cases[] = {
        {"NTT DOCOMO, wait 3", 1, 3, 7, "03*21234*25678##", kDocomoDial, 35000},
        {"Tokyo Telemessage, its own wait 5", 2, 3, 5, "03*21234*25678#", "ATDT0309876543,,,,,03*21234*25678#\r",
         37000},
        {"wait 0: 30 s", 1, 0, 7, "03*21234*25678##", "ATDT030123456703*21234*25678##\r", 32000},
        {"wait 60: 90 s", 1, 60, 7, "03*21234*25678##",
         "ATDT0301234567" + std::string(60, ',') + "03*21234*25678##\r", 92000},
        // A negative wait from the file counts as none, for the hang-up as
        // for the pauses, rather than giving a period that is negative.
        {"wait -45 from the file: 30 s", 1, -45, 7, "03*21234*25678##", "ATDT030123456703*21234*25678##\r", 32000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartRow();
        SettingsText settings;
        settings.lastCalled = c.lastCalled;
        settings.docomoWait = c.docomoWait;
        settings.tokyoWait = c.tokyoWait;
        WriteSettings(settings);
        OpenWindow();

        StartSend(kMessage);
        EXPECT_EQ(TextOf(CSendDlg::IDC_CODE_LINE), c.code);
        ExpectSending();
        EXPECT_EQ(ModemLines(1), Lines{kInit});
        m_clock.Advance(1999);
        EXPECT_TRUE(IsTimerSet(CSendDlg::IDT_DIALDELAY)) << "not dialled before 2 s";
        m_clock.Advance(1);
        EXPECT_EQ(ModemLines(2), (Lines{kInit, c.dial}));
        m_clock.Advance(c.hangUpMs - 2000 - 1);
        ExpectSending();
        m_clock.Advance(1);
        ExpectIdle();
        EXPECT_EQ(TextOf(CSendDlg::IDC_MESSAGE), kMessage) << "the message stays as typed";
        EXPECT_EQ(Messages(), Lines{});
        ExpectModemReceivedOnly({kInit, c.dial, kHangUp});
        m_window.reset();
    }
}

TEST_F(SendWindowTest, TheUserStopsASendWithButtonOneOrEnterAndNoTimerOfItActsLater)
{
    enum class StopBy { Button, Enter };
    const struct {
        const char* name;
        StopBy stopBy;
        std::int64_t stopAtMs;
        Lines received;
    } cases[] = {
        {"button, in the 2 s before the dial", StopBy::Button, 1000, {kInit, kHangUp}},
        {"button, while the hang-up timer runs", StopBy::Button, 12000, {kInit, kDocomoDial, kHangUp}},
        {"Enter, in the 2 s before the dial", StopBy::Enter, 1999, {kInit, kHangUp}},
        {"Enter, while the hang-up timer runs", StopBy::Enter, 34999, {kInit, kDocomoDial, kHangUp}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartRow();
        OpenWindow();
        TypeMessage(kMessage);
        // The send starts the way it is stopped: a click, or Enter in the
        // message field.
        if (c.stopBy == StopBy::Button)
            Driver().Click(IDOK);
        else
            Driver().Key(Qt::Key_Return);
        ExpectSending();
        m_clock.Advance(c.stopAtMs);
        ExpectSending();
        if (c.stopBy == StopBy::Button)
            Driver().Click(IDOK);
        else
            Driver().Key(Qt::Key_Return);
        ExpectIdle();
        // The stopped send's timers would have fired by now.
        m_clock.Advance(100000);
        ExpectIdle();
        EXPECT_EQ(Messages(), Lines{}) << "no message after a stop";
        ExpectModemReceivedOnly(c.received);
        m_window.reset();
    }
}

TEST_F(SendWindowTest, AFailingInitialisationEndsTheSendAndTheGuardTimerReportsABoxLeftOpen)
{
    const std::string badInit = "初期化コマンドの記述がまちがってるよ。\n先頭に“AT”ってつけてね(PI-0001-E)。\n";
    const std::string timeout = "モデムの初期化に失敗しちゃった(TM-0001-E)。\n";
    const struct {
        const char* name;
        std::int64_t boxOpenMs; // how long the user leaves InitModem's box open
        std::int64_t stopAtMs;  // when the user presses "やめる(&O)" meanwhile; 0 for never
        Lines messages;
    } cases[] = {
        {"closed at once", 0, 0, {badInit}},
        {"closed after exactly 10 s", 9999, 0, {badInit}},
        {"left open for more than 10 s", 10001, 0, {badInit, timeout}},
        {"left open for more than 10 s after the user stopped", 10001, 5000, {badInit}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartRow();
        SettingsText settings;
        settings.init = "XYZ";
        WriteSettings(settings);
        OpenWindow();
        m_boxes.Clear();
        bool sendingWhileOpen = false;
        m_boxes.OnNextBox([&] {
            sendingWhileOpen = Window().m_bSending == 1;
            if (c.stopAtMs != 0) {
                m_clock.Advance(c.stopAtMs);
                Driver().Click(IDOK);
                ExpectIdle();
            }
            m_clock.Advance(c.boxOpenMs - c.stopAtMs);
        });
        StartSend(kMessage);
        EXPECT_TRUE(sendingWhileOpen);
        ExpectIdle();
        EXPECT_EQ(Messages(), c.messages);
        if (c.messages.size() == 2) {
            EXPECT_EQ(m_boxes.Messages()[1].nesting, 1) << "TM-0001-E is shown on top of InitModem's box";
        }
        // Neither a second stop request (which would start a new send and
        // show PI-0001-E again) nor a late guard timer.
        m_clock.Advance(60000);
        EXPECT_EQ(Messages(), c.messages);
        ExpectIdle();
        ExpectModemReceivedOnly({});
        m_window.reset();
    }
}

// In each row a box of the first send is open when the user stops that send
// and starts the next one; closing the old box at last must not stop the
// send that runs by then.
TEST_F(SendWindowTest, ALateFailureOfAStoppedSendLeavesTheNextSendRunning)
{
    const std::string timeout = "モデムの初期化に失敗しちゃった(TM-0001-E)。\n";
    const struct {
        const char* name;
        bool portBusy;    // InitModem fails on a port held by another program
        bool stopInGuard; // the user stops in the TM-0001-E box over InitModem's
        int docomoWait;   // 250 makes the dial command too long: DialPager fails
    } rows[] = {
        {"InitModem's box, after TM-0001-E", true, false, 3},
        {"the TM-0001-E box", true, true, 3},
        {"DialPager's box", false, false, 250},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        StartRow();
        SettingsText settings;
        settings.docomoWait = row.docomoWait;
        WriteSettings(settings);
        OpenWindow();
        auto holder = row.portBusy ? std::make_unique<PortHolder>(m_modem.LinkPath()) : nullptr;
        m_boxes.Clear();
        bool nextSendBegun = false;
        std::int64_t nextSendAtMs = 0;
        const auto stopAndSendAgain = [&] {
            // Enter stops a send as button 1 does; two clicks in a row
            // would be one double click.
            if (Window().m_bSending == 1)
                Driver().Key(Qt::Key_Return);
            ExpectIdle();
            holder.reset();
            Driver().Click(IDOK);
            ExpectSending();
            nextSendBegun = true;
            nextSendAtMs = m_clock.NowMs();
        };
        if (row.portBusy) {
            ASSERT_TRUE(holder->Holding());
            m_boxes.OnNextBox([&] {
                m_clock.Advance(10001); // TM-0001-E on top, then the stop
                if (!row.stopInGuard)
                    stopAndSendAgain();
            });
            if (row.stopInGuard)
                m_boxes.ThenOnBox(stopAndSendAgain);
        } else {
            m_boxes.OnNextBox(stopAndSendAgain);
        }
        StartSend(kMessage);
        if (!row.portBusy)
            m_clock.Advance(2000); // the first send's dial fails
        ASSERT_TRUE(nextSendBegun);
        ExpectSending();
        EXPECT_EQ(m_boxes.PendingActions(), 0u);
        if (row.portBusy) {
            EXPECT_EQ(Messages().back(), timeout);
            // The next send runs to its own end, 35 s after it began.
            m_clock.Advance(nextSendAtMs + 2000 - m_clock.NowMs());
            m_clock.Advance(32999);
            ExpectSending();
            m_clock.Advance(1);
            ExpectIdle();
            ExpectModemReceivedOnly({kInit, kDocomoDial, kHangUp});
        } else {
            // The next send's own dial fails as the first one's did.
            m_clock.Advance(2000);
            ExpectIdle();
        }
        m_window.reset();
    }
}

TEST_F(SendWindowTest, AMessageThatCannotBeEncodedSendsNothing)
{
    OpenWindow();
    StartSend("OK{");
    ASSERT_EQ(m_boxes.Messages().size(), 1u);
    EXPECT_EQ(U(m_boxes.Messages()[0].text), "へんな字いれちゃ、やぁだぁっ。");
    EXPECT_EQ(m_boxes.Messages()[0].Icon(), MB_ICONEXCLAMATION);
    EXPECT_EQ(TextOf(CSendDlg::IDC_CODE_LINE), "4838") << "the code of the characters before the bad one";
    EXPECT_EQ(Driver().FocusedId(), CSendDlg::IDC_MESSAGE);
    EXPECT_EQ(TextOf(CSendDlg::IDC_MESSAGE), "OK{");
    ExpectIdle();
    m_clock.Advance(60000);
    EXPECT_EQ(m_boxes.Messages().size(), 1u);
    ExpectModemReceivedOnly({});
}

// The box of a rejected code is open when the user puts a message that
// encodes into the field and sends it. When that box is closed at last, the
// rejected encoding has been overtaken: the running send's code line and
// the code that it dials stay those of the message it began with.
TEST_F(SendWindowTest, AnEncodingOvertakenByASendChangesNeitherItsCodeLineNorItsDial)
{
    enum class Press { CodeOnly, Send };
    const struct {
        const char* name;
        Press first;
    } rows[] = {
        {"コードだけ on the rejected message", Press::CodeOnly},
        {"おくる on the rejected message", Press::Send},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        StartRow();
        WriteSettings(SettingsText{});
        OpenWindow();
        TypeMessage("ab!");
        std::string sendCode;
        m_boxes.OnNextBox([&] {
            Driver().Key(Qt::Key_M, Qt::AltModifier);
            Driver().Key(Qt::Key_End);
            Driver().Key(Qt::Key_Home, Qt::ShiftModifier);
            Driver().Key(Qt::Key_Backspace);
            Driver().Type(QStringLiteral("12"));
            Driver().Click(IDOK);
            ExpectSending();
            sendCode = TextOf(CSendDlg::IDC_CODE_LINE);
        });
        Driver().Click(row.first == Press::CodeOnly ? 3 : 1);
        ASSERT_EQ(m_boxes.PendingActions(), 0u);
        EXPECT_EQ(sendCode, "12##");
        EXPECT_EQ(TextOf(CSendDlg::IDC_CODE_LINE), "12##") << "the send's code line";
        EXPECT_EQ(TextOf(CSendDlg::IDC_MESSAGE), "12");
        ExpectSending();
        m_clock.Advance(2000);
        EXPECT_EQ(ModemLines(2), (Lines{kInit, "ATDT0301234567,,,12##\r"}));
        EXPECT_EQ(TextOf(CSendDlg::IDC_CODE_LINE), "12##");
        Driver().Click(IDOK);
        ExpectIdle();
        ExpectModemReceivedOnly({kInit, "ATDT0301234567,,,12##\r", kHangUp});
        m_window.reset();
    }
}

TEST_F(SendWindowTest, CodeOnlyShowsTheCodeAndSendsNothing)
{
    OpenWindow();
    TypeMessage("ok 5");
    Driver().Click(CSendDlg::IDC_CODE_ONLY);
    EXPECT_EQ(TextOf(CSendDlg::IDC_CODE_LINE), "48380950##");
    EXPECT_EQ(TextOf(CSendDlg::IDC_MESSAGE), "ok 5") << "the field keeps the lower case";
    EXPECT_EQ(Messages(), Lines{});
    ExpectIdle();
    m_clock.Advance(60000);
    ExpectModemReceivedOnly({});
}

TEST_F(SendWindowTest, ASendStartedRightAfterAStoppedOneRunsToItsOwnEnd)
{
    OpenWindow();
    StartSend(kMessage);
    m_clock.Advance(2000);
    m_clock.Advance(5000);
    Driver().Click(IDOK);
    ExpectIdle();

    // At once the next send: the first one's hang-up would have fallen due
    // 28 s into it.
    Driver().Click(IDOK);
    ExpectSending();
    m_clock.Advance(2000);
    EXPECT_EQ(ModemLines(5), (Lines{kInit, kDocomoDial, kHangUp, kInit, kDocomoDial}));
    m_clock.Advance(32999);
    ExpectSending();
    m_clock.Advance(1);
    ExpectIdle();
    EXPECT_EQ(Messages(), Lines{});
    ExpectModemReceivedOnly({kInit, kDocomoDial, kHangUp, kInit, kDocomoDial, kHangUp});
}

TEST_F(SendWindowTest, ACloseRequestDuringASendHangsUpThenSavesAndEnds)
{
    enum class Request { Escape, CloseCommand };
    const struct {
        const char* name;
        Request request;
        std::int64_t atMs;
        Lines received;
    } cases[] = {
        {"Escape before the dial", Request::Escape, 1000, {kInit, kHangUp}},
        {"close command after the dial", Request::CloseCommand, 20000, {kInit, kTokyoDial, kHangUp}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartRow();
        SettingsText settings;
        settings.lastCalled = 1;
        WriteSettings(settings);
        OpenWindow();
        // The second recipient, chosen with the keyboard; then back to the
        // message field.
        Driver().Key(Qt::Key_W, Qt::AltModifier);
        ASSERT_EQ(Driver().FocusedId(), CSendDlg::IDC_RECIPIENT);
        Driver().Key(Qt::Key_Down);
        ASSERT_EQ(TextOf(CSendDlg::IDC_CARRIER), "TOKYO TELE-MESSAGE");
        Driver().Key(Qt::Key_M, Qt::AltModifier);
        StartSend(kMessage);
        m_clock.Advance(c.atMs);
        ExpectSending();
        if (c.request == Request::Escape)
            Driver().Key(Qt::Key_Escape);
        else
            Window().GetWidget()->close();
        EXPECT_FALSE(Window().HasWindow());
        EXPECT_TRUE(IsQuitPosted());
        EXPECT_EQ(Window().m_bSending, 0);
        EXPECT_FALSE(Window().IsCommOpen());
        EXPECT_EQ(PlainIni(FileBytes()).Value("登録情報", "最終コール番号"), "02") << "saved after the stop";
        EXPECT_EQ(Messages(), Lines{});
        ExpectModemReceivedOnly(c.received);
        m_window.reset();
        DeletePendingObjects();
        ClearQuitMessage();
    }
}

// A window destroyed without a close request, as the program does when the
// settings cannot be loaded again, still hangs up a send that runs; the
// file is not written.
TEST_F(SendWindowTest, AWindowDestroyedDuringASendHangsUpFirst)
{
    OpenWindow();
    StartSend(kMessage);
    m_clock.Advance(2000);
    ExpectSending();
    const std::string before = FileBytes();
    Window().DestroyWindow();
    EXPECT_TRUE(IsQuitPosted());
    EXPECT_EQ(Window().m_bSending, 0);
    EXPECT_FALSE(Window().IsCommOpen());
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(Messages(), Lines{});
    ExpectModemReceivedOnly({kInit, kDocomoDial, kHangUp});
    m_window.reset();
    DeletePendingObjects();
    ClearQuitMessage();
}

} // namespace
