// Reading the private profile format: lookups, the matching of names,
// blanks, comments, line ends, defaults, cutting to the buffer, numbers.
#include "Profile.h"

#include "SjisLiteral.h"
#include "TempSettingsFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// Checks what the profile reader returns for given file bytes, with tables of rows that each
// become one test. Each row's bytes go into a temporary file, a single call to
// GetPrivateProfileString or GetPrivateProfileInt reads it, and both the result and, for strings,
// the returned length are compared. The tables cover lookup and matching of names, cutting to the
// caller's buffer, and decimal numbers. Separate tests cover missing files, null arguments and a
// round trip of written numbers.
struct ReadRow {
    const char* what;
    std::string file;       // the file's bytes
    std::string section;
    std::string key;
    std::string expected;   // what the read gives with the default "<none>"
};

// Gives GoogleTest the row's description for its messages, in place of a dump of the struct.
void PrintTo(const ReadRow& row, std::ostream* out)
{
    *out << row.what;
}

class ProfileRead : public ::testing::TestWithParam<ReadRow> {};

TEST_P(ProfileRead, GivesTheValueOrTheDefault)
{
    const ReadRow& row = GetParam();
    TempSettingsFile file(row.file);
    // Larger than any value in the table, so no row here is cut; cutting has its own table.
    char buffer[256];
    int copied = GetPrivateProfileString(row.section.c_str(), row.key.c_str(), "<none>", buffer,
                                         sizeof buffer, file.c_str());
    EXPECT_EQ(std::string(buffer), row.expected) << U(buffer);
    // The return value is the number of bytes copied, without the terminating NUL.
    EXPECT_EQ(copied, static_cast<int>(row.expected.size()));
}

// The trail bytes 0x41 and 0x61 differ just as 'A' and 'a' do, so folding case byte by byte would
// take these two different characters for the same name.
const std::string kSjisA = "\x83\x41";   // ア: trail byte 'A'
const std::string kSjisSmallYa = "\x83\x61"; // ャ: trail byte 'a'
// A search for ']' that ignored lead bytes would end the section name in the middle of this
// character.
const std::string kSjisZo = "\x83\x5D";  // ゾ: trail byte ']'

// Where names repeat, only the first match counts: in "first of two sections" the key j stands in
// the second [a] and is not found. A run of CRs before the line feed or the end of the file
// belongs to the line end, while a CR inside a value cuts it there. The rows with a NUL pass the
// length 10, because a string built from the bare literal would stop at the NUL.
INSTANTIATE_TEST_SUITE_P(Rows, ProfileRead, ::testing::Values(
    ReadRow{"plain", "[A]\nk=v\n", "A", "k", "v"},
    ReadRow{"second key", "[A]\nk=v\nj=w\n", "A", "j", "w"},
    ReadRow{"second section", "[A]\nk=v\n[B]\nk=w\n", "B", "k", "w"},
    ReadRow{"section case", "[Modem]\nPort=COM1\n", "MODEM", "port", "COM1"},
    ReadRow{"key case", "[a]\nNTT DOCOMO WAIT=03\n", "A", "ntt docomo wait", "03"},
    ReadRow{"Shift-JIS names", S("[モデム情報]\nポート=COM2\n"), S("モデム情報"), S("ポート"), "COM2"},
    ReadRow{"trail bytes are not folded", "[A]\n" + kSjisA + "=1\n", "A", kSjisSmallYa, "<none>"},
    ReadRow{"trail bytes match exactly", "[A]\n" + kSjisA + "=1\n", "A", kSjisA, "1"},
    ReadRow{"bytes from 0x80 are not folded", "[A]\n\xC1=1\n", "A", "\xE1", "<none>"},
    ReadRow{"half-width katakana", "[A]\n\xB6\xDE=2\n", "A", "\xB6\xDE", "2"},
    ReadRow{"']' as a trail byte", "[" + kSjisZo + "]\nk=v\n", kSjisZo, "k", "v"},
    ReadRow{"blanks around the section name", "[ \tA \t]\nk=v\n", "A", "k", "v"},
    ReadRow{"text after the section line", "[A] ; note\nk=v\n", "A", "k", "v"},
    ReadRow{"blanks around '=' and value", "[A]\n \t k \t=\t  v w \t \n", "A", "k", "v w"},
    ReadRow{"empty value is not missing", "[A]\nk=\n", "A", "k", ""},
    ReadRow{"value holding '='", "[A]\nk=a=b\n", "A", "k", "a=b"},
    ReadRow{"comment line", "[A]\n;k=v\n", "A", "k", "<none>"},
    ReadRow{"indented comment", "[A]\n   ;k=v\n", "A", ";k", "<none>"},
    ReadRow{"line without '='", "[A]\nk\n", "A", "k", "<none>"},
    ReadRow{"CR LF line ends", "[A]\r\nk=v\r\nj=w\r\n", "A", "k", "v"},
    ReadRow{"mixed line ends", "[A]\r\nk=v\nj=w\r\n", "A", "j", "w"},
    ReadRow{"no final line end", "[A]\nk=v", "A", "k", "v"},
    ReadRow{"no final line end after CR", "[A]\r\nk=v\r", "A", "k", "v"},
    ReadRow{"CR CR LF line end", "[A]\r\r\nk=v\r\r\nj=w\r\r\n", "A", "k", "v"},
    ReadRow{"CRs at the end of the file", "[A]\nk=v\r\r\r", "A", "k", "v"},
    ReadRow{"blanks before the CRs", "[A]\nk=v \t\r\r\n", "A", "k", "v"},
    ReadRow{"a CR inside a value ends it", "[A]\nk=a\rb\n", "A", "k", "a"},
    ReadRow{"key before any section", "k=v\n[A]\n", "A", "k", "<none>"},
    ReadRow{"absent section", "[A]\nk=v\n", "B", "k", "<none>"},
    ReadRow{"absent key", "[A]\nk=v\n", "A", "j", "<none>"},
    ReadRow{"key of another section", "[A]\n[B]\nk=v\n", "A", "k", "<none>"},
    ReadRow{"empty file", "", "A", "k", "<none>"},
    ReadRow{"first of two keys", "[A]\nk=1\nK=2\n", "A", "k", "1"},
    ReadRow{"first of two sections", "[A]\nk=1\n[a]\nk=2\nj=3\n", "A", "j", "<none>"},
    ReadRow{"NUL ends the value", std::string("[A]\nk=a\0b\n", 10), "A", "k", "a"},
    ReadRow{"NUL in a key name", std::string("[A]\nk\0x=1\n", 10), "A", "k", "<none>"}));

TEST(ProfileReadAbsent, MissingFileGivesTheDefault)
{
    TempSettingsFile folder;
    char buffer[16];
    EXPECT_EQ(GetPrivateProfileString("A", "k", "dflt", buffer, sizeof buffer, folder.c_str()), 4);
    EXPECT_STREQ(buffer, "dflt");
    EXPECT_EQ(GetPrivateProfileInt("A", "k", 32767, folder.c_str()), 32767);
    // Reading must not create the file.
    EXPECT_FALSE(folder.Exists());
}

struct CutRow {
    const char* what;
    std::string value; // stored in the file; empty: the key is absent
    const char* defaultText;
    int size;
    std::string expected;
};

void PrintTo(const CutRow& row, std::ostream* out)
{
    *out << row.what;
}

class ProfileCut : public ::testing::TestWithParam<CutRow> {};

// The copy is cut to size - 1 bytes and always terminated; nothing is
// written past size, whatever the value's length.
TEST_P(ProfileCut, CopiesAtMostSizeMinusOneBytes)
{
    const CutRow& row = GetParam();
    // An empty value leaves the key out altogether, so that the default text goes through the same
    // cutting as a stored value.
    TempSettingsFile file(row.value.empty() ? "[A]\n" : "[A]\nk=" + row.value + "\n");
    // Eight guard bytes follow the size the call is told. With size 4 the buffer has 12 bytes, and
    // those at 4 to 11 must still be '#' afterwards.
    std::vector<char> buffer(static_cast<std::size_t>(row.size) + 8, '#');
    int copied = GetPrivateProfileString("A", "k", row.defaultText, buffer.data(), row.size, file.c_str());
    EXPECT_EQ(copied, static_cast<int>(row.expected.size()));
    EXPECT_EQ(std::string(buffer.data()), row.expected);
    for (std::size_t i = static_cast<std::size_t>(row.size); i < buffer.size(); ++i)
        ASSERT_EQ(buffer[i], '#') << "written past the buffer at " << i;
}

// The terminator takes one byte, so size 4 leaves room for 3. Two double-byte characters need 4,
// and a third byte would be half a character, so only the first is copied and the result is 2. "AT
// Z  X" with size 6 is first cut to "AT Z" and one blank, then loses the blank, which gives 4. In
// the last row nothing is too long: the CR ends the value and the blank before it goes.
INSTANTIATE_TEST_SUITE_P(Rows, ProfileCut, ::testing::Values(
    CutRow{"fits", "abc", "", 4, "abc"},
    CutRow{"one too long", "abcd", "", 4, "abc"},
    CutRow{"size 1", "abc", "", 1, ""},
    CutRow{"default cut too", "", "ERROR", 3, "ER"},
    CutRow{"null default", "", nullptr, 8, ""},
    CutRow{"a double-byte character is never cut in half", S("あい"), "", 4, S("あ")},
    CutRow{"sixteen-byte field", "0123456789ABCDEFGHIJ", "", 16, "0123456789ABCDE"},
    // A value read has no blanks at its end, and a cut one keeps none
    // either, so that it reads the same after it is written back.
    CutRow{"a cut that ends in blanks", "AT Z  X", "", 6, "AT Z"},
    CutRow{"a cut after a tab", "AT\tZ", "", 4, "AT"},
    CutRow{"a CR after a blank", "ATZ \rX", "", 16, "ATZ"}));

// Without a usable buffer the call returns 0 and touches nothing. A null section, key or path, or
// an empty path, is treated as a missing value instead: the default is copied and its length
// returned.
TEST(ProfileCutEdge, NoBufferOrNoRoomCopiesNothing)
{
    TempSettingsFile file("[A]\nk=v\n");
    char buffer[4] = {'#', '#', '#', '#'};
    EXPECT_EQ(GetPrivateProfileString("A", "k", "d", buffer, 0, file.c_str()), 0);
    EXPECT_EQ(GetPrivateProfileString("A", "k", "d", buffer, -5, file.c_str()), 0);
    EXPECT_EQ(GetPrivateProfileString("A", "k", "d", nullptr, 4, file.c_str()), 0);
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(GetPrivateProfileString(nullptr, "k", "d", buffer, 4, file.c_str()), 1);
    EXPECT_STREQ(buffer, "d");
    EXPECT_EQ(GetPrivateProfileString("A", nullptr, "d", buffer, 4, file.c_str()), 1);
    EXPECT_EQ(GetPrivateProfileString("A", "k", "d", buffer, 4, nullptr), 1);
    EXPECT_EQ(GetPrivateProfileString("A", "k", "d", buffer, 4, ""), 1);
}

struct NumberRow {
    std::string value; // "<absent>": no key
    int expected;      // with the default 32767
};

class ProfileNumber : public ::testing::TestWithParam<NumberRow> {};

TEST_P(ProfileNumber, ReadsTheDecimalPrefix)
{
    const NumberRow& row = GetParam();
    TempSettingsFile file(row.value == "<absent>" ? "[A]\n" : "[A]\nn=" + row.value + "\n");
    EXPECT_EQ(GetPrivateProfileInt("A", "n", 32767, file.c_str()), row.expected) << row.value;
}

// The default stands in only for an absent key; a value without leading digits, even an empty one,
// reads as 0. Parsing skips blanks, takes at most one sign and stops at the first byte that is not
// a digit, so "12abc" gives 12, while "--1" and "0x10" give 0. Numbers out of range stop at
// INT_MAX or INT_MIN and do not wrap.
INSTANTIATE_TEST_SUITE_P(Rows, ProfileNumber, ::testing::Values(
    NumberRow{"<absent>", 32767},
    NumberRow{"05", 5},
    NumberRow{"00", 0},
    NumberRow{"12", 12},
    NumberRow{"120", 120},
    NumberRow{"-1", -1},
    NumberRow{"-01", -1},
    NumberRow{"-32768", -32768},
    NumberRow{"+7", 7},
    NumberRow{"  42  ", 42},
    NumberRow{"12abc", 12},
    NumberRow{"1 2", 1},
    NumberRow{"abc", 0},
    NumberRow{"", 0},
    NumberRow{"-", 0},
    NumberRow{"--1", 0},
    NumberRow{"0x10", 0},
    NumberRow{"32767", 32767},
    NumberRow{"65535", 65535},
    NumberRow{"2147483647", INT_MAX},
    NumberRow{"2147483648", INT_MAX},
    NumberRow{"-2147483648", INT_MIN},
    NumberRow{"-2147483649", INT_MIN},
    NumberRow{"99999999999999999999999999999999", INT_MAX},
    NumberRow{"-99999999999999999999999999999999", INT_MIN}));

// Every number the system writes with "%02d" or "%d" reads back as itself.
TEST(ProfileNumberRoundTrip, WrittenNumbersReadBack)
{
    TempSettingsFile file;
    // Keeps the 9363 writes of the loop in memory, where each read sees the write before it.
    // Declared after the file object, the batch is destroyed first and so commits while that
    // object still exists.
    ProfileBatch batch(file.c_str());
    for (int value = -32768; value <= 32767; value += 7) {
        char text[16];
        // The step of 7 is odd, so even and odd values alternate and both formats are used: 6 is
        // written as "06" and -1 as "-1".
        std::snprintf(text, sizeof text, value % 2 == 0 ? "%02d" : "%d", value);
        ASSERT_TRUE(WritePrivateProfileString("A", "n", text, file.c_str()));
        ASSERT_EQ(GetPrivateProfileInt("A", "n", 0, file.c_str()), value) << text;
    }
}

} // namespace
