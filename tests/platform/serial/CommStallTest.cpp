// Ports whose output stalls: a pseudo-terminal of the test's own whose
// other side sends XOFF (or never reads), with the seam's manual clock, so
// that every time limit is checked exactly and no test waits for it.
#include "Comm.h"
#include "ScriptedSerialSystem.h"
#include "SerialTestFolder.h"
#include "PollUntil.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The layer's limit for a write and for a drain.
constexpr std::int64_t kLimitMs = 2000;

constexpr char kXoff = '\x13'; // DC3, the stop character of software flow control
constexpr char kXon = '\x11';  // DC1, the start character

class CommStallTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(m_master, 0);
        ASSERT_EQ(grantpt(m_master), 0);
        ASSERT_EQ(unlockpt(m_master), 0);
        std::string slave = ptsname(m_master);
        m_folder.MapPorts({"COM2=" + slave});
        // A descriptor of the test's own shows whether the slave's output
        // is stopped; it is opened before the layer takes the port.
        m_slave = open(slave.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(m_slave, 0);
    }
    void TearDown() override
    {
        if (m_slave >= 0)
            close(m_slave);
        if (m_master >= 0)
            close(m_master);
    }

    std::int16_t Open() { return OpenComm("COM2", 4096, 4096, m_folder.Ini().c_str()); }

    // The other side sends XOFF or XON; the slave's IXON stops or restarts
    // its output once the kernel has taken in the character.
    void SendFlowControl(char ch, bool stopped)
    {
        ASSERT_EQ(write(m_master, &ch, 1), 1);
        ASSERT_TRUE(PollUntil(5000ms, [&] { return OutputStopped() == stopped; }));
    }
    bool OutputStopped() const
    {
        struct pollfd pfd {m_slave, POLLOUT, 0};
        return poll(&pfd, 1, 0) == 0;
    }

    // What has reached the other side so far.
    std::string Received()
    {
        char buffer[256];
        ssize_t got;
        while ((got = read(m_master, buffer, sizeof(buffer))) > 0)
            m_received.append(buffer, static_cast<std::size_t>(got));
        return m_received;
    }
    // Waits until exactly these bytes have reached the other side.
    bool WaitForReceived(const std::string& expected)
    {
        return PollUntil(5000ms, [&] { return Received() == expected; });
    }

    SerialTestFolder m_folder;
    int m_master = -1;
    int m_slave = -1;
    std::string m_received;
};

// The other side never reads: the terminal's buffer fills and the write has
// to give up instead of waiting for ever.
TEST_F(CommStallTest, WriteToADeviceThatDoesNotDrainGivesUpWithAnError)
{
    ScriptedSerialSystem seam(SerialTime::Manual);
    std::int16_t id = Open();
    ASSERT_GE(id, 0);
    std::vector<char> flood(1 << 20, 'A');
    const std::int64_t start = seam.NowMs();
    int result = WriteComm(id, flood.data(), static_cast<int>(flood.size()));
    EXPECT_LT(result, 0);
    EXPECT_EQ(seam.NowMs() - start, kLimitMs);
    EXPECT_EQ(GetCommError(id, nullptr) & CE_TXFULL, CE_TXFULL);
    // Lowering DTR and closing do not wait for the stuck output again.
    EXPECT_EQ(EscapeCommFunction(id, CLRDTR), 0);
    EXPECT_EQ(CloseComm(id), 0);
    const std::int64_t elapsed = seam.NowMs() - start;
    EXPECT_LT(elapsed, 5000);
    EXPECT_EQ(elapsed, kLimitMs);
}

TEST_F(CommStallTest, StoppedOutputIsWaitedForOnceAndDiscardedBeforeTheClose)
{
    ScriptedSerialSystem seam(SerialTime::Manual);
    std::int16_t id = Open();
    ASSERT_GE(id, 0);
    SendFlowControl(kXoff, true);

    const std::int64_t start = seam.NowMs();
    EXPECT_LT(WriteComm(id, "ATZ\r", 4), 0);
    EXPECT_EQ(seam.NowMs() - start, kLimitMs);
    EXPECT_EQ(GetCommError(id, nullptr), CE_TXFULL);
    // The hang-up of the stalled port: its writes and drains take no time
    // at all, and fail as the first write did.
    EXPECT_LT(WriteComm(id, "ATH0Z", 5), 0);
    EXPECT_LT(WriteComm(id, "\r", 1), 0);
    EXPECT_EQ(GetCommError(id, nullptr), CE_TXFULL);
    EXPECT_EQ(EscapeCommFunction(id, CLRDTR), 0);
    EXPECT_EQ(seam.Count(SerialCall::TcFlushOutput), 0);
    EXPECT_EQ(CloseComm(id), 0);
    EXPECT_EQ(seam.NowMs() - start, kLimitMs);
    EXPECT_EQ(seam.Count(SerialCall::TcFlushOutput), 1);
    EXPECT_EQ(Received(), "");
}

TEST_F(CommStallTest, OutputThatStartsAgainIsWrittenAndAStallAfterItIsWaitedForAgain)
{
    ScriptedSerialSystem seam(SerialTime::Manual);
    std::int16_t id = Open();
    ASSERT_GE(id, 0);
    SendFlowControl(kXoff, true);
    EXPECT_LT(WriteComm(id, "ATZ\r", 4), 0);
    SendFlowControl(kXon, false);

    const std::int64_t resumed = seam.NowMs();
    EXPECT_EQ(WriteComm(id, "ATZ\r", 4), 4);
    EXPECT_EQ(seam.NowMs(), resumed);
    EXPECT_TRUE(WaitForReceived("ATZ\r"));

    SendFlowControl(kXoff, true);
    EXPECT_LT(WriteComm(id, "ATH0Z", 5), 0);
    EXPECT_EQ(seam.NowMs() - resumed, kLimitMs);
    EXPECT_EQ(CloseComm(id), 0);
    EXPECT_EQ(seam.NowMs() - resumed, kLimitMs);
}

// A serial port whose flow control holds the line keeps the bytes in the
// driver's queue: the writes succeed, the drain cannot. A pseudo-terminal
// has no such queue, so the seam reports one.
TEST_F(CommStallTest, QueueThatNeverDrainsIsWaitedForOnceAndDiscardedBeforeTheClose)
{
    ScriptedSerialSystem seam(SerialTime::Manual);
    std::int16_t id = Open();
    ASSERT_GE(id, 0);
    seam.HoldOutput(64);
    EXPECT_EQ(WriteComm(id, "ATH0Z", 5), 5);
    EXPECT_EQ(WriteComm(id, "\r", 1), 1);

    const std::int64_t start = seam.NowMs();
    EXPECT_EQ(EscapeCommFunction(id, CLRDTR), 0);
    EXPECT_EQ(seam.NowMs() - start, kLimitMs);
    EXPECT_EQ(CloseComm(id), 0);
    EXPECT_EQ(seam.NowMs() - start, kLimitMs);
    EXPECT_EQ(seam.Count(SerialCall::TcFlushOutput), 1);
}

TEST_F(CommStallTest, OutputThatFlowsIsDeliveredWholeAndNeverDiscarded)
{
    ScriptedSerialSystem seam(SerialTime::Manual);
    std::int16_t id = Open();
    ASSERT_GE(id, 0);
    EXPECT_EQ(WriteComm(id, "ATH0Z", 5), 5);
    EXPECT_EQ(WriteComm(id, "\r", 1), 1);
    EXPECT_EQ(EscapeCommFunction(id, CLRDTR), 0);
    EXPECT_EQ(CloseComm(id), 0);
    EXPECT_EQ(seam.Count(SerialCall::TcFlushOutput), 0);
    EXPECT_TRUE(WaitForReceived("ATH0Z\r"));
}

} // namespace
