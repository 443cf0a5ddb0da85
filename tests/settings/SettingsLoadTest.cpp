// Loading the settings file: the sample file, every missing-key rule, bad
// entries, the last-called entry, and hostile values.
#include "SettingsFileFixture.h"

#include <functional>
#include <optional>

using namespace std::string_literals;

namespace {

// One case of the table below. The rows fill the fields by position, so a change in their order
// must be made in every row too.
struct LoadRow {
    const char* what;
    std::optional<std::string> file; // UTF-8, "\n" line ends; nothing: no file
    BOOL expected;
    // The exact texts in the order shown; an empty list means that no box may appear.
    std::vector<std::string> messages; // UTF-8
    // Runs after Load whether it succeeded or not, so a row can look at what a failed load leaves
    // behind. It may be null.
    std::function<void(CSettings&)> check;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of LoadRow.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const LoadRow& row, std::ostream* out)
{
    *out << row.what;
}

// A failing row expects just one of these: the first section that is bad ends the load. A file
// with only the modem section gives the send message and nothing about the phone book.
const char* const kBadModem = "モデム情報がへんだよぉ。";
const char* const kBadSend = "送信情報がへんだよぉ。";
const char* const kBadBook = "登録情報がへんだよぉ。";

// Removes the first match only, and line must include its "\n" or an empty line stays behind. A
// line that isn't in text makes erase throw, so a row can't silently test the unchanged file.
std::string Without(std::string text, const std::string& line)
{
    return text.erase(text.find(line), line.size());
}

// Changes the first match only, so from must carry enough context to hit the right key: "WAIT=03"
// picks the Docomo wait, because the Tokyo one is 02. Like Without, it works on its own copy and
// throws when there is no match.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    return text.replace(text.find(from), from.size(), to);
}

// The modem and send sections followed by a phone book section.
std::string WithBook(const std::string& book)
{
    return kModemSection + kSendSection + book;
}

// The count line and the number of entries written are independent, so they can contradict each
// other: Book("03", "01", 2) announces three entries and holds two. An empty count or lastCalled
// leaves that key out altogether.
std::string Book(const std::string& count, const std::string& lastCalled, int entries)
{
    std::string book = "[登録情報]\n";
    if (!count.empty())
        book += "登録数=" + count + "\n";
    if (!lastCalled.empty())
        book += "最終コール番号=" + lastCalled + "\n";
    for (int n = 1; n <= entries; ++n)
        book += EntryLines(n, std::string("名前") + std::to_string(n), std::to_string(n), "NTT DOCOMO");
    return book;
}

// Makes a check for the length of the list and the current index. The index is zero-based while
// the file counts from 1, so last-called 03 becomes 2, and both 00 and a missing key become -1.
// The values are captured by copy because the check runs long after this call has returned.
auto ListOf(std::size_t size, int current)
{
    return [=](CSettings& s) {
        std::size_t count = 0;
        for (PHONEENTRY* e = s.GetFirstEntry(); e != nullptr; e = e->lpNext)
            ++count;
        EXPECT_EQ(count, size);
        EXPECT_EQ(s.GetCurrentIndex(), current);
    };
}

class SettingsLoad : public ::testing::TestWithParam<LoadRow> {};

TEST_P(SettingsLoad, FollowsTheMissingKeyRules)
{
    const LoadRow& row = GetParam();
    TempSettingsFile file;
    // Tests whether the row has a file, not whether its text is empty, so an empty text still
    // writes a file.
    if (row.file)
        file.Write(S(*row.file));
    // The record only gets the path here; reading starts with Load, after the recorder is in place
    // to catch its boxes.
    SettingsOnFile on(file);
    MessageBoxRecorder boxes;
    EXPECT_EQ(on.settings->Load(), row.expected);
    EXPECT_EQ(StopMessages(boxes), row.messages);
    if (row.check)
        row.check(*on.settings);
    EXPECT_EQ(file.Exists(), row.file.has_value()) << "Load never creates the file";
}

// A count of 32767 acts like a missing one: no entries, no current index, no message. A count of
// 00 still reads the last-called number, so 03 gives index 2 on an empty list. A count above the
// real entries fails and empties the list, even of the entries that were good. Negative counts
// wrap to 16 bits, so -1 asks for 65535 entries.
INSTANTIATE_TEST_SUITE_P(Rows, SettingsLoad, ::testing::Values(
    LoadRow{"the sample file", kSampleFile, TRUE, {}, [](CSettings& s) {
        EXPECT_STREQ(s.m_modemInfo.szInitCommand, "ATZ");
        EXPECT_STREQ(s.m_modemInfo.szPort, "COM2");
        EXPECT_STREQ(s.m_modemInfo.szLineType, "TONE");
        EXPECT_STREQ(s.m_sendInfo.szDocomoEndCode, "##");
        EXPECT_STREQ(s.m_sendInfo.szTokyoEndCode, "#");
        EXPECT_EQ(s.m_sendInfo.nDocomoWait, 3);
        EXPECT_EQ(s.m_sendInfo.nTokyoWait, 2);
        PHONEENTRY* first = s.GetFirstEntry();
        // Inside a lambda an ASSERT leaves only the lambda, which is enough to avoid following a
        // null pointer; the test body then continues.
        ASSERT_NE(first, nullptr);
        // Names stay in Shift-JIS in the record, so the expected text goes through S first.
        EXPECT_EQ(first->szName, S("やまだ"));
        EXPECT_STREQ(first->szNumber, "0000000001");
        EXPECT_EQ(first->nCarrier, CARRIER_DOCOMO);
        ASSERT_NE(first->lpNext, nullptr);
        EXPECT_EQ(first->lpNext->szName, S("すずき"));
        EXPECT_STREQ(first->lpNext->szNumber, "0000000002");
        EXPECT_EQ(first->lpNext->nCarrier, CARRIER_TOKYO);
        EXPECT_EQ(first->lpNext->lpNext, nullptr);
        // The file says 01, which is index 0, the first entry.
        EXPECT_EQ(s.GetCurrentIndex(), 0);
        EXPECT_EQ(s.GetCurrentEntry(), first);
        EXPECT_EQ(s.GetWindowX(), 120);
        EXPECT_EQ(s.GetWindowY(), 80);
    }},
    LoadRow{"no file", std::nullopt, FALSE, {kBadModem}, nullptr},
    LoadRow{"an empty file", "", FALSE, {kBadModem}, nullptr},
    LoadRow{"only the modem section", kModemSection, FALSE, {kBadSend}, nullptr},
    LoadRow{"no line type", Without(kSampleFile, "回線タイプ=TONE\n"), FALSE, {kBadModem}, [](CSettings& s) {
        // The port is still loaded although the section is refused for its missing line type.
        EXPECT_STREQ(s.m_modemInfo.szPort, "COM2");
        // A missing text key reads as "ERROR". That is why a file that really holds ERROR as a
        // value is refused too, while "error" in lower case is accepted.
        EXPECT_STREQ(s.m_modemInfo.szLineType, "ERROR");
    }},
    LoadRow{"no Tokyo wait", Without(kSampleFile, "TOKYO TELE-MESSAGE WAIT=02\n"), FALSE, {kBadSend},
            [](CSettings& s) {
        EXPECT_STREQ(s.m_sendInfo.szDocomoEndCode, "##");
        EXPECT_STREQ(s.m_sendInfo.szTokyoEndCode, "#");
        EXPECT_EQ(s.m_sendInfo.nDocomoWait, 3);
        // The sample has two entries, but the phone book isn't loaded once the send section has
        // failed.
        EXPECT_EQ(s.GetFirstEntry(), nullptr);
    }},
    LoadRow{"init command holding ERROR", Replace(kSampleFile, "=ATZ", "=ERROR"), FALSE, {kBadModem}, nullptr},
    LoadRow{"init command holding error in lower case", Replace(kSampleFile, "=ATZ", "=error"), TRUE, {},
            [](CSettings& s) { EXPECT_STREQ(s.m_modemInfo.szInitCommand, "error"); }},
    LoadRow{"empty init command", Replace(kSampleFile, "=ATZ", "="), TRUE, {},
            [](CSettings& s) { EXPECT_STREQ(s.m_modemInfo.szInitCommand, ""); }},
    LoadRow{"Docomo wait of 32767", Replace(kSampleFile, "WAIT=03", "WAIT=32767"), FALSE, {kBadSend}, nullptr},
    LoadRow{"Docomo end code holding ERROR", Replace(kSampleFile, "コード=##", "コード=ERROR"), FALSE, {kBadSend},
            nullptr},
    LoadRow{"key names in other case", Replace(kSampleFile, "NTT DOCOMO WAIT", "ntt docomo wait"), TRUE, {},
            [](CSettings& s) { EXPECT_EQ(s.m_sendInfo.nDocomoWait, 3); }},
    LoadRow{"no phone book section", kModemSection + kSendSection + kPositionSection, TRUE, {}, ListOf(0, -1)},
    LoadRow{"no count, a last-called number", WithBook(Book("", "02", 2)), TRUE, {}, ListOf(0, -1)},
    LoadRow{"count 32767 counts as missing", WithBook(Book("32767", "02", 2)), TRUE, {}, ListOf(0, -1)},
    LoadRow{"count 00", WithBook(Book("00", "03", 2)), TRUE, {}, ListOf(0, 2)},
    LoadRow{"count 03 with two entries", WithBook(Book("03", "01", 2)), FALSE, {kBadBook}, ListOf(0, -1)},
    LoadRow{"count 65535 with two entries", WithBook(Book("65535", "01", 2)), FALSE, {kBadBook}, ListOf(0, -1)},
    LoadRow{"count -1 is 65535", WithBook(Book("-1", "01", 2)), FALSE, {kBadBook}, ListOf(0, -1)},
    LoadRow{"count far out of range", WithBook(Book("99999999999999999999", "01", 2)), FALSE, {kBadBook},
            ListOf(0, -1)},
    LoadRow{"count 00 and no last-called number", WithBook(Book("00", "", 0)), TRUE, {}, ListOf(0, -1)},
    LoadRow{"last-called absent", WithBook(Book("03", "", 3)), TRUE, {}, ListOf(3, -1)},
    LoadRow{"last-called 00", WithBook(Book("03", "00", 3)), TRUE, {}, ListOf(3, -1)},
    LoadRow{"last-called 03", WithBook(Book("03", "03", 3)), TRUE, {}, ListOf(3, 2)},
    LoadRow{"last-called 50 with three entries", WithBook(Book("03", "50", 3)), TRUE, {}, [](CSettings& s) {
        // The index isn't limited to the list: 50 becomes 49 with only three entries, and the load
        // still succeeds.
        ListOf(3, 49)(s);
        // Callers must expect null here even when the index isn't negative.
        EXPECT_EQ(s.GetCurrentEntry(), nullptr);
    }},
    LoadRow{"last-called -1", WithBook(Book("03", "-1", 3)), TRUE, {}, ListOf(3, -2)},
    LoadRow{"carrier in lower case", Replace(kSampleFile, "会社名01=NTT DOCOMO", "会社名01=ntt docomo"), FALSE,
            {kBadBook}, ListOf(0, -1)},
    LoadRow{"carrier of another name", Replace(kSampleFile, "会社名02=TOKYO TELE-MESSAGE", "会社名02=TOKYO"), FALSE,
            {kBadBook}, ListOf(0, -1)},
    LoadRow{"carrier with blanks around it", Replace(kSampleFile, "会社名02=TOKYO TELE-MESSAGE",
                                                     "会社名02 =  TOKYO TELE-MESSAGE  "),
            TRUE, {}, ListOf(2, 0)},
    LoadRow{"entry without a number", Without(kSampleFile, "登録番号02=0000000002\n"), FALSE, {kBadBook},
            ListOf(0, -1)},
    LoadRow{"entry name holding ERROR", Replace(kSampleFile, "=すずき", "=ERROR"), FALSE, {kBadBook}, ListOf(0, -1)},
    LoadRow{"an empty name is an entry", Replace(kSampleFile, "=すずき", "="), TRUE, {}, ListOf(2, 0)},
    LoadRow{"long texts are cut to their fields",
            Replace(Replace(kSampleFile, "=やまだ", std::string("=") + std::string(100, 'n')), "ポート=COM2", "ポート=COM2COM2COM2COM2"),
            TRUE, {}, [](CSettings& s) {
        // 100 characters are cut to 63, leaving room for the terminating NUL.
        EXPECT_EQ(std::string(s.GetFirstEntry()->szName), std::string(63, 'n'));
        // The value has 16 characters and 15 are kept, so the last "2" is lost.
        EXPECT_STREQ(s.m_modemInfo.szPort, "COM2COM2COM2COM");
    }},
    LoadRow{"no final line end", kSampleFile.substr(0, kSampleFile.size() - 1), TRUE, {},
            [](CSettings& s) { EXPECT_EQ(s.GetWindowY(), 80); }},
    LoadRow{"no position section", kModemSection + kSendSection + kPhoneBookSection, TRUE, {}, [](CSettings& s) {
        // A missing position is no error: both values fall back to 0 and no box appears.
        EXPECT_EQ(s.GetWindowX(), 0);
        EXPECT_EQ(s.GetWindowY(), 0);
    }},
    LoadRow{"negative position", Replace(Replace(kSampleFile, "X=120", "X=-32768"), "Y=80", "Y=-5"), TRUE, {},
            [](CSettings& s) {
        // The lowest 16-bit value keeps its sign, whereas the phone book count reads -1 as 65535.
        EXPECT_EQ(s.GetWindowX(), -32768);
        EXPECT_EQ(s.GetWindowY(), -5);
    }}));

// The entries read so far stay when memory runs out; only the memory
// message is shown.
TEST(SettingsLoadMemory, NoMemoryForTheSecondEntry)
{
    TempSettingsFile file(SjisFile(kSampleFile));
    SettingsOnFile on(file);
    MessageBoxRecorder boxes;
    // Static, so that the lambda below can count without a capture.
    static int allocations;
    // Set again on each run, because a static is initialised only once and the test may be
    // repeated in one process.
    allocations = 0;
    // The first call gives an entry and the second gives null, so memory runs out at the second of
    // the sample's two entries.
    auto previous = CSettings::SetEntryAllocator([]() -> PHONEENTRY* {
        return ++allocations > 1 ? nullptr : new PHONEENTRY;
    });
    BOOL loaded = on.settings->Load();
    // The allocator is shared by all records, so it is put back right after Load, before it can
    // affect other tests.
    CSettings::SetEntryAllocator(previous);
    EXPECT_EQ(loaded, FALSE);
    EXPECT_EQ(StopMessages(boxes), std::vector<std::string>{"メモリが足らないよ"});
    // The first entry survives, unlike in the rows with a bad entry, where the list ends up empty.
    EXPECT_EQ(on.Names(), std::vector<std::string>{S("やまだ")});
}

// A file with NUL bytes, broken Shift-JIS and a megabyte line still loads
// what it holds.
TEST(SettingsLoadHostile, BytesThatAreNotText)
{
    std::string bytes = SjisFile(kSampleFile);
    // The s suffix keeps the leading NUL; as a plain literal the text would end right there. The
    // junk and the 2 MiB line stand before the first section, so Load has to get past them to find
    // anything.
    bytes.insert(0, "\0\x81\xFF junk\r\n"s + std::string(2 * 1024 * 1024, 'z') + "\r\n");
    std::string name = S("登録名称02=すずき");
    // The length 8 is given explicitly so that the NUL and "tail" reach the file: three bytes, the
    // NUL and four letters.
    bytes.replace(bytes.find(name), name.size(), S("登録名称02=") + std::string("\x81\x81\xFF\0tail", 8));
    TempSettingsFile file(bytes);
    SettingsOnFile on(file);
    MessageBoxRecorder boxes;
    EXPECT_EQ(on.settings->Load(), TRUE);
    EXPECT_TRUE(boxes.Messages().empty());
    // The second name ends at the NUL, and the bytes before it are kept as they are, not replaced
    // or refused.
    EXPECT_EQ(on.Names(), (std::vector<std::string>{S("やまだ"), "\x81\x81\xFF"}));
}

} // namespace
