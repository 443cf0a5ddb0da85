// Files whose shape once made reading slow or memory-hungry: one section of
// a million lines of the same key, three million one-line sections, 64 MiB
// of blank lines, and the shortest lines of every kind: a file of "[" lines
// once took 50 times its size. Each is read in a child process, whose peak
// memory the kernel reports; it must stay within 10 times the file's size. Reading
// must also stay linear in time: a reader that walked every earlier line of
// a key for each new one would need hours for the first file and run into
// the test's time limit; no clock is read here.
#include "Profile.h"

#include "TempSettingsFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The most memory a read may take, as a multiple of the file's size: the
// file itself, the lines' records and the index of names, for lines of a
// few bytes each. AddressSanitizer puts guard bytes around every
// allocation, which about doubles what many small ones take.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kMaxFactor = 32;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr long kMaxFactor = 32;
#else
constexpr long kMaxFactor = 10;
#endif
#else
constexpr long kMaxFactor = 10;
#endif

// Writes the file piece by piece, so that this process stays small: the
// child that reads the file starts as a copy of it.
void WriteFile(const std::string& path, long count, const std::function<std::string(long)>& line)
{
    FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    for (long i = 0; i < count; ++i) {
        std::string text = line(i);
        std::fwrite(text.data(), 1, text.size(), out);
    }
    std::fclose(out);
}

long FileSize(const std::string& path)
{
    FILE* in = std::fopen(path.c_str(), "rb");
    std::fseek(in, 0, SEEK_END);
    long size = std::ftell(in);
    std::fclose(in);
    return size;
}

// Reads key of section from the file in a child process; gives what the
// read copied (or "<failed>") and the child's peak resident memory in KiB.
std::pair<std::string, long> ReadInChild(const std::string& path, const char* section, const char* key)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return {"<failed>", 0};
    pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        char buffer[32];
        GetPrivateProfileString(section, key, "<none>", buffer, sizeof buffer, path.c_str());
        std::string text = buffer;
        if (write(pipeFds[1], text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            _exit(1);
        _exit(0);
    }
    close(pipeFds[1]);
    std::string read;
    char chunk[64];
    for (ssize_t got; (got = ::read(pipeFds[0], chunk, sizeof chunk)) > 0;)
        read.append(chunk, static_cast<std::size_t>(got));
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {"<failed>", 0};
    return {read, usage.ru_maxrss};
}

// The peak memory of a child that reads a tiny file: the test program
// itself and the libraries, which every child has.
long BaselineKiB(const TempSettingsFile& file)
{
    WriteFile(file.Path(), 1, [](long) { return std::string("[A]\nk=v\n"); });
    return ReadInChild(file.Path(), "A", "k").second;
}

// A name of length bytes made of digits, capitals and symbols that no
// folding of case makes equal: the number i written in that alphabet.
std::string ShortName(long i, int length)
{
    static const std::string kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!#$%&()*+,-./:<>?@^_{|}~";
    std::string name;
    for (int n = 0; n < length; ++n, i /= static_cast<long>(kAlphabet.size()))
        name += kAlphabet[static_cast<std::size_t>(i) % kAlphabet.size()];
    return name;
}

struct ScaleRow {
    const char* what;
    long lines;
    std::string (*line)(long i);
    const char* section;
    const char* key;
    const char* expected;
};

void PrintTo(const ScaleRow& row, std::ostream* out)
{
    *out << row.what;
}

class ProfileScale : public ::testing::TestWithParam<ScaleRow> {};

TEST_P(ProfileScale, MemoryStaysASmallMultipleOfTheFile)
{
    const ScaleRow& row = GetParam();
    TempSettingsFile file;
    long baseline = BaselineKiB(file);
    WriteFile(file.Path(), row.lines, row.line);
    long sizeKiB = FileSize(file.Path()) / 1024;
    auto [value, peakKiB] = ReadInChild(file.Path(), row.section, row.key);
    EXPECT_EQ(value, row.expected);
    long used = peakKiB - baseline;
    std::printf("%s: %ld KiB file, %ld KiB read memory (%.1f x)\n", row.what, sizeKiB, used,
                static_cast<double>(used) / static_cast<double>(sizeKiB));
    EXPECT_LT(used, kMaxFactor * sizeKiB) << "peak " << peakKiB << " KiB, baseline " << baseline << " KiB";
    file.Remove();
}

INSTANTIATE_TEST_SUITE_P(Rows, ProfileScale, ::testing::Values(
    ScaleRow{"a million lines of one key", 1000001,
             [](long i) { return std::string(i == 0 ? "[A]\r\n" : i == 1000000 ? "z=last\r\n" : "a=\r\n"); },
             "A", "z", "last"},
    ScaleRow{"three million one-line sections", 3000000,
             [](long i) { return "[s" + std::to_string(i) + "]\n"; }, "s2999999", "k", "<none>"},
    ScaleRow{"64 MiB of blank lines", 64 * 1024 - 1,
             [](long i) { return (i == 0 ? std::string("[A]\nk=v\n") : std::string()) + std::string(1024, '\n'); },
             "A", "k", "v"},
    ScaleRow{"32 MiB of [ lines", 16 * 1024 * 1024, [](long) { return std::string("[\n"); }, "", "k", "<none>"},
    ScaleRow{"four million sections of three-byte names", 4000000,
             [](long i) { return "[" + ShortName(i, 3) + "\n"; }, "000", "k", "<none>"},
    ScaleRow{"one-byte keys, sixty a section", 6000000,
             [](long i) { return i % 61 == 0 ? "[" + ShortName(i / 61, 3) + "\n" : ShortName(i % 61, 1) + "=\n"; },
             "000", "1", ""},
    ScaleRow{"keys between blank lines", 8000000,
             [](long i) { return std::string(i == 0 ? "[A]\n" : i % 2 ? "k=\n" : "\n"); }, "A", "k", ""}));

} // namespace
