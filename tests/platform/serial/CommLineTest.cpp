/*
 * Checks what the serial layer does to a line between OpenComm and CloseComm: which bytes reach
 * the modem, how the terminal's settings change and come back, and how failures are reported. Most
 * tests open COM1, which the fixture's settings file maps to a virtual modem on a pseudo-terminal,
 * and compare the lines the modem received. Errors that such a terminal doesn't give on demand
 * come from a ScriptedSerialSystem in an inner scope, created after the port is open so that only
 * the calls in that scope meet them. A failed call leaves an error that GetCommError returns and
 * clears; once a port is closed, its id gives CE_MODE.
 */
#include "Comm.h"
#include "CommModemTest.h"
#include "PtyModem.h"
#include "ScriptedSerialSystem.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cerrno>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

using CommLineTest = CommModemTest;

TEST_F(CommLineTest, BytesReachTheModemAsWrittenAndNothingIsEchoedBack)
{
    std::int16_t id = OpenComm("COM1", 4096, 4096, Ini());
    ASSERT_GE(id, 0);
    // A line feed and control bytes inside a line: cooked output would turn
    // the line feed into CR LF and so split the line in two.
    const char line[] = "AT\nS0=0\x01\x7F\r";
    // The size less one leaves out the terminating NUL, which would otherwise be sent as a byte of
    // the next line.
    EXPECT_EQ(WriteComm(id, line, sizeof(line) - 1), static_cast<int>(sizeof(line) - 1));
    const char second[] = "ATZ\r";
    EXPECT_EQ(WriteComm(id, second, 4), 4);
    // Without this wait the sentinel could overtake the modem's answers, and an echo of them would
    // arrive after the three lines that are compared.
    ASSERT_TRUE(m_modem.WaitForEvent("TX"));

    // The modem answers with an echo and "OK". Were the terminal echoing,
    // those answers would come back to the modem as lines of their own
    // before the last command.
    const char sentinel[] = "ATI3\r";
    EXPECT_EQ(WriteComm(id, sentinel, 5), 5);
    std::vector<std::string> lines = m_modem.WaitForLines(3);
    // The first line must come back whole, with its line feed inside. An echoed answer would take
    // one of the three places and push the sentinel out.
    EXPECT_EQ(lines, (std::vector<std::string>{line, second, sentinel}));
    EXPECT_EQ(GetCommError(id, nullptr), 0);
    EXPECT_EQ(CloseComm(id), 0);
}

// The port starts with settings that differ from what the layer needs. Those that would alter or
// interpret the bytes must be off while it is open; character size, parity, stop bits, flow
// control and speed belong to the user and must stay. After the close all four flag words must be
// as before.
TEST_F(CommLineTest, RawAndHangUpOnCloseWhileOpenWithLineSettingsKeptAndFormerSettingsRestoredOnClose)
{
    // A descriptor of the test's own shows the terminal's settings, which
    // belong to the device, not to a descriptor.
    int fd = open(m_modem.LinkPath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    struct termios before {};
    ASSERT_EQ(tcgetattr(fd, &before), 0);
    // HUPCL off, as some set-ups leave a port: DTR would then stay up when
    // the program dies.
    before.c_cflag = static_cast<tcflag_t>((before.c_cflag & ~(CSIZE | HUPCL)) | CS7 | PARENB | CSTOPB | CRTSCTS);
    before.c_iflag |= IXON | IXOFF | ICRNL;
    before.c_oflag |= OPOST | ONLCR;
    before.c_lflag |= ECHO | ICANON | ISIG | IEXTEN;
    cfsetspeed(&before, B19200);
    ASSERT_EQ(tcsetattr(fd, TCSANOW, &before), 0);
    // Read back because tcsetattr succeeds if it could make any of the changes, and a
    // pseudo-terminal may not take seven data bits or parity. What the device really holds is the
    // measure for the comparisons below.
    ASSERT_EQ(tcgetattr(fd, &before), 0);

    std::int16_t id = OpenComm("COM1", 4096, 4096, Ini());
    ASSERT_GE(id, 0);
    struct termios open {};
    ASSERT_EQ(tcgetattr(fd, &open), 0);
    EXPECT_EQ(open.c_lflag & (ECHO | ECHONL | ICANON | ISIG | IEXTEN), 0u);
    EXPECT_EQ(open.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP | BRKINT), 0u);
    EXPECT_EQ(open.c_oflag & OPOST, 0u);
    // Compared with the full mask, since a test for non-zero would pass with just one of the three
    // flags set.
    EXPECT_EQ(open.c_cflag & (CLOCAL | CREAD | HUPCL), static_cast<tcflag_t>(CLOCAL | CREAD | HUPCL));
    EXPECT_EQ(open.c_cflag & (CSIZE | PARENB | CSTOPB | CRTSCTS), before.c_cflag & (CSIZE | PARENB | CSTOPB | CRTSCTS));
    EXPECT_EQ(open.c_iflag & (IXON | IXOFF), before.c_iflag & (IXON | IXOFF));
    EXPECT_EQ(cfgetospeed(&open), cfgetospeed(&before));

    EXPECT_EQ(CloseComm(id), 0);
    struct termios after {};
    ASSERT_EQ(tcgetattr(fd, &after), 0);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_EQ(after.c_cflag, before.c_cflag);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    close(fd);
}

TEST_F(CommLineTest, DtrOnATerminalWithoutModemLinesSucceeds)
{
    std::int16_t id = OpenComm("COM1", 4096, 4096, Ini());
    ASSERT_GE(id, 0);
    // A pseudo-terminal has no DTR line, so the request to the driver fails; the layer has to
    // report success all the same, or such a port could not be used.
    EXPECT_EQ(EscapeCommFunction(id, SETDTR), 0);
    EXPECT_EQ(WriteComm(id, "ATH0Z\r", 6), 6);
    EXPECT_EQ(EscapeCommFunction(id, CLRDTR), 0);
    // A function code that the layer doesn't know is refused, unlike a known one that the device
    // can't carry out.
    EXPECT_EQ(EscapeCommFunction(id, 99), -1);
    EXPECT_EQ(CloseComm(id), 0);
    // Only the first line counts: the modem's answer can come back from the
    // closed port's restored settings.
    std::vector<std::string> lines = m_modem.WaitForLines(1);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "ATH0Z\r");
}

// One failing driver call: call must be the one that function leads to, or the scripted error is
// never met. The result is what EscapeCommFunction has to return.
struct DtrRow {
    const char* what;
    SerialCall call;
    int function;
    int err;
    int result;
};

// Failure messages name the row instead of dumping its bytes.
void PrintTo(const DtrRow& row, std::ostream* os)
{
    *os << '"' << row.what << '"';
}

class CommDtrTest : public CommLineTest, public testing::WithParamInterface<DtrRow> {};

TEST_P(CommDtrTest, ModemControlFailureCountsOnlyWhenThereAreLines)
{
    std::int16_t id = OpenComm("COM1", 4096, 4096, Ini());
    ASSERT_GE(id, 0);
    {
        // The seam lives for this one call, so the checks and the close after it run without the
        // scripted failure.
        ScriptedSerialSystem seam;
        seam.Fail(GetParam().call, GetParam().err);
        EXPECT_EQ(EscapeCommFunction(id, GetParam().function), GetParam().result);
    }
    // An error is pending exactly when the call failed: an ignored ENOTTY must not turn up later
    // as a line error.
    EXPECT_EQ(GetCommError(id, nullptr) != 0, GetParam().result != 0);
    EXPECT_EQ(CloseComm(id), 0);
}

// ENOTTY and EINVAL mean that the device has no modem lines, so they count as success. EIO comes
// from a device that failed and gives -1. The names become part of the test names, which may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, CommDtrTest,
                         testing::Values(DtrRow{"RaiseEnotty", SerialCall::IoctlRaiseDtr, SETDTR, ENOTTY, 0},
                                         DtrRow{"RaiseEinval", SerialCall::IoctlRaiseDtr, SETDTR, EINVAL, 0},
                                         DtrRow{"RaiseEio", SerialCall::IoctlRaiseDtr, SETDTR, EIO, -1},
                                         DtrRow{"LowerEnotty", SerialCall::IoctlLowerDtr, CLRDTR, ENOTTY, 0},
                                         DtrRow{"LowerEio", SerialCall::IoctlLowerDtr, CLRDTR, EIO, -1}),
                         [](const testing::TestParamInfo<DtrRow>& info) { return std::string(info.param.what); });

TEST_F(CommLineTest, VanishedModemFailsWritesReportsAnErrorAndStillCloses)
{
    std::int16_t id = OpenComm("COM1", 4096, 4096, Ini());
    ASSERT_GE(id, 0);
    EXPECT_EQ(WriteComm(id, "ATZ\r", 4), 4);
    // The modem must have the first line before it is stopped; this shows that the port worked
    // until then.
    ASSERT_EQ(m_modem.WaitForLines(1).size(), 1u);
    EXPECT_EQ(m_modem.Stop(), 0);

    EXPECT_LT(WriteComm(id, "ATDT1\r", 6), 0);
    EXPECT_NE(GetCommError(id, nullptr), 0);
    // Lowering DTR on a vanished device may succeed or fail; only a positive result would be
    // wrong.
    EXPECT_EQ(EscapeCommFunction(id, CLRDTR) <= 0, true);
    EXPECT_EQ(CloseComm(id), 0);
    EXPECT_EQ(GetCommError(id, nullptr), CE_MODE);
}

TEST_F(CommLineTest, WriteErrorIsNegativeAndPendingUntilRead)
{
    std::int16_t id = OpenComm("COM1", 4096, 4096, Ini());
    ASSERT_GE(id, 0);
    {
        ScriptedSerialSystem seam;
        seam.Fail(SerialCall::Write, EIO);
        EXPECT_LT(WriteComm(id, "AT\r", 3), 0);
    }
    EXPECT_EQ(GetCommError(id, nullptr) & CE_IOE, CE_IOE);
    // The first read cleared the error, so the second finds none.
    EXPECT_EQ(GetCommError(id, nullptr), 0);
    EXPECT_EQ(CloseComm(id), 0);
}

TEST_F(CommLineTest, CloseThatReportsAnErrorIsNegativeAndFreesThePort)
{
    std::int16_t id = OpenComm("COM1", 4096, 4096, Ini());
    ASSERT_GE(id, 0);
    {
        ScriptedSerialSystem seam;
        seam.Fail(SerialCall::Close, EIO);
        EXPECT_LT(CloseComm(id), 0);
    }
    // The id is given up although the close failed, and COM1 can be opened again below; otherwise
    // one failed close would block the port for the rest of the run.
    EXPECT_EQ(GetCommError(id, nullptr), CE_MODE);
    std::int16_t again = OpenComm("COM1", 4096, 4096, Ini());
    EXPECT_GE(again, 0);
    EXPECT_EQ(CloseComm(again), 0);
}

class CommBadIdTest : public testing::TestWithParam<std::int16_t> {};

TEST_P(CommBadIdTest, EveryOperationRefusesAnIdThatIsNoOpenPort)
{
    std::int16_t id = GetParam();
    EXPECT_EQ(GetCommError(id, nullptr), CE_MODE);
    // This call returns a pointer, so it refuses with null instead of a negative number.
    EXPECT_EQ(SetCommEventMask(id, EV_RXCHAR), nullptr);
    EXPECT_LT(EscapeCommFunction(id, SETDTR), 0);
    EXPECT_LT(EscapeCommFunction(id, CLRDTR), 0);
    EXPECT_LT(WriteComm(id, "AT\r", 3), 0);
    EXPECT_LT(CloseComm(id), 0);
}

// No port is open here, so even 0 is refused. The negative ids matter because a caller may pass on
// the result of a failed OpenComm; the last two are the limits of a 16-bit number.
INSTANTIATE_TEST_SUITE_P(Ids, CommBadIdTest, testing::Values(0, 3, 15, 16, -1, -2, -7, 32767, -32768));

} // namespace
