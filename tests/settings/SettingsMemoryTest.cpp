// Memory that runs out while the settings file is read or written: each
// case runs in a child process whose address space is limited (RLIMIT_AS)
// a little above what it already uses. The child must report "メモリが足らないよ"
// and nothing else, give 0 and leave the file byte for byte as it was,
// instead of aborting with std::bad_alloc.
#include "SettingsFileFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Room left above what the child uses when the limit is set: enough for the
// small allocations of a load or a save, far from enough for the file.
constexpr long kHeadroomBytes = 16L * 1024 * 1024;

long AddressSpaceBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    statm >> pages;
    return pages * sysconf(_SC_PAGESIZE);
}

void LimitAddressSpace()
{
    const rlim_t limit = static_cast<rlim_t>(AddressSpaceBytes() + kHeadroomBytes);
    rlimit rl{limit, limit};
    if (setrlimit(RLIMIT_AS, &rl) != 0)
        _exit(3);
}

// A file that the system accepts, followed by a comment block of size
// bytes in lines of 60.
std::string LargeFile(std::size_t size)
{
    std::string bytes = S(kSampleFile);
    const std::string line = ";" + std::string(58, 'c') + "\n";
    bytes.reserve(bytes.size() + size + line.size());
    while (bytes.size() < size)
        bytes += line;
    return bytes;
}

struct Outcome {
    bool exitedNormally = false;
    int result = -1;
    std::vector<std::string> messages;
};

// Runs step in a child with the recorder installed; the child reports the
// step's result and the texts of the boxes through a pipe.
Outcome InChild(const std::function<int()>& step)
{
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        MessageBoxRecorder boxes;
        const int result = step();
        std::string report = std::to_string(result) + "\n";
        for (const std::string& text : boxes.Texts())
            report += text + "\n";
        if (write(fds[1], report.data(), report.size()) != static_cast<ssize_t>(report.size()))
            _exit(4);
        _exit(0);
    }
    close(fds[1]);
    std::string report;
    char chunk[256];
    for (ssize_t got; (got = read(fds[0], chunk, sizeof chunk)) > 0;)
        report.append(chunk, static_cast<std::size_t>(got));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    Outcome outcome;
    outcome.exitedNormally = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::size_t begin = 0;
    for (std::size_t end; (end = report.find('\n', begin)) != std::string::npos; begin = end + 1) {
        std::string line = report.substr(begin, end - begin);
        if (outcome.result == -1)
            outcome.result = std::stoi(line);
        else
            outcome.messages.push_back(line);
    }
    return outcome;
}

// AddressSanitizer reserves its shadow memory up front and reports a failed
// allocation instead of throwing, so the limit means nothing under it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUnderSanitizer = true;
#else
constexpr bool kUnderSanitizer = false;
#endif
#else
constexpr bool kUnderSanitizer = false;
#endif

class SettingsMemoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (kUnderSanitizer)
            GTEST_SKIP() << "a limited address space means nothing under AddressSanitizer";
    }

    TempSettingsFile m_file;
};

TEST_F(SettingsMemoryTest, ALoadThatMemoryCannotHoldSaysSoAndGivesZero)
{
    const std::string bytes = LargeFile(60u * 1024 * 1024);
    m_file.Write(bytes);
    const Outcome outcome = InChild([&] {
        LimitAddressSpace();
        CSettings settings;
        m_file.PointAt(settings.m_szIniPath);
        return settings.Load();
    });
    EXPECT_TRUE(outcome.exitedNormally) << "the child aborted";
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.messages, std::vector<std::string>{S("メモリが足らないよ")});
    EXPECT_TRUE(m_file.Read() == bytes) << "the file changed";
}

TEST_F(SettingsMemoryTest, ASaveThatMemoryCannotHoldSaysSoAndLeavesTheFile)
{
    const std::string bytes = LargeFile(40u * 1024 * 1024);
    m_file.Write(bytes);
    const Outcome outcome = InChild([&] {
        CSettings settings;
        m_file.PointAt(settings.m_szIniPath);
        if (!settings.Load())
            return 2;
        // A change, so that the save has something to write.
        settings.SetCurrentIndex(1);
        LimitAddressSpace();
        return settings.Save();
    });
    EXPECT_TRUE(outcome.exitedNormally) << "the child aborted";
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.messages, std::vector<std::string>{S("メモリが足らないよ")});
    EXPECT_TRUE(m_file.Read() == bytes) << "the file changed";
}

} // namespace
