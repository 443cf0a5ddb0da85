// HangUpModem touches only the port that this dialer opened: after an
// initialisation that failed before or while opening, before any
// initialisation, or once the port is closed, it writes nothing, changes no
// line, closes nothing and shows nothing, even when the id it holds is that
// of another dialer's open port.
#include "DialerFixture.h"

#include "Comm.h"
#include "ScriptedSerialSystem.h"
#include "SjisLiteral.h"

#include <cerrno>
#include <cstring>

namespace {

class DialerHangUpTest : public DialerFixture {
protected:
    // Runs the other dialer's hang-up under a counting seam and expects it
    // to have made no call on any port.
    void ExpectHangUpTouchesNothing(CModemDialer& other)
    {
        ScriptedSerialSystem seam;
        EXPECT_EQ(other.HangUpModem(), 1);
        EXPECT_EQ(seam.Count(SerialCall::Write), 0);
        EXPECT_EQ(seam.Count(SerialCall::IoctlLowerDtr), 0);
        EXPECT_EQ(seam.Count(SerialCall::Close), 0);
    }
};

TEST_F(DialerHangUpTest, NeverInitialisedDialerLeavesThePortOfIdZeroAlone)
{
    ASSERT_EQ(m_dialer.InitModem(), 1);
    ASSERT_EQ(m_dialer.m_idComm, 0);
    CModemDialer other;
    other.m_pSettings = &m_settings;
    ASSERT_EQ(other.m_idComm, 0);

    ExpectHangUpTouchesNothing(other);
    ExpectMessages({});
    EXPECT_EQ(GetCommError(m_dialer.m_idComm, nullptr), 0);
    EXPECT_EQ(m_dialer.HangUpModem(), 1);
    ExpectModemReceivedOnly({"ATZ\r", "ATH0Z\r"});
}

TEST_F(DialerHangUpTest, FailedCheckLeavesAnotherDialersPortAlone)
{
    ASSERT_EQ(m_dialer.InitModem(), 1);
    CSettings badSettings;
    std::strcpy(badSettings.m_szIniPath, m_settings.m_szIniPath);
    std::strcpy(badSettings.GetModemInfo()->szInitCommand, "atz");
    std::strcpy(badSettings.GetModemInfo()->szPort, "COM1");
    CModemDialer other;
    other.m_pSettings = &badSettings;
    EXPECT_EQ(other.InitModem(), 0);
    m_boxes.Clear();

    ExpectHangUpTouchesNothing(other);
    ExpectMessages({});
    EXPECT_EQ(m_dialer.DialPager("1"), 1);
    EXPECT_EQ(m_dialer.HangUpModem(), 1);
    ExpectModemReceivedOnly({"ATZ\r", "ATDT0301234567,,,1\r", "ATH0Z\r"});
}

TEST_F(DialerHangUpTest, FailedOpenKeepsTheErrorCodeAndLeavesTheHoldersPortAlone)
{
    ASSERT_EQ(m_dialer.InitModem(), 1);
    CModemDialer other;
    other.m_pSettings = &m_settings;
    EXPECT_EQ(other.InitModem(), 0);
    EXPECT_EQ(other.m_idComm, IE_OPEN);
    ExpectMessages({S("モデムの初期化ができなかったよ(PI-0004-E)。\n「デバイスはすでにオープンされています。」\n")});
    m_boxes.Clear();

    ExpectHangUpTouchesNothing(other);
    ExpectMessages({});
    EXPECT_EQ(other.m_idComm, IE_OPEN);
    EXPECT_EQ(m_dialer.HangUpModem(), 1);
    ExpectModemReceivedOnly({"ATZ\r", "ATH0Z\r"});
}

TEST_F(DialerHangUpTest, SecondHangUpAfterTheCloseDoesNothing)
{
    ASSERT_EQ(m_dialer.InitModem(), 1);
    EXPECT_EQ(m_dialer.HangUpModem(), 1);
    // Another send's port now has the same id.
    CModemDialer next;
    next.m_pSettings = &m_settings;
    ASSERT_EQ(next.InitModem(), 1);
    ASSERT_EQ(next.m_idComm, m_dialer.m_idComm);

    ExpectHangUpTouchesNothing(m_dialer);
    ExpectMessages({});
    EXPECT_EQ(next.HangUpModem(), 1);
    ExpectModemReceivedOnly({"ATZ\r", "ATH0Z\r", "ATZ\r", "ATH0Z\r"});
}

TEST_F(DialerHangUpTest, SecondInitialisationHangsUpAndClosesTheHeldPortFirst)
{
    ASSERT_EQ(m_dialer.InitModem(), 1);
    EXPECT_EQ(m_dialer.InitModem(), 1);
    EXPECT_TRUE(m_dialer.IsCommOpen());
    EXPECT_EQ(m_dialer.HangUpModem(), 1);
    ExpectMessages({});
    ExpectModemReceivedOnly({"ATZ\r", "ATH0Z\r", "ATZ\r", "ATH0Z\r"});
}

// While the box of a failed hang-up write is open, the user starts the next
// send, which opens the port again; the interrupted hang-up must then leave
// the new send's port alone.
TEST_F(DialerHangUpTest, HangUpInterruptedByANewSendLeavesItsPortAlone)
{
    const struct {
        const char* name;
        int failingWrite; // 0: the hang-up command, 1: its carriage return
    } rows[] = {{"hang-up command", 0}, {"carriage return", 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(m_dialer.InitModem(), 1);
        ScriptedSerialSystem seam;
        // The init command was the first write; the hang-up's writes follow.
        seam.Fail(SerialCall::Write, EIO, row.failingWrite);
        int reinitResult = -1;
        m_boxes.OnNextBox([&] { reinitResult = m_dialer.InitModem(); });
        EXPECT_EQ(m_dialer.HangUpModem(), 0);
        EXPECT_EQ(reinitResult, 1);
        EXPECT_TRUE(m_dialer.IsCommOpen()) << "the new send's port was closed";
        EXPECT_EQ(GetCommError(m_dialer.m_idComm, nullptr), 0);
        EXPECT_EQ(m_dialer.DialPager("1"), 1);
        EXPECT_EQ(m_dialer.HangUpModem(), 1);
        m_boxes.Clear();
    }
}

TEST_F(DialerHangUpTest, SecondInitialisationThatFailsItsCheckStillClosesTheHeldPort)
{
    ASSERT_EQ(m_dialer.InitModem(), 1);
    SetModem("atz", "COM1", "TONE");
    EXPECT_EQ(m_dialer.InitModem(), 0);
    EXPECT_FALSE(m_dialer.IsCommOpen());
    EXPECT_EQ(m_dialer.HangUpModem(), 1);
    ExpectMessages({S("初期化コマンドの記述がまちがってるよ。\n先頭に“AT”ってつけてね(PI-0001-E)。\n")});
    ExpectModemReceivedOnly({"ATZ\r", "ATH0Z\r"});
}

TEST_F(DialerHangUpTest, DialAfterTheStopClosedThePortWritesNothing)
{
    // The stop can run while a message box of the send waits; a dial after
    // it must not write to a port that is no longer this send's.
    ASSERT_EQ(m_dialer.InitModem(), 1);
    EXPECT_EQ(m_dialer.HangUpModem(), 1);
    EXPECT_EQ(m_dialer.DialPager("1"), 0);
    ExpectMessages({S("モデムから送信ができなかったよ(PD-0001-E)。\n")});
    ExpectModemReceivedOnly({"ATZ\r", "ATH0Z\r"});
}

} // namespace
