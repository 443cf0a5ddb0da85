// Writing the private profile format: where new keys and sections go, how a
// key keeps its line, removal, and that every other byte stays as it was.
#include "Profile.h"

#include "SjisLiteral.h"
#include "TempSettingsFile.h"
#include "WriteCounter.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace std::string_literals;

namespace {

// One call of WritePrivateProfileString. The writes of a row run in order on the same file, so a
// later one works on what an earlier one left there.
struct Write {
    std::string section;
    std::string key;
    std::optional<std::string> value; // nothing: remove the key
};

// Before and after are whole file contents, compared byte by byte. An empty string is a file of
// zero bytes, which is not the same as no file at all.
struct WriteRow {
    const char* what;
    std::optional<std::string> before; // nothing: no file
    std::vector<Write> writes;
    std::optional<std::string> after;  // nothing: still no file
    // Holds for the row as a whole: true expects as many replacements as there are writes (two for
    // "LF file: new keys and sections end with LF"), false expects none. A row therefore can't mix
    // writes that change the file with writes that don't.
    bool rewritten;                    // each write replaced the file
};

void PrintTo(const WriteRow& row, std::ostream* out)
{
    *out << row.what;
}

class ProfileWrite : public ::testing::TestWithParam<WriteRow> {};

TEST_P(ProfileWrite, ChangesOnlyWhatIsWritten)
{
    const WriteRow& row = GetParam();
    TempSettingsFile file;
    if (row.before)
        file.Write(*row.before);
    // Created after the starting content is in place, so that nothing of the set-up is counted.
    // Its constructor sets the shared count back to 0 for each row.
    WriteCounter counter;
    // A removal passes a null value. It has to succeed even if the key, the section or the whole
    // file is absent, since the result it asks for is already there.
    for (const Write& write : row.writes)
        EXPECT_TRUE(WritePrivateProfileString(write.section.c_str(), write.key.c_str(),
                                              write.value ? write.value->c_str() : nullptr, file.c_str()));
    // Compared apart from the content, so that a removal which leaves an empty file where there
    // was none is noticed.
    EXPECT_EQ(file.Exists(), row.after.has_value());
    if (row.after) {
        EXPECT_EQ(file.Read(), *row.after) << U(file.Read());
    }
    // A write that changes nothing must not replace the file at all; equal bytes alone would not
    // show that.
    EXPECT_EQ(counter.Writes(), row.rewritten ? static_cast<int>(row.writes.size()) : 0);
    // Nothing but the settings file may be left in its folder, such as a temporary file of the
    // replacement.
    EXPECT_EQ(file.OtherEntries(), "");

    // The last write of each key reads back; a removed key gives the
    // default.
    std::set<std::pair<std::string, std::string>> checked;
    // Going backwards meets the last write of a key first, and the set skips the earlier ones. In
    // "removed then added again" the value 3 is checked and the removal before it is passed over.
    // The set compares names byte by byte, so a row that writes one key twice must spell it the
    // same way both times.
    for (auto write = row.writes.rbegin(); write != row.writes.rend(); ++write) {
        if (!checked.insert({write->section, write->key}).second)
            continue;
        char buffer[256];
        GetPrivateProfileString(write->section.c_str(), write->key.c_str(), "<none>", buffer, sizeof buffer,
                                file.c_str());
        EXPECT_EQ(std::string(buffer), write->value.value_or("<none>"));
    }
}

// A file with everything the system does not use: comments, blank lines,
// lines before the first section, odd lines, NUL bytes and invalid
// Shift-JIS, LF and CR LF line ends. Only the line of "Port" may change.
const std::string kForeign =
    "; written by hand\n"
    "stray line before any section\r\n"
    "\n"
    "[Unknown]\n"
    "Keep = this \t \n"
    "no equals sign here\n"
    "nul\0byte=\x81\xFF\x82\n"
    "[Modem]\r\n"
    "  Port  =  COM1  \r\n"
    "Other=x\r\n"
    "\r\n"
    ";; trailing comment\r\n"
    "[Unknown]\n"
    "Keep=second copy\n"s;

// The text must contain from: otherwise find gives npos and replace throws std::out_of_range. Only
// the first occurrence changes, and text is a copy, so kForeign itself stays as it is for the
// other rows.
std::string ReplaceOnce(std::string text, const std::string& from, const std::string& to)
{
    return text.replace(text.find(from), from.size(), to);
}

// A new key goes after the last key line of the first section of that name, or right after the
// header if it has no keys. A new line ends like the line before it; if that one has no end, both
// take the file's first line end, so "[A]\r\nx=1\n[B]\ny=2" gains CR LF after y=2 and after z=3. A
// new or empty file gets CR LF. A lone CR at the end of the file is completed with LF, not
// followed by another line end. A value "a\rb" is replaced even by "a", because the bytes on the
// line differ.
INSTANTIATE_TEST_SUITE_P(Rows, ProfileWrite, ::testing::Values(
    WriteRow{"creates the file", std::nullopt, {{"A", "k", "v"}}, "[A]\r\nk=v\r\n", true},
    WriteRow{"creates an empty file's section", "", {{"A", "k", "v"}}, "[A]\r\nk=v\r\n", true},
    WriteRow{"keeps the line of a key", "[A]\nk = old \nj=1\n", {{"A", "k", "new"}}, "[A]\nk = new \nj=1\n", true},
    WriteRow{"matches names without case", "[Mo]\nPort=1\n", {{"mo", "PORT", "2"}}, "[Mo]\nPort=2\n", true},
    WriteRow{"new key after the section's last key", "[A]\nx=1\n\n; about B\n[B]\ny=2\n", {{"A", "z", "3"}},
             "[A]\nx=1\nz=3\n\n; about B\n[B]\ny=2\n", true},
    WriteRow{"new keys in order", "[A]\n[B]\n", {{"A", "1", "a"}, {"A", "2", "b"}, {"B", "3", "c"}},
             "[A]\n1=a\n2=b\n[B]\n3=c\n", true},
    WriteRow{"new section at the end", "[A]\nx=1\n; end\n", {{"B", "y", "2"}}, "[A]\nx=1\n; end\n[B]\ny=2\n", true},
    WriteRow{"no final line end: new key", "[A]\nx=1", {{"A", "y", "2"}}, "[A]\nx=1\ny=2\n", true},
    WriteRow{"no final line end: new section", "[A]\nx=1", {{"B", "y", "2"}}, "[A]\nx=1\n[B]\ny=2\n", true},
    WriteRow{"no final line end: changed key", "[A]\nx=1", {{"A", "x", "2"}}, "[A]\nx=2", true},
    WriteRow{"cut after the last CR", "[A]\r\nx=1\r", {{"A", "y", "2"}}, "[A]\r\nx=1\r\ny=2\r\n", true},
    WriteRow{"a changed line keeps CR CR LF", "[A]\r\nx=1\r\r\ny=2\r\n", {{"A", "x", "3"}},
             "[A]\r\nx=3\r\r\ny=2\r\n", true},
    WriteRow{"CRs cut at the end of the file", "[A]\r\nx=1\r\r", {{"A", "y", "2"}}, "[A]\r\nx=1\r\r\ny=2\r\n", true},
    WriteRow{"a value cut at a CR is written whole", "[A]\nx=a\rb\n", {{"A", "x", "a"}}, "[A]\nx=a\n", true},
    WriteRow{"LF file: new keys and sections end with LF", "[A]\nx=1\n", {{"A", "y", "2"}, {"B", "z", "3"}},
             "[A]\nx=1\ny=2\n[B]\nz=3\n", true},
    WriteRow{"mixed file: a new line ends like the one before it", "[A]\nx=1\n[B]\r\ny=2\r\n",
             {{"A", "k", "1"}, {"B", "k", "2"}}, "[A]\nx=1\nk=1\n[B]\r\ny=2\r\nk=2\r\n", true},
    WriteRow{"a last line without end takes the file's first line end", "[A]\r\nx=1\n[B]\ny=2",
             {{"B", "z", "3"}}, "[A]\r\nx=1\n[B]\ny=2\r\nz=3\r\n", true},
    WriteRow{"removes a key", "[A]\nx=1\ny=2\n", {{"A", "x", std::nullopt}}, "[A]\ny=2\n", true},
    WriteRow{"removes every line of the key", "[A]\nx=1\ny=2\nX=3\n[B]\nx=4\n", {{"A", "x", std::nullopt}},
             "[A]\ny=2\n[B]\nx=4\n", true},
    WriteRow{"removing an absent key writes nothing", "[A]\nx=1\n", {{"A", "y", std::nullopt}, {"C", "y", std::nullopt}},
             "[A]\nx=1\n", false},
    WriteRow{"removing from no file creates none", std::nullopt, {{"A", "y", std::nullopt}}, std::nullopt, false},
    WriteRow{"the same value writes nothing", "[A]\nx = 1\n", {{"A", "x", "1"}}, "[A]\nx = 1\n", false},
    WriteRow{"removed then added again", "[A]\nx=1\ny=2\n", {{"A", "x", std::nullopt}, {"A", "x", "3"}},
             "[A]\ny=2\nx=3\n", true},
    WriteRow{"empty value", "[A]\nx=1\n", {{"A", "x", ""}}, "[A]\nx=\n", true},
    WriteRow{"the first of two sections", "[A]\nx=1\n[A]\ny=2\n", {{"A", "y", "3"}}, "[A]\nx=1\ny=3\n[A]\ny=2\n", true},
    WriteRow{"Shift-JIS stored as bytes", S("[登録情報]\n"), {{S("登録情報"), S("登録名称01"), S("表示ソ")}},
             S("[登録情報]\n登録名称01=表示ソ\n"), true},
    WriteRow{"unknown content survives", kForeign, {{"modem", "port", "COM3"}},
             ReplaceOnce(kForeign, "  Port  =  COM1  ", "  Port  =  COM3  "), true},
    WriteRow{"unknown content survives a new key", kForeign, {{"Modem", "Speed", "9600"}},
             ReplaceOnce(kForeign, "Other=x\r\n", "Other=x\r\nSpeed=9600\r\n"), true}));

// Plain pointers instead of strings, so that a row can pass a null section or key.
struct RefusedRow {
    const char* what;
    const char* section;
    const char* key;
    const char* value;
};

void PrintTo(const RefusedRow& row, std::ostream* out)
{
    *out << row.what;
}

class ProfileRefused : public ::testing::TestWithParam<RefusedRow> {};

// A name or value that the format cannot hold would change the file's
// structure (an injected line, a cut name), so the write is refused.
TEST_P(ProfileRefused, LeavesTheFileAsItWas)
{
    const RefusedRow& row = GetParam();
    // The file already holds the key that the rows with a bad value name, so a value that was
    // stored in part would show in the comparison.
    TempSettingsFile file("[A]\nk=v\n");
    EXPECT_FALSE(WritePrivateProfileString(row.section, row.key, row.value, file.c_str()));
    EXPECT_EQ(file.Read(), "[A]\nk=v\n");
}

// Stored as given, "a\nb=c" would add a key b, "k=j" would read back as key k with the value
// "j=v", and "A]x" would end at its first bracket. A key of one space is empty once trimmed. In
// the Windows call a null key deletes the whole section; here it is refused and the section stays.
INSTANTIATE_TEST_SUITE_P(Rows, ProfileRefused, ::testing::Values(
    RefusedRow{"LF in a value", "A", "k", "a\nb=c"},
    RefusedRow{"CR in a value", "A", "k", "a\rb"},
    RefusedRow{"'=' in a key", "A", "k=j", "v"},
    RefusedRow{"line break in a key", "A", "k\n[B]", "v"},
    RefusedRow{"empty key", "A", " ", "v"},
    RefusedRow{"comment key", "A", ";k", "v"},
    RefusedRow{"']' in a section", "A]x", "k", "v"},
    RefusedRow{"line break in a section", "A\n", "k", "v"},
    RefusedRow{"empty section", "", "k", "v"},
    RefusedRow{"null section", nullptr, "k", "v"},
    RefusedRow{"null key", "A", nullptr, "v"}));

// A missing name is an error, whether null or empty, and not a request for some default file.
TEST(ProfileWriteFile, NoFileNameIsRefused)
{
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "v", nullptr));
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "v", ""));
}

// The writer creates a missing file but not a missing folder: the test's folder exists, the one
// below it does not.
TEST(ProfileWriteFile, AFolderThatDoesNotExistFails)
{
    TempSettingsFile folder;
    std::string path = folder.Directory() + "/missing/KOTOBEL2.INI";
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "v", path.c_str()));
}

// A section name with ']' as the trail byte of a double-byte character is
// stored whole.
TEST(ProfileWriteFile, DoubleByteBracketInASectionName)
{
    TempSettingsFile file;
    // The second byte, 0x5D, is also the ASCII code of ']'. A search byte by byte would refuse
    // this name, or end it after 0x83.
    std::string section = "\x83\x5D"; // ゾ
    EXPECT_TRUE(WritePrivateProfileString(section.c_str(), "k", "v", file.c_str()));
    // Makes the read below start from the stored bytes instead of from what the write left in
    // memory.
    FlushProfileCache();
    char buffer[8];
    GetPrivateProfileString(section.c_str(), "k", "", buffer, sizeof buffer, file.c_str());
    EXPECT_STREQ(buffer, "v");
}

} // namespace
