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
    EXPECT_EQ(file.Read(), "[A]\nbig=" + huge + "\n" + junk + "\nafter=1\n[B]\nk=v\r\n" + junk)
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

// Whatever the bytes, a file read and written back untouched is the same
// file, and a value stored reads back while the other keys keep theirs.
TEST(ProfileHostile, RandomFilesRoundTrip)
{
    std::mt19937 random(20261220);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes = RandomProfile(random);
        ProfileFile file(bytes);
        ASSERT_EQ(file.Serialize(), bytes) << "round " << round;

        std::optional<std::string_view> before = file.Find("a", "K");
        std::string kept = before ? std::string(*before) : "<none>";
        file.Set("A", "new", "v");
        ProfileFile reread(file.Serialize());
        std::optional<std::string_view> value = reread.Find("A", "new");
        ASSERT_TRUE(value.has_value()) << "round " << round;
        EXPECT_EQ(*value, "v");
        std::optional<std::string_view> after = reread.Find("a", "K");
        EXPECT_EQ(after ? std::string(*after) : "<none>", kept) << "round " << round;

        reread.Remove("A", "new");
        ProfileFile removed(reread.Serialize());
        EXPECT_FALSE(removed.Find("A", "new").has_value()) << "round " << round;
    }
}

} // namespace
