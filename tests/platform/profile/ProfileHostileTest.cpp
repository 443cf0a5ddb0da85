// Files that no one would write by hand: megabyte lines, NUL bytes, broken
// Shift-JIS, random bytes, files too big to hold, things that are not
// files. Each gives a clear result and never a crash.
#include "Profile.h"
#include "ProfileFile.h"

#include "TempSettingsFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::string_literals;

namespace {

std::string Read(const char* path, const char* section, const char* key, int size = 64)
{
    std::string buffer(static_cast<std::size_t>(size), '\0');
    GetPrivateProfileString(section, key, "<none>", buffer.data(), size, path);
    return buffer.c_str();
}

TEST(ProfileHostile, MegabyteLines)
{
    std::string huge(8 * 1024 * 1024, 'v');
    std::string junk(3 * 1024 * 1024, '\x81');
    TempSettingsFile file("[A]\nbig=" + huge + "\n" + junk + "\nafter=1\n[B]\n" + junk);
    EXPECT_EQ(Read(file.c_str(), "A", "big", 16), std::string(15, 'v'));
    EXPECT_EQ(Read(file.c_str(), "A", "after"), "1");
    EXPECT_EQ(GetPrivateProfileInt("A", "big", 7, file.c_str()), 0);
    EXPECT_TRUE(WritePrivateProfileString("B", "k", "v", file.c_str()));
    EXPECT_EQ(file.Read(), "[A]\nbig=" + huge + "\n" + junk + "\nafter=1\n[B]\nk=v\n" + junk)
        << "the new key goes before the section's trailing junk";
}

TEST(ProfileHostile, BrokenShiftJis)
{
    // A lead byte before '=' or at the end of a line does not take the next
    // byte with it; before ']' it does, as ']' is a valid trail byte.
    TempSettingsFile file("[A\x81\nk\x83=1\nj=\x83\n[B\x83]\nx=2\n[\xFF]\ny=3\n");
    EXPECT_EQ(Read(file.c_str(), "A\x81", "k\x83"), "1");
    EXPECT_EQ(Read(file.c_str(), "a\x81", "j"), "\x83");
    EXPECT_EQ(Read(file.c_str(), "B\x83]", "x"), "2");
    EXPECT_EQ(Read(file.c_str(), "\xFF", "y"), "3");
    // So a section name ending in a lead byte could not be read back.
    EXPECT_FALSE(WritePrivateProfileString("C\x83", "k", "v", file.c_str()));
}

TEST(ProfileHostile, NulBytesEverywhere)
{
    std::string bytes = "[A]\0\n\0k=1\nk=\0\n\0\0\0\n[B\0]\nj=2\n"s;
    TempSettingsFile file(bytes);
    // "\0k" is not "k"; the value of "k" ends at its NUL byte.
    EXPECT_EQ(Read(file.c_str(), "A", "k"), "");
    EXPECT_TRUE(WritePrivateProfileString("A", "k", "3", file.c_str()));
    EXPECT_EQ(Read(file.c_str(), "A", "k"), "3");
    std::string expected = bytes;
    expected.replace(expected.find(std::string("k=\0", 3)), 3, "k=3");
    EXPECT_EQ(file.Read(), expected) << "the other NUL bytes stay where they were";
}

TEST(ProfileHostile, AFileTooBigToHoldIsNeitherReadNorWritten)
{
    TempSettingsFile file("[A]\nk=v\n");
    // A sparse file: large on paper, no disk space used.
    ASSERT_EQ(truncate(file.c_str(), static_cast<off_t>(kMaxProfileBytes) + 1), 0);
    FlushProfileCache();
    EXPECT_EQ(Read(file.c_str(), "A", "k"), "<none>");
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "w", file.c_str()));
    struct stat info{};
    stat(file.c_str(), &info);
    EXPECT_EQ(info.st_size, static_cast<off_t>(kMaxProfileBytes) + 1);
}

struct NotAFileRow {
    const char* what;
    int (*make)(const char* path);
};

void PrintTo(const NotAFileRow& row, std::ostream* out)
{
    *out << row.what;
}

class ProfileNotAFile : public ::testing::TestWithParam<NotAFileRow> {};

TEST_P(ProfileNotAFile, ReadsAsAbsentAndIsNotReplaced)
{
    TempSettingsFile file;
    ASSERT_EQ(GetParam().make(file.c_str()), 0);
    EXPECT_EQ(Read(file.c_str(), "A", "k"), "<none>");
    EXPECT_EQ(GetPrivateProfileInt("A", "k", 32767, file.c_str()), 32767);
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "v", file.c_str()));
    struct stat info{};
    ASSERT_EQ(lstat(file.c_str(), &info), 0);
    EXPECT_FALSE(S_ISREG(info.st_mode));
}

INSTANTIATE_TEST_SUITE_P(Rows, ProfileNotAFile, ::testing::Values(
    NotAFileRow{"folder", [](const char* path) { return mkdir(path, 0755); }},
    NotAFileRow{"FIFO", [](const char* path) { return mkfifo(path, 0644); }}));

// Bytes that make up the format's structure, in Shift-JIS and broken.
std::string RandomProfile(std::mt19937& random)
{
    static const std::string pieces[] = {"[", "]", "=", ";", " ", "\t", "\r", "\n", "\r\n", std::string(1, '\0'),
                                         "\x81", "\x83\x5D", "\x83\x41", "\xB1", "k", "K", "A", "a", "1", "-"};
    std::uniform_int_distribution<std::size_t> length(0, 200);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::string bytes;
    for (std::size_t n = length(random); n > 0; --n)
        bytes += pieces[piece(random)];
    return bytes;
}

std::string Lookup(const ProfileFile& file, std::string_view section, std::string_view key)
{
    std::optional<std::string_view> value = file.Find(section, key);
    return value ? std::string(*value) : "<none>";
}

// Whatever the bytes, a file read and written back untouched is the same
// file. After any series of writes and removals, every lookup in memory
// gives what a fresh read of the written file gives, and a stored value
// reads back.
TEST(ProfileHostile, RandomFilesRoundTrip)
{
    static const char* const names[] = {"A", "a", "k", "K", "1", "\x83\x41", "\x83\x61", " k ", "new"};
    std::mt19937 random(20261220);
    std::uniform_int_distribution<std::size_t> name(0, std::size(names) - 1);
    std::uniform_int_distribution<int> operation(0, 2);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes = RandomProfile(random);
        ProfileFile file(bytes);
        ASSERT_EQ(file.Serialize(), bytes) << "round " << round;

        for (int step = 0; step < 8; ++step) {
            std::string section = names[name(random)];
            std::string key = names[name(random)];
            std::string value = "v";
            value += std::to_string(step);
            if (operation(random) == 0) {
                file.Remove(section, key);
                EXPECT_EQ(Lookup(file, section, key), "<none>") << "round " << round;
            } else {
                file.Set(section, key, value);
                EXPECT_EQ(Lookup(file, section, key), value) << "round " << round;
            }
            ProfileFile reread(file.Serialize());
            for (const char* s : names)
                for (const char* k : names)
                    ASSERT_EQ(Lookup(file, s, k), Lookup(reread, s, k))
                        << "round " << round << " step " << step << " [" << s << "] " << k;
        }
    }
}

} // namespace
