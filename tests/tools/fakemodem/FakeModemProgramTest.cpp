// The fakemodem program on a real pseudo-terminal, driven through a raw
// descriptor of the test's own.
#include "FakeModemFixture.h"

#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

TEST_F(FakeModemTest, InterpreterAnswersOkErrorAndEchoesTheCommand)
{
    OpenPort();
    Send("AT\r");
    // Nine bytes: the echo "AT\r" is three and "\r\nOK\r\n" six. The echo comes first because the
    // modem starts with echo on.
    EXPECT_EQ(ReadAnswer(9), "AT\r\r\nOK\r\n");
    Send("ATX9\r");
    EXPECT_EQ(ReadAnswer(14), "ATX9\r\r\nERROR\r\n");
    Send("ATE0\r");
    EXPECT_EQ(ReadAnswer(11), "ATE0\r\r\nOK\r\n");
    Send("ATI3\r");
    // ATE0 itself was still echoed, but from here on the echo is off, so the answer has to begin
    // with its line break and not with "ATI3".
    std::string ident = ReadAnswer(6);
    EXPECT_EQ(ident.substr(0, 2), "\r\n");
    EXPECT_TRUE(m_modem.WaitForEvent("TX", 4));
}

TEST_F(FakeModemTest, LogShowsEachLineEscapedWithItsTimeInOrder)
{
    OpenPort();
    Send(std::string("AT\x01\x80\\\"\r", 7));
    // Two writes that do not match the lines: ATH0 comes with the end of the first and is
    // completed by the second. Lines must be cut at the carriage return, not where a write ends.
    Send("ATZ\rATH0");
    Send("Z\r");
    std::vector<std::string> lines = m_modem.WaitForLines(3);
    EXPECT_EQ(lines, (std::vector<std::string>{std::string("AT\x01\x80\\\"\r", 7), "ATZ\r", "ATH0Z\r"}));

    std::ifstream log(m_modem.LogPath());
    std::string line;
    long long last = -1;
    bool sawEscaped = false;
    while (std::getline(log, line)) {
        std::istringstream fields(line);
        long long ms = -1;
        fields >> ms;
        // The times may repeat but must not go back. Starting last at -1 lets a first line at 0 ms
        // pass.
        EXPECT_GE(ms, last) << line;
        last = ms;
        if (line.find("RX \"AT\\x01\\x80\\\\\\\"\\r\"") != std::string::npos)
            sawEscaped = true;
    }
    EXPECT_TRUE(sawEscaped);
}

TEST_F(FakeModemTest, DialStringLongerThanTheInterpretersBufferIsAnErrorAndTheModemGoesOn)
{
    OpenPort();
    std::string dial = "ATDT" + std::string(150, '1') + "\r";
    Send(dial);
    // The echo of the whole line, then the nine bytes of "\r\nERROR\r\n". The digits alone are
    // 150, and the refused dial must leave a NOTE but no DIAL event.
    std::string answer = ReadAnswer(dial.size() + 9);
    EXPECT_EQ(answer, dial + "\r\nERROR\r\n");
    EXPECT_TRUE(m_modem.Events("DIAL").empty());
    EXPECT_EQ(m_modem.Events("NOTE").size(), 1u);
    Send("AT\r");
    EXPECT_EQ(ReadAnswer(9), "AT\r\r\nOK\r\n");
}

TEST_F(FakeModemTest, OverlongLineIsLoggedInPiecesAndAnsweredWithErrorNotRun)
{
    OpenPort();
    // A dial that only the whole line shows to be too long for the
    // interpreter: its pieces alone would look harmless.
    std::string line = std::string(4096 - 3, ' ') + "ATD" + std::string(150, '1') + "\r";
    // The port is non-blocking, so a write may take only part of the line or fail while the buffer
    // is full. The loop goes on from the first unsent byte, sleeping 5 ms after a failed write,
    // and the deadline keeps a stuck modem from hanging the test.
    std::size_t sent = 0;
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (sent < line.size() && std::chrono::steady_clock::now() < deadline) {
        ssize_t count = write(m_fd, line.data() + sent, line.size() - sent);
        if (count > 0)
            sent += static_cast<std::size_t>(count);
        else
            poll(nullptr, 0, 5);
    }
    std::vector<std::string> pieces = m_modem.WaitForLines(2);
    ASSERT_EQ(pieces.size(), 2u);
    // The line is 4247 bytes: 4093 spaces, ATD, 150 digits and the carriage return. Joined again,
    // the pieces must give all of it, so nothing is lost or logged twice at the cut.
    EXPECT_EQ(pieces[0] + pieces[1], line);
    // Unlike the shorter refused dial, this line is not echoed: the first nine bytes to arrive are
    // already the error.
    EXPECT_EQ(ReadAnswer(9), "\r\nERROR\r\n");
    EXPECT_TRUE(m_modem.Events("DIAL").empty());
    Send("AT\r");
    EXPECT_EQ(ReadAnswer(9), "AT\r\r\nOK\r\n");
}

TEST_F(FakeModemTest, NeverBlocksWhenTheProgramDoesNotReadItsAnswers)
{
    OpenPort();
    // With the echo each AT is answered by nine bytes, so 3000 commands ask for 27,000 bytes that
    // nobody reads.
    constexpr int kCommands = 3000;
    std::string many;
    for (int i = 0; i < kCommands; ++i)
        many += "AT\r";
    // The port is non-blocking on this side too: write what fits, retry
    // with a bound, never read.
    std::size_t sent = 0;
    auto deadline = std::chrono::steady_clock::now() + 20s;
    while (sent < many.size() && std::chrono::steady_clock::now() < deadline) {
        ssize_t count = write(m_fd, many.data() + sent, many.size() - sent);
        if (count > 0)
            sent += static_cast<std::size_t>(count);
        else
            poll(nullptr, 0, 5);
    }
    ASSERT_EQ(sent, many.size());
    EXPECT_EQ(m_modem.WaitForLines(kCommands, 20s).size(), static_cast<std::size_t>(kCommands));
    EXPECT_FALSE(m_modem.Events("NOTE").empty());
}

TEST_F(FakeModemTest, PortCanBeOpenedAndClosedAgainAndAgain)
{
    for (int i = 0; i < 5; ++i) {
        OpenPort();
        Send("ATS7=" + std::to_string(i) + "\r");
        // The log goes on across openings, so round i has i + 1 lines. Waiting for them before the
        // port is closed makes sure this round's command has arrived.
        ASSERT_EQ(m_modem.WaitForLines(static_cast<std::size_t>(i + 1)).size(), static_cast<std::size_t>(i + 1));
        ClosePort();
    }
    EXPECT_EQ(m_modem.Events("RX").back(), "ATS7=4\r");
}

TEST_F(FakeModemTest, InterruptEndsItCleanlyAndRemovesTheLink)
{
    OpenPort();
    Send("ATZ\rAT");
    ASSERT_EQ(m_modem.WaitForLines(1).size(), 1u);
    EXPECT_EQ(m_modem.Stop(SIGINT), 0);
    // symlink_status looks at the link itself. A plain exists would follow it and call a link left
    // behind missing once its terminal is gone.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(m_modem.LinkPath())));
    // What came after the last carriage return is logged at the end.
    EXPECT_EQ(m_modem.Events("RX"), (std::vector<std::string>{"ATZ\r", "AT"}));
    EXPECT_EQ(m_modem.Events("EXIT").size(), 1u);
}

TEST_F(FakeModemTest, StoppedModemHangsUpTheProgramsSide)
{
    OpenPort();
    Send("ATZ\r");
    ASSERT_EQ(m_modem.WaitForLines(1).size(), 1u);
    EXPECT_EQ(m_modem.Stop(SIGTERM), 0);
    // The program's side of a vanished modem: writes fail, the line hangs up.
    EXPECT_LT(write(m_fd, "AT\r", 3), 0);
    // No events are asked for because poll reports POLLHUP regardless. The timeout can be 0 since
    // Stop has already given the exit status, so the modem's side is closed.
    struct pollfd pfd {m_fd, 0, 0};
    EXPECT_EQ(poll(&pfd, 1, 0), 1);
    EXPECT_TRUE(pfd.revents & POLLHUP);
}

class QuietFakeModemTest : public FakeModemTest {
protected:
    // With the first option true the modem still reads, logs and dials, but sends nothing back.
    QuietFakeModemTest() : FakeModemTest(PtyModem::Options{true, false, {}}) {}
};

TEST_F(QuietFakeModemTest, AnswersNothing)
{
    OpenPort();
    Send("AT\rATX9\rATDT123\r");
    ASSERT_EQ(m_modem.WaitForLines(3).size(), 3u);
    // Each answer would be written before the next line is even read.
    EXPECT_EQ(PendingInput(), "");
    EXPECT_TRUE(m_modem.Events("TX").empty());
    EXPECT_EQ(m_modem.Events("DIAL"), std::vector<std::string>{"123"});
}

// A hundredth of the real times: the dial below takes about 60 ms.
class WavFakeModemTest : public FakeModemTest {
protected:
    // The second option turns on the sound file and the last is the time factor. The factor
    // shortens the waiting only: the test below still finds a full second of silence in the file.
    WavFakeModemTest() : FakeModemTest(PtyModem::Options{false, true, {}, 0.01}) {}
};

// Reads 16-bit little-endian samples that follow a 44-byte header and puts the data size stated in
// that header into dataBytes. A short file or one without the expected marks gives no samples and
// a size of 0.
std::vector<std::int16_t> ReadSamples(const std::string& path, std::uint32_t& dataBytes)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    dataBytes = 0;
    if (bytes.size() < 44 || std::string(bytes.data(), 4) != "RIFF" || std::string(bytes.data() + 8, 8) != "WAVEfmt ")
        return {};
    // The size stands in bytes 40 to 43, lowest first: 80 3E 00 00 is 0x3E80, or 16000 bytes for
    // 8000 samples. The cast to unsigned char keeps 0x80 from being sign-extended into the higher
    // bytes.
    for (int i = 0; i < 4; ++i)
        dataBytes |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[40 + i])) << (8 * i);
    std::vector<std::int16_t> samples;
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2)
        samples.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i])
                                                    | (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    return samples;
}

TEST_F(WavFakeModemTest, WritesTheTonesOfTheToneDigitsWithAPausePerCommaAsLongAsS8)
{
    OpenPort();
    // S8 is the length of a comma's pause in seconds, so the one comma below should give 8000
    // silent samples.
    Send("ATS8=1\r");
    Send("ATDP99,T1#\r");
    ASSERT_TRUE(m_modem.WaitForEvent("DIALLED"));
    EXPECT_EQ(m_modem.Events("PULSE"), std::vector<std::string>{"99"});
    EXPECT_EQ(m_modem.Events("PAUSE"), std::vector<std::string>{"1"});
    EXPECT_EQ(m_modem.Events("TONE"), std::vector<std::string>{"1#"});
    // The modem has to end before its file is read; the size check below then compares the header
    // with the finished data.
    EXPECT_EQ(m_modem.Stop(), 0);

    std::uint32_t dataBytes = 0;
    std::vector<std::int16_t> samples = ReadSamples(m_modem.WavPath(), dataBytes);
    ASSERT_FALSE(samples.empty());
    EXPECT_EQ(dataBytes, samples.size() * 2);
    // One second of silence at 8000 samples a second, then two tones.
    std::size_t silentRun = 0;
    std::size_t longestSilence = 0;
    for (std::int16_t sample : samples) {
        silentRun = sample == 0 ? silentRun + 1 : 0;
        longestSilence = std::max(longestSilence, silentRun);
    }
    EXPECT_GE(longestSilence, 8000u);
    // The margin of 2000 samples, a quarter of a second, allows for short gaps beside the pause
    // but not for a second pause.
    EXPECT_LT(longestSilence, 8000u + 2000u);
    std::size_t sounding = 0;
    for (std::size_t i = 8000; i < samples.size(); ++i)
        sounding += samples[i] != 0;
    EXPECT_GT(sounding, 400u);
}

TEST(FakeModemUsageTest, WithoutALinkItRefusesToStart)
{
    pid_t pid = fork();
    if (pid == 0) {
        // Keeps the program's complaint out of the test output.
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        execl(FAKEMODEM_PATH, FAKEMODEM_PATH, "--quiet", static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit leaves without running the test runner's own exit
        // handlers in the child, and 127 cannot be mistaken for the expected 2.
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

// The program started by hand in a folder of the test's own, with its
// standard error kept in a file.
class LinkPathTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "fakemodem-link.XXXXXX").string();
        // mkdtemp writes the folder's real name over the X characters, so it needs the string's
        // own buffer, and pattern holds the name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        m_link = m_folder + "/modem";
    }
    void TearDown() override
    {
        // The program goes first, so that it cannot write into the folder while it is being
        // removed.
        Stop();
        std::filesystem::remove_all(m_folder);
    }

    void Start(const std::vector<std::string>& extra = {})
    {
        std::vector<std::string> args = {FAKEMODEM_PATH, "--link", m_link, "--log", m_folder + "/log"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::string errors = m_folder + "/stderr";
        m_pid = fork();
        if (m_pid == 0) {
            int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(fd, 2);
            // execv wants a null-terminated array of pointers. They point into args, which stays
            // unchanged until the call.
            std::vector<char*> argv;
            for (std::string& arg : args)
                argv.push_back(arg.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        ASSERT_GT(m_pid, 0);
    }
    // The exit status once the program has ended by itself (bounded), or -1.
    int ExitStatus()
    {
        // -1 has two meanings that m_pid tells apart. After a timeout m_pid is kept, so Stop can
        // still end the process; after a death by signal the process has been collected and m_pid
        // is -1.
        int status = 0;
        if (!PollUntil(std::chrono::seconds(5), [&] { return waitpid(m_pid, &status, WNOHANG) == m_pid; }))
            return -1;
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void Stop()
    {
        // Guards kill as well as saving work: a pid of -1 would send the signal to every process
        // the user may signal.
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        // Only a process that outlived the five seconds still has its pid here. It gets SIGKILL,
        // which it cannot ignore, so the wait without a bound ends.
        if (ExitStatus() < 0 && m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }
    std::string Errors() const
    {
        std::ifstream file(m_folder + "/stderr");
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }

    std::string m_folder;
    std::string m_link;
    pid_t m_pid = -1;
};

TEST_F(LinkPathTest, LinkLeftByAKilledModemIsReplaced)
{
    // A killed modem's link points at a terminal that is gone, or that
    // the system has handed to somebody else since.
    ASSERT_EQ(symlink("/dev/null", m_link.c_str()), 0);
    Start();
    auto linked = [&] {
        // The error code keeps read_symlink from throwing if the link is missing for a moment
        // while the modem replaces it; the poll simply tries again.
        std::error_code error;
        std::filesystem::path target = std::filesystem::read_symlink(m_link, error);
        return !error && target.string().rfind("/dev/pts/", 0) == 0;
    };
    ASSERT_TRUE(PollUntil(std::chrono::seconds(5), linked));
    // O_NOCTTY keeps the modem's terminal from becoming the controlling terminal of the test
    // process.
    int fd = open(m_link.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    EXPECT_GE(fd, 0);
    EXPECT_TRUE(isatty(fd));
    close(fd);
    // Signals directly rather than through Stop, which would throw away the exit status checked
    // next.
    kill(m_pid, SIGTERM);
    EXPECT_EQ(ExitStatus(), 0);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(m_link)));
}

TEST_F(LinkPathTest, FileAtThePathIsNeverReplaced)
{
    {
        // The inner block closes the file, so its text is written out before the modem starts.
        std::ofstream file(m_link);
        file << "somebody's notes\n";
    }
    Start();
    // Waiting for the end also means that the error file is complete when Errors reads it. A path
    // already taken gives 1, wrong arguments give 2.
    EXPECT_EQ(ExitStatus(), 1);
    std::ifstream file(m_link);
    std::string text;
    std::getline(file, text);
    EXPECT_EQ(text, "somebody's notes");
    EXPECT_NE(Errors().find("the path is a file"), std::string::npos) << Errors();
}

TEST_F(LinkPathTest, FolderAtThePathIsNeverReplaced)
{
    ASSERT_TRUE(std::filesystem::create_directory(m_link));
    Start();
    EXPECT_EQ(ExitStatus(), 1);
    EXPECT_TRUE(std::filesystem::is_directory(m_link));
    EXPECT_NE(Errors().find("the path is a folder"), std::string::npos) << Errors();
}

// WithParamInterface adds the parameter to a fixture that is already a testing::Test;
// TestWithParam would bring in a second Test base.
class TimeScaleUsageTest : public LinkPathTest, public testing::WithParamInterface<const char*> {};

TEST_P(TimeScaleUsageTest, FactorThatIsNoPositiveNumberIsRefused)
{
    Start({"--time-scale", GetParam()});
    EXPECT_EQ(ExitStatus(), 2);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(m_link)));
}

// "2x" starts as a number but has text after it, "nan" would slip past a plain comparison with
// zero, and "1e9" is refused although it is positive.
INSTANTIATE_TEST_SUITE_P(Rows, TimeScaleUsageTest, testing::Values("0", "-1", "abc", "2x", "1e9", "nan"));

} // namespace
