// The software modem on a real pseudo-terminal, driven through a raw
// descriptor of the test's own.
#include "SoftModemFixture.h"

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
#include <linux/capability.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

TEST_F(SoftModemTest, InterpreterAnswersOkErrorAndEchoesTheCommand)
{
    OpenPort();
    Send("AT\r");
    EXPECT_EQ(ReadAnswer(9), "AT\r\r\nOK\r\n");
    Send("ATX9\r");
    EXPECT_EQ(ReadAnswer(14), "ATX9\r\r\nERROR\r\n");
    Send("ATE0\r");
    EXPECT_EQ(ReadAnswer(11), "ATE0\r\r\nOK\r\n");
    Send("ATI3\r");
    std::string ident = ReadAnswer(6);
    EXPECT_EQ(ident.substr(0, 2), "\r\n");
    EXPECT_TRUE(m_modem.WaitForEvent("TX", 4));
}

TEST_F(SoftModemTest, LogShowsEachLineEscapedWithItsTimeInOrder)
{
    OpenPort();
    Send(std::string("AT\x01\x80\\\"\r", 7));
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
        EXPECT_GE(ms, last) << line;
        last = ms;
        if (line.find("RX \"AT\\x01\\x80\\\\\\\"\\r\"") != std::string::npos)
            sawEscaped = true;
    }
    EXPECT_TRUE(sawEscaped);
}

TEST_F(SoftModemTest, DialStringLongerThanTheInterpretersBufferIsAnErrorAndTheModemGoesOn)
{
    OpenPort();
    std::string dial = "ATDT" + std::string(150, '1') + "\r";
    Send(dial);
    std::string answer = ReadAnswer(dial.size() + 9);
    EXPECT_EQ(answer, dial + "\r\nERROR\r\n");
    EXPECT_TRUE(m_modem.Events("DIAL").empty());
    EXPECT_EQ(m_modem.Events("NOTE").size(), 1u);
    Send("AT\r");
    EXPECT_EQ(ReadAnswer(9), "AT\r\r\nOK\r\n");
}

TEST_F(SoftModemTest, OverlongLineIsLoggedInPiecesAndAnsweredWithErrorNotRun)
{
    OpenPort();
    // A dial that only the whole line shows to be too long for the
    // interpreter: its pieces alone would look harmless.
    std::string line = std::string(4096 - 3, ' ') + "ATD" + std::string(150, '1') + "\r";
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
    EXPECT_EQ(pieces[0] + pieces[1], line);
    EXPECT_EQ(ReadAnswer(9), "\r\nERROR\r\n");
    EXPECT_TRUE(m_modem.Events("DIAL").empty());
    Send("AT\r");
    EXPECT_EQ(ReadAnswer(9), "AT\r\r\nOK\r\n");
}

TEST_F(SoftModemTest, NeverBlocksWhenTheProgramDoesNotReadItsAnswers)
{
    OpenPort();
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

TEST_F(SoftModemTest, PortCanBeOpenedAndClosedAgainAndAgain)
{
    for (int i = 0; i < 5; ++i) {
        OpenPort();
        Send("ATS7=" + std::to_string(i) + "\r");
        ASSERT_EQ(m_modem.WaitForLines(static_cast<std::size_t>(i + 1)).size(), static_cast<std::size_t>(i + 1));
        ClosePort();
    }
    EXPECT_EQ(m_modem.Events("RX").back(), "ATS7=4\r");
}

TEST_F(SoftModemTest, InterruptEndsItCleanlyAndRemovesTheLink)
{
    OpenPort();
    Send("ATZ\rAT");
    ASSERT_EQ(m_modem.WaitForLines(1).size(), 1u);
    EXPECT_EQ(m_modem.Stop(SIGINT), 0);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(m_modem.LinkPath())));
    // What came after the last carriage return is logged at the end.
    EXPECT_EQ(m_modem.Events("RX"), (std::vector<std::string>{"ATZ\r", "AT"}));
    EXPECT_EQ(m_modem.Events("EXIT").size(), 1u);
}

TEST_F(SoftModemTest, StoppedModemHangsUpTheProgramsSide)
{
    OpenPort();
    Send("ATZ\r");
    ASSERT_EQ(m_modem.WaitForLines(1).size(), 1u);
    EXPECT_EQ(m_modem.Stop(SIGTERM), 0);
    // The program's side of a vanished modem: writes fail, the line hangs up.
    EXPECT_LT(write(m_fd, "AT\r", 3), 0);
    struct pollfd pfd {m_fd, 0, 0};
    EXPECT_EQ(poll(&pfd, 1, 0), 1);
    EXPECT_TRUE(pfd.revents & POLLHUP);
}

class QuietSoftModemTest : public SoftModemTest {
protected:
    QuietSoftModemTest() : SoftModemTest(PtyModem::Options{true, false, {}}) {}
};

TEST_F(QuietSoftModemTest, AnswersNothing)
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
class WavSoftModemTest : public SoftModemTest {
protected:
    WavSoftModemTest() : SoftModemTest(PtyModem::Options{false, true, {}, 0.01}) {}
};

std::vector<std::int16_t> ReadSamples(const std::string& path, std::uint32_t& dataBytes)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    dataBytes = 0;
    if (bytes.size() < 44 || std::string(bytes.data(), 4) != "RIFF" || std::string(bytes.data() + 8, 8) != "WAVEfmt ")
        return {};
    for (int i = 0; i < 4; ++i)
        dataBytes |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[40 + i])) << (8 * i);
    std::vector<std::int16_t> samples;
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2)
        samples.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i])
                                                    | (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    return samples;
}

TEST_F(WavSoftModemTest, WritesTheTonesOfTheToneDigitsWithAPausePerCommaAsLongAsS8)
{
    OpenPort();
    Send("ATS8=1\r");
    Send("ATDP99,T1#\r");
    ASSERT_TRUE(m_modem.WaitForEvent("DIALLED"));
    EXPECT_EQ(m_modem.Events("PULSE"), std::vector<std::string>{"99"});
    EXPECT_EQ(m_modem.Events("PAUSE"), std::vector<std::string>{"1"});
    EXPECT_EQ(m_modem.Events("TONE"), std::vector<std::string>{"1#"});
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
    EXPECT_LT(longestSilence, 8000u + 2000u);
    std::size_t sounding = 0;
    for (std::size_t i = 8000; i < samples.size(); ++i)
        sounding += samples[i] != 0;
    EXPECT_GT(sounding, 400u);
}

TEST(SoftModemUsageTest, WithoutALinkItRefusesToStart)
{
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 2);
        close(pipeFds[0]);
        execl(KOTOBEL2_MODEM_PATH, KOTOBEL2_MODEM_PATH, "--quiet", static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    close(pipeFds[1]);
    std::string errors;
    char buffer[512];
    ssize_t count;
    while ((count = read(pipeFds[0], buffer, sizeof(buffer))) > 0)
        errors.append(buffer, static_cast<std::size_t>(count));
    close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(errors.rfind("kotobel2-modem: --link PATH is missing", 0), 0u) << errors;
}

// The program started by hand in a folder of the test's own, with its
// standard error kept in a file.
class LinkPathTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kotobel2-modem-link.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        m_link = m_folder + "/modem";
    }
    void TearDown() override
    {
        Stop();
        std::filesystem::remove_all(m_folder);
    }

    // Privilege::Dropped starts the modem without the privilege to open a
    // terminal that another program holds in exclusive mode, as a modem
    // that a user starts has it.
    enum class Privilege { AsTheTest, Dropped };

    void Start(const std::vector<std::string>& extra = {}, Privilege privilege = Privilege::AsTheTest)
    {
        std::vector<std::string> args = {KOTOBEL2_MODEM_PATH, "--link", m_link, "--log", m_folder + "/log"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::string errors = m_folder + "/stderr";
        m_pid = fork();
        if (m_pid == 0) {
            int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(fd, 2);
            if (privilege == Privilege::Dropped)
                prctl(PR_CAPBSET_DROP, CAP_SYS_ADMIN, 0, 0, 0);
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
        int status = 0;
        if (!PollUntil(std::chrono::seconds(5), [&] { return waitpid(m_pid, &status, WNOHANG) == m_pid; }))
            return -1;
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void Stop()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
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
        std::error_code error;
        std::filesystem::path target = std::filesystem::read_symlink(m_link, error);
        return !error && target.string().rfind("/dev/pts/", 0) == 0;
    };
    ASSERT_TRUE(PollUntil(std::chrono::seconds(5), linked));
    int fd = open(m_link.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    EXPECT_GE(fd, 0);
    EXPECT_TRUE(isatty(fd));
    close(fd);
    kill(m_pid, SIGTERM);
    EXPECT_EQ(ExitStatus(), 0);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(m_link)));
}

// Whether the device that the link leads to is in exclusive mode now, as
// a descriptor of the test's own shows it; -1 when it cannot be opened.
int ExclusiveModeAt(const std::string& link)
{
    int fd = open(link.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return -1;
    int exclusive = -1;
    if (ioctl(fd, TIOCGEXCL, &exclusive) != 0)
        exclusive = -1;
    close(fd);
    return exclusive;
}

// A program that takes the port in exclusive mode, writes a command and is
// killed before it can clear the mode; gives once the modem has the command.
void KillProgramHoldingExclusively(const std::string& link, const std::string& log)
{
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        int fd = open(link.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        char result = fd >= 0 && ioctl(fd, TIOCEXCL) == 0 && write(fd, "AT\r", 3) == 3 ? 'y' : 'n';
        if (write(ready[1], &result, 1) != 1)
            _exit(1);
        pause();
        _exit(0);
    }
    ASSERT_GT(pid, 0);
    close(ready[1]);
    char result = 'n';
    struct pollfd pfd {ready[0], POLLIN, 0};
    EXPECT_EQ(poll(&pfd, 1, 10000), 1);
    EXPECT_EQ(read(ready[0], &result, 1), 1);
    close(ready[0]);
    EXPECT_EQ(result, 'y');
    EXPECT_TRUE(PollUntil(5s, [&] {
        std::ifstream file(log);
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return text.find(" RX \"AT\\r\"") != std::string::npos;
    }));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// A program killed while it held the port leaves the pseudo-terminal in
// exclusive mode; the modem clears it when the last program has closed the
// port, so that the next start is not refused. A port that another program
// still holds keeps the mode. A modem without the privilege to open a
// terminal in exclusive mode moves its link to a fresh pseudo-terminal.
TEST_F(LinkPathTest, ExclusiveModeLeftByAKilledProgramIsClearedOnceThePortIsFree)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can look at a terminal in another program's exclusive mode";
    for (Privilege privilege : {Privilege::AsTheTest, Privilege::Dropped}) {
        SCOPED_TRACE(privilege == Privilege::Dropped ? "without the privilege" : "with the privilege");
        std::filesystem::remove(m_folder + "/log");
        Start({}, privilege);
        ASSERT_TRUE(PollUntil(5s, [&] { return ExclusiveModeAt(m_link) == 0; }));

        {
            PortHolder holder(m_link, HoldBy::ExclusiveMode);
            ASSERT_TRUE(holder.Holding());
            std::this_thread::sleep_for(200ms);
            EXPECT_EQ(ExclusiveModeAt(m_link), 1) << "the mode of a program that holds the port stays";
        }

        KillProgramHoldingExclusively(m_link, m_folder + "/log");
        EXPECT_TRUE(PollUntil(5s, [&] { return ExclusiveModeAt(m_link) == 0; }));
        // The modem still answers on the port the link leads to.
        int fd = open(m_link.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(write(fd, "ATI3\r", 5), 5);
        EXPECT_TRUE(PollUntil(5s, [&] {
            std::ifstream file(m_folder + "/log");
            std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            return text.find("ATI3") != std::string::npos;
        }));
        close(fd);
        Stop();
        EXPECT_EQ(Errors().find("cannot"), std::string::npos) << Errors();
    }
}

TEST_F(LinkPathTest, FileAtThePathIsNeverReplaced)
{
    {
        std::ofstream file(m_link);
        file << "somebody's notes\n";
    }
    Start();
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

class TimeScaleUsageTest : public LinkPathTest, public testing::WithParamInterface<const char*> {};

TEST_P(TimeScaleUsageTest, FactorThatIsNoPositiveNumberIsRefused)
{
    Start({"--time-scale", GetParam()});
    EXPECT_EQ(ExitStatus(), 2);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(m_link)));
}

INSTANTIATE_TEST_SUITE_P(Rows, TimeScaleUsageTest, testing::Values("0", "-1", "abc", "2x", "1e9", "nan"));

// A usage error says what is wrong, on the line before the usage.
TEST_F(LinkPathTest, UsageErrorSaysWhatIsWrong)
{
    const std::pair<std::vector<std::string>, std::string> rows[] = {
        {{"--line", "sipp"}, "kotobel2-modem: unknown line 'sipp'"},
        {{"--time-scale", "0"}, "kotobel2-modem: --time-scale '0': give a factor above 0"},
        {{"--line", "sip"}, "kotobel2-modem: --line sip needs --account FILE"},
    };
    for (const auto& [args, says] : rows) {
        Start(args);
        EXPECT_EQ(ExitStatus(), 2) << says;
        EXPECT_EQ(Errors().rfind(says, 0), 0u) << Errors();
        EXPECT_NE(Errors().find("usage: kotobel2-modem --link PATH"), std::string::npos) << Errors();
    }
}

} // namespace
