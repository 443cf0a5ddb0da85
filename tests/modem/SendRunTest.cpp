// The timed send without a window, on a clock that moves only when the run
// waits, against the virtual modem: the bytes the modem gets, the time of
// each step, stops before and after the dial, and a busy port.
#include "DialerFixture.h"

#include "Comm.h"
#include "SendRun.h"
#include "SjisLiteral.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Most expected dial commands below spell this code out in full, so a change here must be made in
// them as well.
constexpr const char kCode[] = "03*21234*25678##";

// Jumps to each deadline at once. An action set for a time runs when a wait
// passes that time, and that wait ends there, as an event would end it.
class JumpingClock final : public ISendClock {
public:
    std::int64_t NowMs() override { return m_now; }
    // Every wait returns at once in real time. A pending wake comes first, then a due action, and
    // only then does the clock reach the deadline.
    void SleepUntil(std::int64_t nDeadlineMs) override
    {
        ++m_nSleeps;
        // An earlier wake ends this wait without moving the clock, and is used up by it.
        if (m_bWoken) {
            m_bWoken = false;
            return;
        }
        // An action due exactly at the deadline still runs. With one set for 1500 and a deadline
        // of 2000, the clock stops at 1500 and the caller returns early.
        if (m_action && m_nActionAt <= nDeadlineMs) {
            // Time never runs backwards, even when the action was set for a moment already past.
            m_now = std::max(m_now, m_nActionAt);
            std::function<void()> action = std::move(m_action);
            // Cleared before the call, so that the action runs once and may itself set the next
            // one with At.
            m_action = nullptr;
            action();
            return;
        }
        m_now = std::max(m_now, nDeadlineMs);
    }
    void Wake() override { m_bWoken = true; }

    // Holds one action at a time: a second call replaces an action that has not run yet.
    void At(std::int64_t nMs, std::function<void()> action)
    {
        m_nActionAt = nMs;
        m_action = std::move(action);
    }

    int m_nSleeps = 0;

private:
    std::int64_t m_now = 0;
    bool m_bWoken = false;
    std::int64_t m_nActionAt = 0;
    std::function<void()> m_action;
};

// Every event with its time, as one readable line each.
class EventLog final : public ISendListener {
public:
    void OnPortBusy(std::int64_t nMs) override { Add(nMs, "busy"); }
    void OnInitialised(std::int64_t nMs) override { Add(nMs, "initialised"); }
    void OnDialled(std::int64_t nMs, const char* szCommand, std::size_t nLength) override
    {
        // Built from the length, so the log also shows the carriage return that ends the command.
        Add(nMs, "dialled " + std::string(szCommand, nLength));
    }
    // Kept apart from the events, so that a test can compare the whole event list without the
    // ticks of each second.
    void OnCountdown(std::int64_t nRemainingMs) override { countdown.push_back(nRemainingMs); }
    void OnHungUp(std::int64_t nMs, std::int64_t nDialledAtMs) override
    {
        Add(nMs, "hung up, dialled at " + std::to_string(nDialledAtMs));
    }

    std::vector<std::string> events;
    std::vector<std::int64_t> countdown;

private:
    void Add(std::int64_t nMs, const std::string& what) { events.push_back(std::to_string(nMs) + " " + what); }
};

class SendRunTest : public DialerFixture {
protected:
    // COM2 names a device that does not exist.
    static PtyModem::Options ModemWithMissingCom2()
    {
        PtyModem::Options options = QuietModem();
        options.extraPorts.push_back("COM2=/nonexistent/kotobel2-send-run-test");
        return options;
    }
    SendRunTest() : DialerFixture(ModemWithMissingCom2()) {}

    // Must stay declared before m_run, which is constructed from it; members are initialised in
    // the order of their declaration.
    JumpingClock m_clock;
    CSendRun m_run{m_dialer, m_clock};
    EventLog m_log;
};

TEST_F(SendRunTest, ASendInitialisesDialsAfterTwoSecondsAndHangsUpThirtyPlusWaitSecondsLater)
{
    EXPECT_EQ(m_run.Run(*m_settings.GetCurrentEntry(), kCode, &m_log), SendOutcome::Sent);
    // The wait here is 3 seconds, seen as three commas in the command. The hang-up follows the
    // dial by 30 + 3 seconds: 2000 + 33000 = 35000.
    EXPECT_EQ(m_log.events, (std::vector<std::string>{
                                "0 initialised",
                                "2000 dialled ATDT0301234567,,,03*21234*25678##\r",
                                "35000 hung up, dialled at 2000",
                            }));
    std::vector<std::int64_t> seconds;
    // One tick a second from 33000 down to 1000, which makes 33 values; 0 is not reported.
    for (std::int64_t n = 33000; n > 0; n -= 1000)
        seconds.push_back(n);
    EXPECT_EQ(m_log.countdown, seconds);
    ExpectMessages({});
    EXPECT_FALSE(m_dialer.IsCommOpen());
    ExpectModemReceivedOnly({"ATZ\r", "ATDT0301234567,,,03*21234*25678##\r", "ATH0Z\r"});
}

// The two waits of a row differ, so that taking the other carrier's wait would show in the result.
// The first row would then hang up at 37000 instead of 32000.
struct PeriodRow {
    std::int16_t carrier;
    std::int16_t docomoWait;
    std::int16_t tokyoWait;
    std::string dial;
    // Counted from the start of the run, not from the dial: 2000 + 30000 + 1000 for each second of
    // the carrier's wait. A wait of 60 gives 92000.
    std::int64_t hangUpAt;
};

class SendRunPeriodTest : public SendRunTest, public testing::WithParamInterface<PeriodRow> {};

TEST_P(SendRunPeriodTest, TheHangUpFollowsTheWaitOfTheRecipientsCarrier)
{
    const PeriodRow& row = GetParam();
    SetRecipient("0301234567", row.carrier);
    SetWaits(row.docomoWait, row.tokyoWait);
    EXPECT_EQ(m_run.Run(*m_settings.GetCurrentEntry(), kCode, &m_log), SendOutcome::Sent);
    // Stops the test here if an event is absent, since the lines below index into the list.
    ASSERT_EQ(m_log.events.size(), 3u);
    EXPECT_EQ(m_log.events[1], std::string("2000 dialled ") + row.dial + "\r");
    EXPECT_EQ(m_log.events[2], std::to_string(row.hangUpAt) + " hung up, dialled at 2000");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SendRunPeriodTest,
    testing::Values(PeriodRow{CARRIER_DOCOMO, 0, 5, "ATDT0301234567" "03*21234*25678##", 32000},
                    // A negative wait counts as 0, for the pauses and the period alike.
                    PeriodRow{CARRIER_DOCOMO, -4, 5, "ATDT0301234567" "03*21234*25678##", 32000},
                    PeriodRow{CARRIER_TOKYO, 0, 1, "ATDT0301234567,03*21234*25678##", 33000},
                    PeriodRow{CARRIER_TOKYO, 9, 60, "ATDT0301234567" + std::string(60, ',') + kCode, 92000}));

TEST_F(SendRunTest, AStopBeforeTheDialHangsUpAtOnceAndDialsNothing)
{
    // The action runs inside the run's own wait, on this thread, so the stop arrives in the middle
    // of Run without a second thread. 1500 lies before the dial at 2000.
    m_clock.At(1500, [&] { m_run.RequestStop(); });
    EXPECT_EQ(m_run.Run(*m_settings.GetCurrentEntry(), kCode, &m_log), SendOutcome::Stopped);
    // The port is already open at this point, so the hang-up command is still sent; -1 stands for
    // no dial.
    EXPECT_EQ(m_log.events, (std::vector<std::string>{"0 initialised", "1500 hung up, dialled at -1"}));
    ExpectModemReceivedOnly({"ATZ\r", "ATH0Z\r"});
}

TEST_F(SendRunTest, AStopAfterTheDialHangsUpAtOnce)
{
    // Falls in the wait between the dial at 2000 and the regular hang-up at 35000.
    m_clock.At(10000, [&] { m_run.RequestStop(); });
    EXPECT_EQ(m_run.Run(*m_settings.GetCurrentEntry(), kCode, &m_log), SendOutcome::Stopped);
    EXPECT_EQ(m_log.events.back(), "10000 hung up, dialled at 2000");
    ExpectModemReceivedOnly({"ATZ\r", "ATDT0301234567,,,03*21234*25678##\r", "ATH0Z\r"});
}

TEST_F(SendRunTest, AStopBeforeTheRunKeepsThePortClosed)
{
    // Run must honour a request made before it starts; resetting the request on entry would lose
    // this stop and open the port.
    m_run.RequestStop();
    EXPECT_EQ(m_run.Run(*m_settings.GetCurrentEntry(), kCode, &m_log), SendOutcome::Stopped);
    EXPECT_TRUE(m_log.events.empty());
    ExpectModemReceivedOnly({});
}

struct SetupRow {
    const char* init;
    const char* port;
    SendOutcome outcome;
    const char* message;
};

class SendRunSetupTest : public SendRunTest, public testing::WithParamInterface<SetupRow> {};

TEST_P(SendRunSetupTest, AWrongModemSetupIsToldApartFromAPortThatFails)
{
    SetModem(GetParam().init, GetParam().port, "TONE");
    EXPECT_EQ(m_run.Run(*m_settings.GetCurrentEntry(), kCode, &m_log), GetParam().outcome);
    ExpectMessages({S(GetParam().message)});
    EXPECT_TRUE(m_log.events.empty());
    ExpectModemReceivedOnly({});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SendRunSetupTest,
    testing::Values(
        SetupRow{"atz", "COM1", SendOutcome::BadModemSetup,
                 "初期化コマンドの記述がまちがってるよ。\n先頭に“AT”ってつけてね(PI-0001-E)。\n"},
        SetupRow{"ATZ", "COM5", SendOutcome::BadModemSetup,
                 "ポート番号がまちがってるよ。\n“COM1”～“COM4”にしてね(PI-0002-E)。\n"},
        // COM2 is mapped to nothing here, so its device does not exist.
        SetupRow{"ATZ", "COM2", SendOutcome::PortUnavailable,
                 "モデムの初期化ができなかったよ(PI-0004-E)。\n「デバイス識別子が無効か、サポートされていません。」\n"}));

// A second holder of COM1, as the window or another send would be.
class BusyPortTest : public SendRunTest {
protected:
    void HoldPort()
    {
        // Given the modem's settings file, so that COM1 means the same port here as for the
        // dialer.
        m_nHolder = OpenComm("COM1", 4096, 4096, m_modem.IniPath().c_str());
        ASSERT_GE(m_nHolder, 0);
    }
    // May be called twice, by a test's action and again by TearDown. The id is reset to -1 because
    // 0 is a valid port id.
    void ReleasePort()
    {
        if (m_nHolder >= 0)
            CloseComm(m_nHolder);
        m_nHolder = -1;
    }
    // Runs even after a failed assertion has ended the test early, so the port is not left held.
    void TearDown() override { ReleasePort(); }
    std::int16_t m_nHolder = -1;
};

TEST_F(BusyPortTest, IsRefusedAtOnceWithItsMessage)
{
    // No port wait is set, so the first refusal ends the run with the box and without a busy
    // event.
    HoldPort();
    EXPECT_EQ(m_run.Run(*m_settings.GetCurrentEntry(), kCode, &m_log), SendOutcome::PortUnavailable);
    ExpectMessages({S("モデムの初期化ができなかったよ(PI-0004-E)。\n「デバイスはすでにオープンされています。」\n")});
    EXPECT_TRUE(m_log.events.empty());
}

TEST_F(BusyPortTest, IsTriedEverySecondUntilItIsFreeWithoutAMessage)
{
    HoldPort();
    m_run.SetPortWait(10000);
    // Released between the tries at 2000 and 3000, so the port is taken at 3000. The later steps
    // shift by the same 3 seconds: dial at 5000, hang-up at 38000.
    m_clock.At(2500, [&] { ReleasePort(); });
    EXPECT_EQ(m_run.Run(*m_settings.GetCurrentEntry(), kCode, &m_log), SendOutcome::Sent);
    EXPECT_EQ(m_log.events, (std::vector<std::string>{
                                "0 busy", "1000 busy", "2000 busy", "3000 initialised",
                                "5000 dialled ATDT0301234567,,,03*21234*25678##\r",
                                "38000 hung up, dialled at 5000",
                            }));
    ExpectMessages({});
    ExpectModemReceivedOnly({"ATZ\r", "ATDT0301234567,,,03*21234*25678##\r", "ATH0Z\r"});
}

TEST_F(BusyPortTest, ThatStaysBusyGivesUpAfterTheWaitWithOneMessage)
{
    HoldPort();
    m_run.SetPortWait(2000);
    EXPECT_EQ(m_run.Run(*m_settings.GetCurrentEntry(), kCode, &m_log), SendOutcome::PortUnavailable);
    // No busy event is logged at 2000, when the wait is used up; the message box takes its place.
    EXPECT_EQ(m_log.events, (std::vector<std::string>{"0 busy", "1000 busy"}));
    ExpectMessages({S("モデムの初期化ができなかったよ(PI-0004-E)。\n「デバイスはすでにオープンされています。」\n")});
}

TEST_F(BusyPortTest, AStopWhileWaitingEndsTheWait)
{
    HoldPort();
    m_run.SetPortWait(60000);
    m_clock.At(3500, [&] { m_run.RequestStop(); });
    EXPECT_EQ(m_run.Run(*m_settings.GetCurrentEntry(), kCode, &m_log), SendOutcome::Stopped);
    // The run ends at the stop itself, not at the next try at 4000 or at the end of the 60-second
    // wait.
    EXPECT_EQ(m_clock.NowMs(), 3500);
    ExpectMessages({});
}

TEST(SteadySendClockTest, AWakeBeforeTheSleepEndsItAtOnceAndIsUsedUp)
{
    CSteadySendClock clock;
    // Nobody is sleeping yet, so the clock has to remember the wake. Otherwise a stop that comes
    // just before a sleep would be lost.
    clock.Wake();
    const std::int64_t start = clock.NowMs();
    clock.SleepUntil(start + 60000);
    // This test runs in real time. Half the requested sleep leaves ample room for a slow machine,
    // yet still fails if the wake was lost.
    EXPECT_LT(clock.NowMs() - start, 30000);
    // The wake was used up: this sleep lasts until its deadline.
    clock.SleepUntil(clock.NowMs() + 50);
    EXPECT_GE(clock.NowMs() - start, 50);
}

} // namespace
