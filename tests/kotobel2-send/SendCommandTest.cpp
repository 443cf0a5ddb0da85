// kotobel2-send itself, run as a program against the virtual modem on a
// pseudo-terminal: the recipient, the message and its conversion, the exit
// codes, a busy port and the stop signals. A send is stopped once the modem
// has logged the dial, so each case takes about two seconds; the whole send
// at real speed is the end-to-end test's.
#include "CommandRun.h"

#include "PagerEncoder.h"
#include "PollUntil.h"
#include "PtyModem.h"
#include "Settings.h"
#include "SettingsSections.h"
#include "SjisLiteral.h"
#include "kotobel2_version.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// COM1 is a name from the program's own settings; the [Ports] section that WriteSettings appends
// maps it to the modem's pseudo-terminal. ATZ is the first line that the sends are expected to
// give the modem.
const std::string kModemCom1 = "[モデム情報]\n初期化コマンド=ATZ\nポート=COM1\n回線タイプ=TONE\n";

// The rows depend on these names: "すず" fits entry 3 alone, while "やま" fits entries 1 and 2 and is
// ambiguous. Entries 1 and 3 are NTT DOCOMO, 2 and 4 are TOKYO TELE-MESSAGE, and 登録数 must agree
// with the number of entries added here.
const std::string kPhoneBook = "[登録情報]\n登録数=04\n最終コール番号=01\n"
    + EntryLines(1, "やまだ たろう", "0201234567", "NTT DOCOMO")
    + EntryLines(2, "やまもと はなこ", "0301234567", "TOKYO TELE-MESSAGE")
    + EntryLines(3, "すずき", "0207654321", "NTT DOCOMO")
    + EntryLines(4, "ABC", "0311112222", "TOKYO TELE-MESSAGE");

// The code that the encoder gives for a half-width text (UTF-8), with the
// end codes of kSendSection.
std::string EncoderCode(const std::string& halfWidth, std::int16_t carrier)
{
    // The end codes must stay equal to those of kSendSection, which the program under test reads
    // from its file; otherwise the expected code differs from the dialled one.
    CSettings settings;
    std::strcpy(settings.GetSendInfo()->szDocomoEndCode, "##");
    std::strcpy(settings.GetSendInfo()->szTokyoEndCode, "#");
    std::string text = S(halfWidth);
    char szText[128] = {};
    // The copy brings no terminator; the zeroed buffer supplies it, so a converted text may have
    // at most 127 bytes.
    std::memcpy(szText, text.data(), text.size());
    char szCode[PAGER_CODE_SIZE] = {};
    CPagerEncoder encoder(&settings);
    // Any carrier other than CARRIER_TOKYO takes the NTT DOCOMO path.
    const std::int16_t accepted
        = carrier == CARRIER_TOKYO ? encoder.EncodeTokyo(szText, szCode) : encoder.EncodeDocomo(szText, szCode);
    EXPECT_EQ(accepted, 1) << halfWidth;
    return szCode;
}

// Reads in binary, so that line ends and Shift-JIS bytes come back unchanged. A file that cannot
// be opened gives an empty string; DialTest notices a missing file through its stat calls instead.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Gives each test its own modem and its own settings file. A test uses Run for a command that ends
// by itself, and a CommandRun with WithSettings for a send that it must watch and stop half-way.
class SendCommandTest : public testing::Test {
protected:
    // Static, because the constructor calls it while m_modem is still being built.
    static PtyModem::Options ModemOptions()
    {
        PtyModem::Options options;
        options.quiet = true;
        options.timeScale = 0.01;
        // COM2 gets a device path that does not exist. WriteSettings replaces the whole file and
        // therefore repeats the same mapping; change both together.
        options.extraPorts.push_back("COM2=/nonexistent/kotobel2-send-test");
        return options;
    }

    SendCommandTest() : m_modem(FAKEMODEM_PATH, ModemOptions()) {}

    // The start is checked here and not in the constructor because a failed ASSERT returns from a
    // void function. A fatal failure in SetUp keeps the test body from running against a dead
    // modem.
    void SetUp() override
    {
        ASSERT_TRUE(m_modem.Started());
        WriteSettings(kModemCom1 + kSendSection + kPhoneBook);
    }

    // The settings file: sections in UTF-8, and the [Ports] section of the
    // modem.
    void WriteSettings(const std::string& sections)
    {
        // Truncation makes each call replace the whole file, so a test can call this again to drop
        // or change a section. The stream closes on return, which puts the text in the file before
        // a command is started.
        std::ofstream ini(m_modem.IniPath(), std::ios::binary | std::ios::trunc);
        ini << SjisFile(sections) << "[Ports]\r\nCOM1=" << m_modem.LinkPath()
            << "\r\nCOM2=/nonexistent/kotobel2-send-test\r\n";
    }

    std::vector<std::string> WithSettings(std::vector<std::string> args) const
    {
        // The pair goes in front because a row may hold "--" or end with its message; placed after
        // "--", the option would be read as message text. The vector is a copy, so the caller's
        // row stays as it was.
        args.insert(args.begin(), {"--settings", m_modem.IniPath()});
        return args;
    }

    // Returns after the program has ended. A send that gets as far as the dial would hold the test
    // for its whole hang-up period, so those cases use SendUntilDialled.
    CommandResult Run(const std::vector<std::string>& args, const std::string& stdinText = {}) const
    {
        return RunCommand(KOTOBEL2_SEND_PATH, WithSettings(args), stdinText);
    }

    // Starts a send, waits for the dial in the modem's log, stops it with
    // the signal, and gives the exit code.
    int SendUntilDialled(CommandRun& run, int nSignal = SIGINT)
    {
        // An EXPECT and not an ASSERT: when no dial comes within 20 s, the program is still
        // signalled and waited for, and its exit code is still returned.
        EXPECT_TRUE(m_modem.WaitForEvent("DIAL", 1, 20s)) << run.Stderr();
        run.Signal(nSignal);
        return run.Wait();
    }

    // The command lines that the modem received.
    std::vector<std::string> Received(std::size_t count) const { return m_modem.WaitForLines(count, 10s); }

    // GoogleTest builds a new fixture object for each test, so the counts given to WaitForLines
    // and WaitForEvent start from nothing each time and run on over the several commands of one
    // test.
    PtyModem m_modem;
};

// An empty stdinText is for the rows that give the message as an argument. The test adds the
// carriage return to dial, since the progress line is compared with the same text without one.
struct DialRow {
    const char* what;
    std::vector<std::string> args;
    std::string stdinText;
    std::string dial; // the dial command without its carriage return
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the row
// type. Without it a failing row would be shown as raw bytes.
void PrintTo(const DialRow& row, std::ostream* os)
{
    *os << row.what;
}

class DialTest : public SendCommandTest, public testing::WithParamInterface<DialRow> {};

// Runs one send per row up to the dial, stops it, and then compares three things: what the modem
// received, the settings file, and the progress on standard error.
TEST_P(DialTest, DialsTheRecipientWithTheCodeOfTheMessage)
{
    const DialRow& row = GetParam();
    // The content and the modification time are both kept, because rewriting the file with equal
    // bytes would show in the time alone.
    const std::string before = ReadBytes(m_modem.IniPath());
    struct stat st{};
    ASSERT_EQ(stat(m_modem.IniPath().c_str(), &st), 0);
    CommandRun run(KOTOBEL2_SEND_PATH, WithSettings(row.args), row.stdinText);
    // 130 is 128 plus SIGINT's number 2.
    EXPECT_EQ(SendUntilDialled(run), 130) << run.Stderr();
    // The stop must still hang up, so the third line is ATH0Z although the send was cut short.
    EXPECT_EQ(Received(3), (std::vector<std::string>{"ATZ\r", row.dial + "\r", "ATH0Z\r"}));
    // Only read: the file is as it was, byte for byte and in time.
    EXPECT_EQ(ReadBytes(m_modem.IniPath()), before);
    struct stat after{};
    ASSERT_EQ(stat(m_modem.IniPath().c_str(), &after), 0);
    EXPECT_EQ(after.st_mtim.tv_sec, st.st_mtim.tv_sec);
    // The nanoseconds are compared too: a write within the same second would leave tv_sec equal.
    EXPECT_EQ(after.st_mtim.tv_nsec, st.st_mtim.tv_nsec);
    const std::string err = run.Stderr();
    EXPECT_NE(err.find(" initialised\n"), std::string::npos) << err;
    // substr(4) takes off "ATDT", so "ATDT0201234567,,," and its code are reported as
    // "0201234567,,," and the code.
    EXPECT_NE(err.find(" dialled " + row.dial.substr(4) + "\n"), std::string::npos) << err;
    EXPECT_NE(err.find(" stopped by SIGINT\n"), std::string::npos) << err;
}

// The NTT DOCOMO rows expect three commas between number and code, the Tokyo rows two. Each way of
// naming a recipient and each source of the message has a row. In the mail body the empty line
// between the two texts adds no second blank: the result is "A1 ﾗｰﾒﾝ".
INSTANTIATE_TEST_SUITE_P(
    Rows, DialTest,
    testing::Values(
        DialRow{"ByName", {"--to", "やまだ たろう", "ｶﾞﾝﾊﾞﾚ"}, "",
                "ATDT0201234567,,," + EncoderCode("ｶﾞﾝﾊﾞﾚ", CARRIER_DOCOMO)},
        DialRow{"ByUniquePrefix", {"--to", "すず", "OK 5"}, "", "ATDT0207654321,,," + EncoderCode("OK 5", CARRIER_DOCOMO)},
        DialRow{"ByEntryNumber", {"--to", "2", "ｶﾞﾝﾊﾞﾚ"}, "", "ATDT0301234567,," + EncoderCode("ｶﾞﾝﾊﾞﾚ", CARRIER_TOKYO)},
        DialRow{"ByNumberWithCarrier", {"--to-number", "0309998888", "--carrier", "tokyo", "--", "ﾊﾟﾋﾟﾌﾟ"}, "",
                "ATDT0309998888,," + EncoderCode("ﾊﾟﾋﾟﾌﾟ", CARRIER_TOKYO)},
        // A mail body: its lines joined by a blank, the full-width text made
        // half-width.
        DialRow{"FromStandardInput", {"--to", "ABC"}, "Ａ１\r\n\r\nラーメン\r\n", "ATDT0311112222,,"
                + EncoderCode("A1 ﾗｰﾒﾝ", CARRIER_TOKYO)},
        DialRow{"FromStandardInputByHyphen", {"--to", "3", "-"}, "がんばれ\n", "ATDT0207654321,,,"
                + EncoderCode("ｶﾞﾝﾊﾞﾚ", CARRIER_DOCOMO)}));

struct CodeRow {
    const char* what;
    std::vector<std::string> args;
    std::string code; // standard output
};

void PrintTo(const CodeRow& row, std::ostream* os)
{
    *os << row.what;
}

class CodeOnlyTest : public SendCommandTest, public testing::WithParamInterface<CodeRow> {};

// The expected code comes from running the encoder directly on the half-width text, so a row fails
// when the program's conversion gives any text with another code.
TEST_P(CodeOnlyTest, PrintsTheCodeOfTheHalfWidthTextAndSendsNothing)
{
    std::vector<std::string> args = GetParam().args;
    // Added at the end, after the message. A row here must therefore not use "--", or this option
    // would become a second message.
    args.push_back("--code-only");
    const CommandResult result = Run(args);
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out, GetParam().code + "\n");
    EXPECT_EQ(result.err, "");
    // Nothing can prove that a line will never come; 200 ms of silence after the program has ended
    // is taken as enough.
    EXPECT_TRUE(m_modem.WaitForLines(1, 200ms).empty());
}

// A voiced full-width kana becomes two half-width characters, ガ to ｶﾞ, and "ok 5" is raised to "OK
// 5". With --exact the text is already half-width and must pass unconverted; the full-width
// counterpart is refused in ExitCodeTest.
INSTANTIATE_TEST_SUITE_P(
    Rows, CodeOnlyTest,
    testing::Values(CodeRow{"FullWidthKatakana", {"--to", "1", "ガンバレ"}, EncoderCode("ｶﾞﾝﾊﾞﾚ", CARRIER_DOCOMO)},
                    CodeRow{"Hiragana", {"--to", "1", "がんばれ"}, EncoderCode("ｶﾞﾝﾊﾞﾚ", CARRIER_DOCOMO)},
                    CodeRow{"HiraganaWithSemiVoicedMarks", {"--to", "2", "ぱぴぷ"}, EncoderCode("ﾊﾟﾋﾟﾌﾟ", CARRIER_TOKYO)},
                    CodeRow{"FullWidthLettersDigitsAndTheLongVowel", {"--to", "ABC", "Ａ１　ラーメン"},
                            EncoderCode("A1 ﾗｰﾒﾝ", CARRIER_TOKYO)},
                    CodeRow{"ExactHalfWidth", {"--exact", "--to", "1", "ｶﾞﾝﾊﾞﾚ"}, EncoderCode("ｶﾞﾝﾊﾞﾚ", CARRIER_DOCOMO)},
                    CodeRow{"OptionsAfterTheMessage", {"--to", "1", "ok 5", "--quiet"}, EncoderCode("OK 5", CARRIER_DOCOMO)}));

// The program may print more than err: the test looks for it followed by a newline, so it must
// reach the end of its line.
struct ExitRow {
    const char* what;
    std::vector<std::string> args;
    int code;
    std::string err; // a line of standard error, without the newline
};

void PrintTo(const ExitRow& row, std::ostream* os)
{
    *os << row.what;
}

class ExitCodeTest : public SendCommandTest, public testing::WithParamInterface<ExitRow> {};

// Each of these cases must be refused before the port is used, which is why the modem's log is
// checked as well as the exit code.
TEST_P(ExitCodeTest, EndsWithItsCodeAndMessageWithoutTouchingTheModem)
{
    const CommandResult result = Run(GetParam().args);
    EXPECT_EQ(result.code, GetParam().code) << result.err;
    EXPECT_NE(result.err.find(GetParam().err + "\n"), std::string::npos) << result.err;
    // Standard output stays empty on failure, so a script that captures it never takes an error
    // text for a code.
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(m_modem.WaitForLines(1, 100ms).empty());
}

// The rows run by exit code: 1 when the text cannot be encoded, 2 for a wrong command line, 4 when
// the phone book gives no single recipient. Positions count characters from 1 and not bytes: in
// "ok漢字" the 漢 is character 3. Thirteen digits are 13 units, one over NTT DOCOMO's limit of 12.
INSTANTIATE_TEST_SUITE_P(
    Rows, ExitCodeTest,
    testing::Values(
        // The encoder's message, then which character and where, or the
        // carrier's limit and the units that the text needs.
        ExitRow{"KanjiRejectedByTheEncoder", {"--to", "1", "ok漢字"}, 1,
                "kotobel2-send: 全角文字は入力できません。半角文字で再入力してください。 the character \"漢\" "
                "(character 3 of the text) is full-width; NTT DOCOMO takes half-width characters only"},
        ExitRow{"ExactFullWidthRejectedByTheEncoder", {"--exact", "--to", "1", "ガンバレ"}, 1,
                "kotobel2-send: 全角文字は入力できません。半角文字で再入力してください。 the character \"ガ\" "
                "(character 1 of the text) is full-width; NTT DOCOMO takes half-width characters only"},
        ExitRow{"BadCharacter", {"--to", "1", "ｱ~"}, 1,
                "kotobel2-send: へんな字いれちゃ、やぁだぁっ。 the character \"~\" (character 2 of the text) is not "
                "in NTT DOCOMO's code table"},
        // "!" is in Tokyo Telemessage's table only.
        ExitRow{"BadCharacterForDocomoOnly", {"--to", "1", "12!"}, 1,
                "kotobel2-send: へんな字いれちゃ、やぁだぁっ。 the character \"!\" (character 3 of the text) is not "
                "in NTT DOCOMO's code table"},
        ExitRow{"NoShiftJisForm", {"--to", "1", "ｱ😀"}, 1,
                "kotobel2-send: the character \"😀\" (U+1F600) has no Shift-JIS form"},
        ExitRow{"TooLongForTheEncoder", {"--to", "1", std::string(13, '1')}, 1,
                "kotobel2-send: 文字数オーバーだよ。 NTT DOCOMO takes at most 12 units, and this text needs 13 (a "
                "digit, '-', '(', ')' or a blank takes 1 unit before the first letter or kana; a letter, a kana and "
                "everything after one take 2)"},
        // 2 digits, the switch, 10 letters and kana (a sound mark is one of
        // them): 2 + 2 + 20.
        ExitRow{"TooLongForTokyo", {"--to", "2", "12ｶﾞﾝﾊﾞﾚABCD"}, 1,
                "kotobel2-send: 文字数オーバーだよ。 Tokyo Telemessage takes at most 20 units, and this text needs 24 "
                "(a digit or '-' takes 1 unit before the first letter or kana; the switch to letters and kana "
                "(*2*2) takes 2; a letter, a kana and everything after one take 2)"},
        ExitRow{"UnknownOption", {"--to", "1", "--bogus", "A"}, 2, "kotobel2-send: unknown option '--bogus'"},
        ExitRow{"NoRecipient", {"A"}, 2,
                "kotobel2-send: no recipient: give --to RECIPIENT or --to-number NUMBER --carrier CARRIER"},
        ExitRow{"NumberWithoutCarrier", {"--to-number", "0301234567", "A"}, 2,
                "kotobel2-send: --to-number needs --carrier docomo or --carrier tokyo"},
        ExitRow{"UnknownCarrier", {"--to-number", "0301234567", "--carrier", "au", "A"}, 2,
                "kotobel2-send: --carrier takes docomo or tokyo, not 'au'"},
        // A number goes into the dial command: nothing but dial digits.
        ExitRow{"NumberWithACommand", {"--to-number", "03;H0", "--carrier", "docomo", "A"}, 2,
                "kotobel2-send: --to-number takes 1 to 31 digits, '*' or '#', not '03;H0'"},
        ExitRow{"TwoMessages", {"--to", "1", "A", "B"}, 2,
                "kotobel2-send: more than one MESSAGE (quote a message that holds blanks)"},
        ExitRow{"EmptyMessage", {"--to", "1", ""}, 2, "kotobel2-send: the message is empty"},
        ExitRow{"BadWaitPort", {"--wait-port", "-1", "--to", "1", "A"}, 2,
                "kotobel2-send: --wait-port takes whole seconds from 0 to 86400, not '-1'"},
        ExitRow{"NoSuchRecipient", {"--to", "たなか", "A"}, 4,
                "kotobel2-send: no recipient \"たなか\" in the phone book (--list shows it)"},
        ExitRow{"AmbiguousPrefix", {"--to", "やま", "A"}, 4,
                "kotobel2-send: \"やま\" matches 2 recipients: 1 やまだ たろう; 2 やまもと はなこ. Give more of the "
                "name or the entry number."},
        ExitRow{"NoSuchEntryNumber", {"--to", "5", "A"}, 4,
                "kotobel2-send: no entry number 5 in the phone book (it has 4)"}));

// A group of [Groups]: every member's carrier must take the text before
// the first dial, then each member is sent to in turn, the next after the
// hang-up of the one before. A name of the book comes before a group.
TEST_F(SendCommandTest, AGroupIsSentToEachMemberInTurn)
{
    // The group 夜勤 has one member of each carrier, so their codes and dials can be told apart. The
    // second group bears the name of entry 3 on purpose, to show which of the two wins.
    WriteSettings(kModemCom1 + kSendSection + kPhoneBook + "[Groups]\n夜勤=すずき, ABC\nすずき=ABC\n");
    const CommandResult codes = Run({"--to", "夜勤", "--code-only", "12"});
    EXPECT_EQ(codes.code, 0) << codes.err;
    // One line for each member, in the order of the group's list and not sorted.
    EXPECT_EQ(codes.out, EncoderCode("12", CARRIER_DOCOMO) + "\n" + EncoderCode("12", CARRIER_TOKYO) + "\n");
    const CommandResult byName = Run({"--to", "すずき", "--code-only", "12"});
    // Had the group すずき won, this would be ABC's code for Tokyo Telemessage.
    EXPECT_EQ(byName.out, EncoderCode("12", CARRIER_DOCOMO) + "\n");
    // "!" is in Tokyo Telemessage's table only: すずき's NTT DOCOMO refuses
    // it, and ABC gets nothing either.
    const CommandResult refused = Run({"--to", "夜勤", "12!"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("is not in NTT DOCOMO's code table (for すずき of the group 夜勤)\n"), std::string::npos)
        << refused.err;
    // ABC's carrier would take "12!", so silence here shows that the check of the whole group
    // comes before the first dial.
    EXPECT_TRUE(m_modem.WaitForLines(1, 100ms).empty());

    CommandRun run(KOTOBEL2_SEND_PATH, WithSettings({"--to", "夜勤", "12"}));
    // The first member's send holds the line for its whole period.
    EXPECT_TRUE(m_modem.WaitForEvent("DIAL", 2, 90s)) << run.Stderr();
    // Sent during the second member's call, so the signal ends the run there.
    run.Signal(SIGINT);
    EXPECT_EQ(run.Wait(), 130) << run.Stderr();
    // Three lines for each member: initialise, dial, hang up. The first ATH0Z is the normal end of
    // a full send, the last one comes from the signal.
    EXPECT_EQ(Received(6), (std::vector<std::string>{"ATZ\r", "ATDT0207654321,,," + EncoderCode("12", CARRIER_DOCOMO)
                                                         + "\r", "ATH0Z\r", "ATZ\r",
                                                     "ATDT0311112222,," + EncoderCode("12", CARRIER_TOKYO) + "\r",
                                                     "ATH0Z\r"}));
    EXPECT_NE(run.Stderr().find("to ABC (2 of 2)"), std::string::npos) << run.Stderr();
}

// Four kinds of unusable settings, one after the other: no file, no send section, a wrong
// initialisation command and a wrong port name.
TEST_F(SendCommandTest, SettingsMissingOrUnusableEndWithThree)
{
    // Calls RunCommand directly, because Run would put the fixture's own --settings in front.
    const CommandResult missing
        = RunCommand(KOTOBEL2_SEND_PATH, {"--settings", m_modem.Folder() + "/none.ini", "--to", "1", "A"});
    EXPECT_EQ(missing.code, 3);
    EXPECT_EQ(missing.err, "kotobel2-send: cannot read the settings file " + m_modem.Folder()
                               + "/none.ini: No such file or directory\n");

    // The same file without kSendSection; the modem and the phone book are still good, so the
    // message can only be about the send section.
    WriteSettings(kModemCom1 + kPhoneBook);
    const CommandResult noSendSection = Run({"--to", "1", "A"});
    EXPECT_EQ(noSendSection.code, 3);
    EXPECT_EQ(noSendSection.err, "kotobel2-send: 送信情報がへんだよぉ。\n");

    // The lower-case "atz" is refused: the check for the leading "AT" is case-sensitive.
    WriteSettings("[モデム情報]\n初期化コマンド=atz\nポート=COM1\n回線タイプ=TONE\n" + kSendSection + kPhoneBook);
    const CommandResult badInit = Run({"--to", "1", "A"});
    EXPECT_EQ(badInit.code, 3);
    EXPECT_EQ(badInit.err, "kotobel2-send: 初期化コマンドの記述がまちがってるよ。 先頭に“AT”ってつけてね(PI-0001-E)。\n");

    // COM5 is just outside the range COM1 to COM4 that the message names, so it is refused by
    // name, before any device is looked for.
    WriteSettings("[モデム情報]\n初期化コマンド=ATZ\nポート=COM5\n回線タイプ=TONE\n" + kSendSection + kPhoneBook);
    const CommandResult badPort = Run({"--quiet", "--to", "1", "A"});
    EXPECT_EQ(badPort.code, 3);
    EXPECT_EQ(badPort.err, "kotobel2-send: ポート番号がまちがってるよ。 “COM1”～“COM4”にしてね(PI-0002-E)。\n");
    // One look is enough for the runs above, since the modem's log covers the whole test.
    EXPECT_TRUE(m_modem.WaitForLines(1, 100ms).empty());
}

// COM2 passes the check of the port's name and fails when its device is opened, hence 5 and not
// the 3 of a wrong setting.
TEST_F(SendCommandTest, APortWithoutDeviceEndsWithFive)
{
    WriteSettings("[モデム情報]\n初期化コマンド=ATZ\nポート=COM2\n回線タイプ=TONE\n" + kSendSection + kPhoneBook);
    // --quiet leaves the error as the sole output, so the whole of standard error can be compared.
    const CommandResult result = Run({"--quiet", "--to", "1", "A"});
    EXPECT_EQ(result.code, 5);
    EXPECT_EQ(result.err, "kotobel2-send: モデムの初期化ができなかったよ(PI-0004-E)。 "
                          "「デバイス識別子が無効か、サポートされていません。」\n");
}

TEST_F(SendCommandTest, ABusyPortIsRefusedAtOnceWithFive)
{
    PortHolder holder(m_modem.LinkPath());
    // Without this check a holder that failed to take the port would make the test fail for a
    // misleading reason.
    ASSERT_TRUE(holder.Holding());
    const auto start = std::chrono::steady_clock::now();
    const CommandResult result = Run({"--quiet", "--to", "1", "A"});
    // A wide bound for slow machines; it shows that the program gives up by itself without
    // --wait-port.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
    EXPECT_EQ(result.code, 5);
    EXPECT_EQ(result.err, "kotobel2-send: モデムの初期化ができなかったよ(PI-0004-E)。 "
                          "「デバイスはすでにオープンされています。」\n");
}

TEST_F(SendCommandTest, ABusyPortIsWaitedForWithWaitPort)
{
    // Held by pointer so that the port can be given back in the middle of the test.
    auto holder = std::make_unique<PortHolder>(m_modem.LinkPath());
    ASSERT_TRUE(holder->Holding());
    // The 60 s must outlast the steps before the release: up to 20 s for the message and 1.5 s of
    // silence.
    CommandRun run(KOTOBEL2_SEND_PATH, WithSettings({"--wait-port", "60", "--to", "1", "A"}));
    // The message proves that the program has met the busy port. Checking for silence earlier
    // could pass merely because it had not started yet.
    EXPECT_TRUE(PollUntil(20s, [&] { return run.Stderr().find("the port is busy; waiting for it") != std::string::npos; }))
        << run.Stderr();
    EXPECT_TRUE(m_modem.WaitForLines(1, 1500ms).empty());
    // Silence alone could also mean that the program had given up, so it must still be running
    // before the port is released.
    EXPECT_TRUE(run.Running());
    holder.reset();
    EXPECT_EQ(SendUntilDialled(run), 130) << run.Stderr();
    const std::string dial = "ATDT0201234567,,," + EncoderCode("A", CARRIER_DOCOMO) + "\r";
    EXPECT_EQ(Received(3), (std::vector<std::string>{"ATZ\r", dial, "ATH0Z\r"}));
    // The wait must not report the busy port as the failure that it is without --wait-port.
    EXPECT_EQ(run.Stderr().find("PI-0004-E"), std::string::npos) << run.Stderr();
}

// A user outside the port's group (a monitoring system's user) gets its
// own exit code and a line that names the device, the system's error and
// the group, not the reason that speaks of a lock; the modem is never
// touched. The port is a pseudo-terminal of root's with mode 0600, and
// kotobel2-send runs as nobody.
TEST_F(SendCommandTest, APortThisUserMayNotOpenIsNamedWithTheSystemsError)
{
    // Root is needed to give the device to root and to start the program under another user.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to run kotobel2-send as another user";
    // O_NOCTTY keeps the new terminal from becoming the test's controlling terminal. The master
    // stays open until the command has ended, because the device path goes away with it.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    // Copied at once, since ptsname returns a buffer that a later call may overwrite.
    const std::string device = ptsname(master);
    // Owner and mode are set after grantpt, which sets them itself. The expected "root:root 0600"
    // depends on these two calls.
    ASSERT_EQ(chown(device.c_str(), 0, 0), 0);
    ASSERT_EQ(chmod(device.c_str(), 0600), 0);

    // A settings file that the user nobody may read.
    std::string folder = m_modem.Folder() + "/shared";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    // The user nobody needs search permission on each folder of the path; without it the run would
    // fail on the settings file and never reach the port.
    ASSERT_EQ(chmod(m_modem.Folder().c_str(), 0755), 0);
    const std::string ini = folder + "/KOTOBEL2.INI";
    {
        // The inner block closes the stream, so the file is complete before the command reads it.
        std::ofstream out(ini, std::ios::binary);
        out << SjisFile(kModemCom1 + kSendSection + kPhoneBook) << "[Ports]\r\nCOM1=" << device << "\r\n";
    }
    ASSERT_EQ(chmod(ini.c_str(), 0644), 0);

    // setpriv drops to user and group 65534, and --clear-groups also removes root's supplementary
    // groups, which could otherwise open the device. Its "--" leaves the options that follow to
    // kotobel2-send.
    const CommandResult result = RunCommand(
        "/usr/bin/setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", "--", KOTOBEL2_SEND_PATH,
                             "--settings", ini, "--to", "1", "A"});
    close(master);
    // 9 sets a missing permission apart from the 5 of a port that is absent or busy.
    EXPECT_EQ(result.code, 9) << result.err;
    EXPECT_NE(result.err.find("kotobel2-send: cannot open the port COM1 (" + device + "): Permission denied; the "
                              "device is root:root 0600"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("dialout"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("ほかのデバイスがロックしています"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("initialised"), std::string::npos) << result.err;
}

// The modem goes away between ATZ and the dial, so the failure is one of sending (PD-0001-E, code
// 6) and not of initialisation (PI-0004-E, code 5).
TEST_F(SendCommandTest, AModemThatVanishesAfterTheInitialisationEndsWithSix)
{
    CommandRun run(KOTOBEL2_SEND_PATH, WithSettings({"--to", "1", "A"}));
    // Waiting for ATZ puts the stop after the initialisation; stopping earlier would test the
    // opening of the port instead.
    EXPECT_EQ(m_modem.WaitForLines(1, 20s), (std::vector<std::string>{"ATZ\r"}));
    m_modem.Stop();
    EXPECT_EQ(run.Wait(), 6) << run.Stderr();
    EXPECT_NE(run.Stderr().find("kotobel2-send: モデムから送信ができなかったよ(PD-0001-E)。\n"), std::string::npos)
        << run.Stderr();
}

// The signal falls in the pause between ATZ and the dial, which is why this test waits for the
// first line and not for the DIAL event.
TEST_F(SendCommandTest, SigintBeforeTheDialHangsUpAndEndsWith130)
{
    CommandRun run(KOTOBEL2_SEND_PATH, WithSettings({"--to", "1", "A"}));
    EXPECT_EQ(m_modem.WaitForLines(1, 20s), (std::vector<std::string>{"ATZ\r"}));
    run.Signal(SIGINT);
    EXPECT_EQ(run.Wait(), 130) << run.Stderr();
    // The line is hung up even though nothing was dialled, and no dial command may stand between
    // the two lines.
    EXPECT_EQ(Received(2), (std::vector<std::string>{"ATZ\r", "ATH0Z\r"}));
    EXPECT_FALSE(m_modem.WaitForEvent("DIAL", 1, 500ms));
    EXPECT_NE(run.Stderr().find("hung up before the dial\n"), std::string::npos) << run.Stderr();
}

// The code is 128 plus the signal's number: SIGINT 2 gives 130, SIGTERM 15 gives 143, SIGHUP 1
// gives 129.
struct SignalRow {
    int nSignal;
    int code;
    const char* name;
};

class SignalAfterDialTest : public SendCommandTest, public testing::WithParamInterface<SignalRow> {};

// The three signals must take the same way out, with the hang-up as the modem's last line; they
// differ in the exit code and in the name that is reported.
TEST_P(SignalAfterDialTest, HangsUpAndEndsWith128PlusTheSignal)
{
    CommandRun run(KOTOBEL2_SEND_PATH, WithSettings({"--to", "1", "A"}));
    EXPECT_EQ(SendUntilDialled(run, GetParam().nSignal), GetParam().code) << run.Stderr();
    const std::vector<std::string> lines = Received(3);
    ASSERT_FALSE(lines.empty());
    // The log ends with the hang-up.
    const std::string dial = "ATDT0201234567,,," + EncoderCode("A", CARRIER_DOCOMO) + "\r";
    EXPECT_EQ(lines, (std::vector<std::string>{"ATZ\r", dial, "ATH0Z\r"}));
    EXPECT_NE(run.Stderr().find(std::string("stopped by ") + GetParam().name + "\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Rows, SignalAfterDialTest,
                         testing::Values(SignalRow{SIGINT, 130, "SIGINT"}, SignalRow{SIGTERM, 143, "SIGTERM"},
                                         SignalRow{SIGHUP, 129, "SIGHUP"}));

TEST_F(SendCommandTest, OnATerminalTheCountdownIsRewrittenInPlace)
{
    // Standard error is a terminal here, which is what turns the countdown on; the other tests
    // leave it at the default.
    CommandRun run(KOTOBEL2_SEND_PATH, WithSettings({"--to", "1", "A"}), "", {}, ErrorOutput::Terminal);
    EXPECT_TRUE(m_modem.WaitForEvent("DIAL", 1, 20s));
    // Waits for the second value, so that one rewrite from 33 to 32 has certainly been printed
    // before the stop.
    EXPECT_TRUE(PollUntil(10s, [&] { return run.Stderr().find("hanging up in 32 s") != std::string::npos; }))
        << run.Stderr();
    run.Signal(SIGINT);
    EXPECT_EQ(run.Wait(), 130);
    const std::string err = run.Stderr();
    // Wait 3: 33 s from the dial, counted down on one line, which is
    // cleared before the next line.
    EXPECT_NE(err.find("\rkotobel2-send: hanging up in 33 s\033[K\rkotobel2-send: hanging up in 32 s\033[K"),
              std::string::npos)
        << err;
    // The carriage return goes back to the start of the line and ESC[K clears it to the end;
    // without them the next message would be written over the remains of the countdown.
    EXPECT_NE(err.find(" s\033[K\r\033[Kkotobel2-send: "), std::string::npos) << err;
    EXPECT_NE(err.find(" hung up after "), std::string::npos) << err;
}

// Standard error is not a terminal here. The send goes as far as the dial because the countdown
// runs from there; stopping earlier would prove nothing.
TEST_F(SendCommandTest, WithoutATerminalThereIsNoCountdown)
{
    CommandRun run(KOTOBEL2_SEND_PATH, WithSettings({"--to", "1", "A"}));
    EXPECT_EQ(SendUntilDialled(run), 130);
    EXPECT_EQ(run.Stderr().find("hanging up in"), std::string::npos) << run.Stderr();
}

TEST_F(SendCommandTest, QuietPrintsNoProgress)
{
    CommandRun run(KOTOBEL2_SEND_PATH, WithSettings({"--quiet", "--to", "1", "A"}));
    EXPECT_EQ(SendUntilDialled(run), 130);
    // Even the line about the signal is left out, so the exit code is the one sign of the stop.
    EXPECT_EQ(run.Stderr(), "");
}

TEST_F(SendCommandTest, ListPrintsTheBookAsAnAlignedTable)
{
    const CommandResult result = Run({"--list"});
    EXPECT_EQ(result.code, 0) << result.err;
    // Padding goes by screen columns, with a full-width character as two. やまもと はなこ takes 7 × 2 + 1
    // = 15 and sets the width; やまだ たろう takes 13 and so gets two more blanks, four in place of two.
    EXPECT_EQ(result.out, "NO  NAME             NUMBER      CARRIER\n"
                          " 1  やまだ たろう    0201234567  docomo\n"
                          " 2  やまもと はなこ  0301234567  tokyo\n"
                          " 3  すずき           0207654321  docomo\n"
                          " 4  ABC              0311112222  tokyo\n");
}

TEST_F(SendCommandTest, HelpSaysWhichSettingsFileItWouldRead)
{
    // A per-user data folder of the test's own, so that the result does not depend on the files of
    // whoever runs it.
    const std::string xdg = m_modem.Folder() + "/xdg";
    std::filesystem::create_directories(xdg + "/kotobel2");
    std::filesystem::copy_file(m_modem.IniPath(), xdg + "/kotobel2/KOTOBEL2.INI");
    // Calls RunCommand without --settings, since the search for the default file is what is
    // tested.
    const CommandResult help = RunCommand(KOTOBEL2_SEND_PATH, {"--help"}, "", {"XDG_DATA_HOME=" + xdg});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("\nSettings file: " + xdg + "/kotobel2/KOTOBEL2.INI\n"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("Exit codes: 0 sent;"), std::string::npos);

    // Without one, the file beside the program, which is not there.
    const CommandResult none = RunCommand(KOTOBEL2_SEND_PATH, {"--help"}, "",
                                          {"XDG_DATA_HOME=" + m_modem.Folder() + "/empty", "HOME=/nonexistent"});
    // The comparison stops after "and", because the path that follows depends on where the program
    // was built.
    EXPECT_NE(none.out.find("Settings file: none found (looked for " + m_modem.Folder()
                            + "/empty/kotobel2/KOTOBEL2.INI and "),
              std::string::npos)
        << none.out;

    // The per-user file is the one a send reads.
    const CommandResult list = RunCommand(KOTOBEL2_SEND_PATH, {"--list"}, "", {"XDG_DATA_HOME=" + xdg});
    // The file was copied from the fixture's settings, so the list must show the fixture's phone
    // book.
    EXPECT_EQ(list.code, 0) << list.err;
    EXPECT_NE(list.out.find("やまもと はなこ"), std::string::npos);
}

// Under env -i (some cron and mail set-ups) there is no HOME: the per-user
// file is looked for in the home folder of the password database.
TEST_F(SendCommandTest, WithoutHomeThePerUserFileIsInTheHomeFolderOfThePasswordDatabase)
{
    const struct passwd* user = getpwuid(getuid());
    // Without an absolute home folder there is no expected path to compare with.
    if (!user || !user->pw_dir || user->pw_dir[0] != '/')
        GTEST_SKIP() << "this user has no home folder in the password database";
    const std::string perUser = std::string(user->pw_dir) + "/.local/share/kotobel2/KOTOBEL2.INI";
    const std::filesystem::path beside = std::filesystem::path(KOTOBEL2_SEND_PATH).parent_path() / "KOTOBEL2.INI";
    // With no per-user file, an existing file beside the program would be the one named, and
    // neither of the two accepted lines would appear.
    if (!std::filesystem::exists(perUser) && std::filesystem::exists(beside))
        GTEST_SKIP() << "a settings file beside the program would be named instead: " << beside;
    // env -i starts the program with an empty environment, so neither HOME nor XDG_DATA_HOME can
    // supply the folder.
    const CommandResult help = RunCommand("/usr/bin/env", {"-i", KOTOBEL2_SEND_PATH, "--help"});
    EXPECT_EQ(help.code, 0) << help.err;
    // Whether the user has the file or not, the line names it.
    const bool named = help.out.find("\nSettings file: " + perUser + "\n") != std::string::npos
        || help.out.find("\nSettings file: none found (looked for " + perUser + " and ") != std::string::npos;
    EXPECT_TRUE(named) << help.out;
}

TEST_F(SendCommandTest, VersionIsOneLine)
{
    const CommandResult result = RunCommand(KOTOBEL2_SEND_PATH, {"--version"});
    EXPECT_EQ(result.code, 0);
    // The whole output is compared, so a second line or a missing newline fails.
    EXPECT_EQ(result.out, std::string("kotobel2-send (KOTOBEL2) ") + KOTOBEL2_VERSION + "\n");
}

} // namespace
