// Runs the real pagercode program with rows of arguments and checks what it
// prints on standard output and standard error and its exit code.
#include "SjisLiteral.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct ProcessResult {
    std::string out;
    std::string err;
    // The program's own code, or -1 if the pipes could not be made or a signal ended it.
    int exitCode;
};

// Starts pagercode with args (passed as they are, no shell) and collects
// both of its output streams until it ends.
ProcessResult RunPagerCode(const std::vector<std::string>& args)
{
    // One pipe for each stream, so that a message on the wrong stream shows up in the comparison.
    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) {
        ADD_FAILURE() << "pipe failed";
        return {"", "", -1};
    }
    std::vector<char*> argv;
    // execv takes pointers to non-const char but does not change the strings. They belong to args,
    // which outlives the call.
    argv.push_back(const_cast<char*>(PAGERCODE_PATH));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        // After dup2 the child needs only descriptors 1 and 2. The pipe ends it was given are
        // closed so that they do not stay open in pagercode.
        close(outPipe[0]);
        close(errPipe[0]);
        close(outPipe[1]);
        close(errPipe[1]);
        execv(PAGERCODE_PATH, argv.data());
        _exit(127);
    }
    // The parent must give up its copies of the write ends. With them open, read would not report
    // the end of the stream and the loop below would wait for ever.
    close(outPipe[1]);
    close(errPipe[1]);

    ProcessResult result{"", "", -1};
    // Both streams are watched together. Reading one to its end first could lock up: the child
    // would block on the full other pipe while the parent waited for the first.
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            // A signal can interrupt the wait without anything being wrong, so it is simply
            // started again.
            if (errno == EINTR)
                continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // A finished stream has fd -1, which poll skips. Other events than POLLIN, such as a
            // hang-up, go on to the read as well, because only the read shows whether bytes are
            // left.
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buf[4096];
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                sinks[i]->append(buf, static_cast<std::size_t>(n));
            } else {
                // Zero bytes mean the end of the stream, and an error is treated the same. The
                // loop ends when both streams are done.
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    // Waits only after both streams have been drained; a child blocked on a full pipe would not
    // end. It also collects the process, so none is left behind as a zombie.
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Compared byte for byte, so a change to the program's help has to be made here too. The help rows
// expect it on standard output with exit code 0, the usage errors on standard error with 2.
const std::string USAGE = "usage: pagercode [--tokyo] [--end CODE] [--sjis] [--] TEXT\n"
                          "       pagercode --decode [--tokyo] [--end CODE] [--sjis] [--] DIGITS\n"
                          "       pagercode --help | --version\n";

std::string UsageError(const std::string& problem)
{
    // "missing TEXT" becomes the line "pagercode: missing TEXT" with the whole usage after it.
    return "pagercode: " + problem + "\n" + USAGE;
}

// The first sixteen readings of forty ones for NTT DOCOMO: 2n ones, then
// 20 - n times "ｱ" (the code 11).
std::string OnesAndA()
{
    std::string out;
    // Every line stands for forty digits: n = 0 gives twenty "ｱ", n = 1 gives "11" and nineteen, n
    // = 15 gives thirty ones and five. With n up to 20 there are twenty-one readings, so five are
    // left out.
    for (int n = 0; n < 16; ++n) {
        out += std::string(2 * n, '1');
        for (int i = n; i < 20; ++i)
            out += "ｱ";
        out += "\n";
    }
    return out;
}

struct ToolCase {
    // Becomes part of the test's name through RowName, so it must be unique within its table and
    // made of letters, digits and underscores only.
    const char* name;
    std::vector<std::string> args;
    std::string out;
    std::string err;
    int exitCode;
};

// GoogleTest finds this by its argument type and shows the row's name in failure messages rather
// than all its fields.
void PrintTo(const ToolCase& row, std::ostream* os)
{
    *os << row.name;
}

class PagerCodeTool : public ::testing::TestWithParam<ToolCase> {};

TEST_P(PagerCodeTool, PrintsCodeMessageAndExitCode)
{
    const ToolCase& row = GetParam();
    const ProcessResult result = RunPagerCode(row.args);
    // Whole streams are compared, line ends included, so an unexpected extra message fails the row
    // even when the code is right.
    EXPECT_EQ(result.out, row.out);
    EXPECT_EQ(result.err, row.err);
    EXPECT_EQ(result.exitCode, row.exitCode);
}

std::string RowName(const ::testing::TestParamInfo<ToolCase>& info)
{
    return info.param.name;
}

// Rows that end with 0 and an empty standard error. A hyphen in the text turns into *2, so
// 03-1234-5678 gives 03*21234*25678. With --tokyo the kana rows start with *2*2, while plain
// digits such as 12 get no such prefix. Options also count after the text, and a text that starts
// with a hyphen needs -- before it, unless it is the hyphen alone.
INSTANTIATE_TEST_SUITE_P(Accepted, PagerCodeTool, ::testing::Values(
    ToolCase{"DocomoDefaultEmptyEndCode", {"03-1234-5678"}, "03*21234*25678\n", "", 0},
    ToolCase{"DocomoWithEndCode", {"--end", "##", "03-1234-5678"}, "03*21234*25678##\n", "", 0},
    ToolCase{"TokyoKana", {"--tokyo", "--end", "#", "ｶﾞﾝﾊﾞﾚ"}, "*2*2210403610494#\n", "", 0},
    ToolCase{"EndCodeWithEquals", {"--end=#", "--tokyo", "ﾊｰｲ"}, "*2*2616912#\n", "", 0},
    ToolCase{"OptionAfterText", {"12", "--tokyo"}, "12\n", "", 0},
    ToolCase{"LowerCase", {"ok 5"}, "48380950\n", "", 0},
    ToolCase{"EmptyText", {"--end", "##", ""}, "##\n", "", 0},
    ToolCase{"LoneHyphenIsText", {"-"}, "*2\n", "", 0},
    ToolCase{"DoubleDashThenHyphenText", {"--", "-1"}, "*21\n", "", 0},
    ToolCase{"DoubleDashThenOptionLikeText", {"--", "--tokyo"}, "*2*25948387648\n", "", 0},
    ToolCase{"FifteenByteEndCode", {"--end", "0123456789*#*#*", "1"}, "10123456789*#*#*\n", "", 0},
    ToolCase{"KanaEndCodeComesBackInUtf8", {"--end", "ｱ", "1"}, "1ｱ\n", "", 0},
    // Fifteen kana are 45 bytes of UTF-8 but fifteen bytes of Shift-JIS.
    ToolCase{"FifteenKanaEndCode", {"--end", "ｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱ", "1"}, "1ｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱ\n", "", 0},
    ToolCase{"SjisText", {"--sjis", S("ｶﾞﾝﾊﾞﾚ")}, "210403610494\n", "", 0},
    ToolCase{"SjisEndCodeComesBackInSjis", {"--sjis", "--end", S("ｱ"), "1"}, "1" + S("ｱ") + "\n", "", 0},
    ToolCase{"Help", {"--help"}, USAGE, "", 0},
    ToolCase{"ShortHelp", {"-h"}, USAGE, "", 0},
    ToolCase{"Version", {"--version"}, "pagercode " PROJECT_VERSION "\n", "", 0},
    ToolCase{"VersionAfterText", {"12", "--version"}, "pagercode " PROJECT_VERSION "\n", "", 0}),
    RowName);

// Rows that end with 1: the message goes to standard error, and what was encoded still goes to
// standard output. At a bad character the code stops there, without the end code: "ｱ｡" with ##
// gives just 11. A text that is only too long is printed with its end code: 090-1234-5678 has
// thirteen characters, one more than the accepted 03-1234-5678. Of two hundred ones, 127 come out.
INSTANTIATE_TEST_SUITE_P(Rejected, PagerCodeTool, ::testing::Values(
    ToolCase{"TooLong", {"--end", "##", "090-1234-5678"}, "090*21234*25678##\n", "文字数オーバーだよ。\n", 1},
    ToolCase{"BadCharacter", {"--end", "##", "ｱ｡"}, "11\n", "へんな字いれちゃ、やぁだぁっ。\n", 1},
    ToolCase{"DoubleByte", {"ｱあ"}, "11\n", "全角文字は入力できません。半角文字で再入力してください。\n", 1},
    ToolCase{"SjisDoubleByte", {"--sjis", "1" + S("漢")}, "1\n",
             "全角文字は入力できません。半角文字で再入力してください。\n", 1},
    ToolCase{"TokyoBadFirstTableCharacter", {"--tokyo", "12|"}, "12*2*2\n", "へんな字いれちゃ、やぁだぁっ。\n", 1},
    ToolCase{"LongerThanTheBuffer", {std::string(200, '1')}, std::string(127, '1') + "\n",
             "文字数オーバーだよ。\n", 1}),
    RowName);

// With --decode: the readings, the preferred one first, and why a code is
// no valid page.
INSTANTIATE_TEST_SUITE_P(Decode, PagerCodeTool, ::testing::Values(
    ToolCase{"DocomoReadings", {"--decode", "--end", "##", "161718##"}, "ABC\n16BC\n1617C\n161718\n", "", 0},
    ToolCase{"TokyoReadings", {"--decode", "--tokyo", "--end=#", "1*2*211#"}, "1ｱ\n1--11\n", "", 0},
    ToolCase{"DefaultEndCodeIsNone", {"--decode", "03*21234*25678"}, "03-1234-5678\n03-1234-Q?\n03-1234-56?\n", "", 0},
    ToolCase{"SjisReadings", {"--sjis", "--decode", "--tokyo", "*2*211"}, S("ｱ") + "\n--11\n", "", 0},
    ToolCase{"CutShort", {"--decode", "--end", "##", "12#"}, "ｲ\n12\n",
             "pagercode: the code ends at digit 3 without the end code \"##\"\n", 1},
    ToolCase{"UnknownPair", {"--decode", "--tokyo", "1*3#"}, "1\n",
             "pagercode: the pair \"*3\" at digit 2 is no symbol code\n", 1},
    ToolCase{"OverLimit", {"--decode", "9999999999999"}, "9999999999999\n",
             "pagercode: the code holds 13 units, more than the 12 that NTT DOCOMO takes\n", 1},
    // Forty ones: twenty-one readings, of which the first sixteen are shown.
    ToolCase{"ReadingsLeftOut", {"--decode", std::string(40, '1')}, OnesAndA(),
             "pagercode: 5 more readings left out\n"
             "pagercode: the code holds 40 units, more than the 12 that NTT DOCOMO takes\n", 1},
    ToolCase{"MissingDigits", {"--decode"}, "", UsageError("missing DIGITS"), 2},
    ToolCase{"TwoDigits", {"--decode", "1", "2"}, "", UsageError("more than one DIGITS"), 2}),
    RowName);

// Rows that end with 2 and print nothing on standard output, as the arguments are refused before
// any encoding. The limit for the end code is counted in Shift-JIS: sixteen kana are sixteen bytes
// there and fail, while fifteen pass in the accepted rows. The lone byte B1 is a kana in Shift-JIS
// but not valid UTF-8, so it is refused without --sjis.
INSTANTIATE_TEST_SUITE_P(UsageErrors, PagerCodeTool, ::testing::Values(
    ToolCase{"NoArguments", {}, "", UsageError("missing TEXT"), 2},
    ToolCase{"OnlyOptions", {"--tokyo", "--end", "#"}, "", UsageError("missing TEXT"), 2},
    ToolCase{"OnlyDoubleDash", {"--"}, "", UsageError("missing TEXT"), 2},
    ToolCase{"UnknownOption", {"--carrier", "12"}, "", UsageError("unknown option --carrier"), 2},
    ToolCase{"UnknownShortOption", {"-t", "12"}, "", UsageError("unknown option -t"), 2},
    ToolCase{"HyphenTextWithoutDoubleDash", {"-1"}, "", UsageError("unknown option -1"), 2},
    ToolCase{"EndWithoutCode", {"12", "--end"}, "", UsageError("--end needs a CODE"), 2},
    ToolCase{"TwoTexts", {"12", "34"}, "", UsageError("more than one TEXT (quote a text that holds spaces)"), 2},
    ToolCase{"EndCodeTooLong", {"--end", "0123456789012345", "1"}, "",
             UsageError("the end code CODE is longer than 15 bytes"), 2},
    ToolCase{"EndCodeTooLongAfterConversion", {"--end", "ｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱ", "1"}, "",
             UsageError("the end code CODE is longer than 15 bytes"), 2},
    ToolCase{"Emoji", {"12\xF0\x9F\x98\x80"}, "", UsageError("TEXT cannot be converted to Shift-JIS"), 2},
    ToolCase{"InvalidUtf8", {"\xB1"}, "", UsageError("TEXT cannot be converted to Shift-JIS"), 2},
    ToolCase{"EmojiEndCode", {"--end", "\xF0\x9F\x98\x80", "1"}, "",
             UsageError("CODE cannot be converted to Shift-JIS"), 2}),
    RowName);

} // namespace
