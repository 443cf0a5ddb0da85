// The dialer on a port whose output stops (the modem's flow control holds
// it): no call waits longer than the serial layer's limit of 2 seconds, and
// a hang-up after a stall waits no more. The seam's manual clock measures
// each call exactly; the output is stopped on the real pseudo-terminal.
#include "DialerFixture.h"

#include "Comm.h"
#include "ScriptedSerialSystem.h"
#include "SjisLiteral.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr std::int64_t kLimitMs = 2000;

class DialerStallTest : public DialerFixture {
protected:
    void SetUp() override
    {
        DialerFixture::SetUp();
        // Opened before the dialer takes the port, so that no privilege is
        // needed to stop and restart its output.
        m_fd = open(m_modem.LinkPath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(m_fd, 0);
    }
    void TearDown() override
    {
        if (m_fd >= 0) {
            tcflow(m_fd, TCOON);
            close(m_fd);
        }
    }

    // Stops or restarts the output of the modem's terminal, as an XOFF or
    // XON from the modem would.
    void StopOutput() { ASSERT_EQ(tcflow(m_fd, TCOOFF), 0); }
    void StartOutput() { ASSERT_EQ(tcflow(m_fd, TCOON), 0); }

    int m_fd = -1;
};

TEST_F(DialerStallTest, InitialisationOnStoppedOutputWaitsTheLimitOnceAndTheHangUpNotAgain)
{
    StopOutput();
    {
        ScriptedSerialSystem seam(SerialTime::Manual);
        std::int64_t start = seam.NowMs();
        EXPECT_EQ(m_dialer.InitModem(), 0);
        EXPECT_EQ(seam.NowMs() - start, kLimitMs);
        ExpectMessages({S("モデムから送信ができなかったよ(PI-0012-E)。\n")});
        m_boxes.Clear();

        start = seam.NowMs();
        EXPECT_EQ(m_dialer.HangUpModem(), 0);
        EXPECT_EQ(seam.NowMs() - start, 0);
        ExpectMessages({S("回線切断ができなかったよ(PC-0001-E)。\n"), S("回線切断ができなかったよ(PI-0002-E)。\n")});
        EXPECT_EQ(seam.Count(SerialCall::TcFlushOutput), 1);
        EXPECT_FALSE(m_dialer.IsCommOpen());
    }
    StartOutput();
    ExpectModemReceivedOnly({});
}

TEST_F(DialerStallTest, HangUpOfAPortThatStopsAfterTheDialWaitsTheLimitOnce)
{
    {
        ScriptedSerialSystem seam(SerialTime::Manual);
        ASSERT_EQ(m_dialer.InitModem(), 1);
        ASSERT_EQ(m_dialer.DialPager("12##"), 1);
        ASSERT_EQ(m_modem.WaitForLines(2).size(), 2u);
        StopOutput();

        std::int64_t start = seam.NowMs();
        EXPECT_EQ(m_dialer.HangUpModem(), 0);
        EXPECT_EQ(seam.NowMs() - start, kLimitMs);
        ExpectMessages({S("回線切断ができなかったよ(PC-0001-E)。\n"), S("回線切断ができなかったよ(PI-0002-E)。\n")});
        EXPECT_EQ(seam.Count(SerialCall::TcFlushOutput), 1);
    }
    StartOutput();
    ExpectModemReceivedOnly({"ATZ\r", "ATDT0301234567,,,12##\r"});
}

// On a serial port the hang-up's bytes go into the driver's queue and stay
// there while the line is held; a pseudo-terminal has no such queue, so the
// seam reports one.
TEST_F(DialerStallTest, HangUpWhoseOutputNeverLeavesWaitsTheLimitOnce)
{
    ScriptedSerialSystem seam(SerialTime::Manual);
    ASSERT_EQ(m_dialer.InitModem(), 1);
    seam.HoldOutput(64);

    std::int64_t start = seam.NowMs();
    EXPECT_EQ(m_dialer.HangUpModem(), 1);
    EXPECT_EQ(seam.NowMs() - start, kLimitMs);
    ExpectMessages({});
    EXPECT_EQ(seam.Count(SerialCall::TcFlushOutput), 1);
    EXPECT_FALSE(m_dialer.IsCommOpen());
}

} // namespace
