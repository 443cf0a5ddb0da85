/*
 * Checks the modem's helpers on plain strings, without starting a modem: the escaping of bytes for
 * the log, the planning and timing of a dial, and the splitting of a command line. A dial string
 * passes from FindDialString to PlanDial, and the resulting parts go on to ScheduleDial for their
 * durations. Most tests run over rows of an input and its expected text. The two Describe
 * functions turn a plan or a split line into one short string, so that a single comparison covers
 * kinds, contents and order.
 */
#include "ByteEscape.h"
#include "CommandLine.h"
#include "DialPlan.h"
#include "PtyModem.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct EscapeRow {
    std::string bytes;
    std::string text;
};

class EscapeTest : public testing::TestWithParam<EscapeRow> {};

TEST_P(EscapeTest, EveryByteIsShownUnambiguouslyAndComesBack)
{
    EXPECT_EQ(EscapeBytes(GetParam().bytes), GetParam().text);
    // Unescape takes the text with its surrounding quotes, which EscapeBytes does not add.
    EXPECT_EQ(PtyModem::Unescape("\"" + GetParam().text + "\""), GetParam().bytes);
}

// The explicit length 5 is needed because the bytes begin with a zero, where a plain C string
// would end. Space and "~" are the first and last characters that stay as they are.
INSTANTIATE_TEST_SUITE_P(Rows, EscapeTest,
                         testing::Values(EscapeRow{"ATZ\r", "ATZ\\r"}, EscapeRow{"a\nb\tc", "a\\nb\\tc"},
                                         EscapeRow{"\\\"", "\\\\\\\""},
                                         EscapeRow{std::string("\0\x01\x7F\x80\xFF", 5), "\\x00\\x01\\x7F\\x80\\xFF"},
                                         EscapeRow{" ~", " ~"}, EscapeRow{"", ""}));

TEST(EscapeTest, AllBytesRoundTrip)
{
    std::string all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    std::string text = EscapeBytes(all);
    // A raw control character such as "\n" would split a log entry, so the escaped text may hold
    // printable ASCII only.
    for (unsigned char ch : text)
        EXPECT_TRUE(ch >= 0x20 && ch <= 0x7E);
    EXPECT_EQ(PtyModem::Unescape("\"" + text + "\""), all);
}

// pulseAtStart is the mode in force before the dial string; a "T" or "P" inside the string
// overrides it from there on.
struct PlanRow {
    const char* line;
    bool pulseAtStart;
    std::string expected; // parts as T:digits P:digits ,n
};

// Failure messages name the row instead of dumping its bytes.
void PrintTo(const PlanRow& row, std::ostream* os)
{
    *os << '"' << row.line << '"';
}

// Parts are joined by single spaces, and a pause shows its number of commas: tone "12", three
// commas and pulse "4" give "T:12 ,3 P:4". No parts give an empty string.
std::string Describe(const std::vector<DialPart>& parts)
{
    std::string text;
    for (const DialPart& part : parts) {
        if (!text.empty())
            text += ' ';
        switch (part.kind) {
        case DialPart::Tone:
            text += "T:" + part.digits;
            break;
        case DialPart::Pulse:
            text += "P:" + part.digits;
            break;
        case DialPart::Pause:
            text += "," + std::to_string(part.pauses);
            break;
        }
    }
    return text;
}

class DialPlanTest : public testing::TestWithParam<PlanRow> {};

TEST_P(DialPlanTest, SplitsTheDialStringAsTheInterpreterDials)
{
    std::string dial = FindDialString(GetParam().line);
    EXPECT_EQ(Describe(PlanDial(dial, GetParam().pulseAtStart)), GetParam().expected);
}

// A run of commas is one part and ends the digits before it, even when the mode stays the same.
// The "D" of "&D2" starts no dial, and "-", space and ";" add no digits. "ATZ" has no dial and
// "ATDT" an empty one; both give no parts.
INSTANTIATE_TEST_SUITE_P(
    Rows, DialPlanTest,
    testing::Values(PlanRow{"ATDT0301234567,,,03*21234*25678##", false, "T:0301234567 ,3 T:03*21234*25678##"},
                    PlanRow{"ATDP0301234567,,,T03*21234*25678##", false, "P:0301234567 ,3 T:03*21234*25678##"},
                    // Pulse dialling has no "*" or "#": the interpreter drops them.
                    PlanRow{"ATDP0301234567,,,03*21234*25678##", false, "P:0301234567 ,3 P:032123425678"},
                    PlanRow{"ATD123", true, "P:123"}, PlanRow{"ATD123", false, "T:123"},
                    PlanRow{"AT&D2DT5", false, "T:5"}, PlanRow{"ATZ", false, ""}, PlanRow{"ATDT", false, ""},
                    PlanRow{"ATDT1-2 3;", false, "T:123"}));

TEST(DialPlanTest, BufferLengthCountsWhatTheInterpreterCopies)
{
    // Four digits, two commas, "*#" and "ABCD" make 12; the "T", "-", ";" and space are not
    // counted.
    EXPECT_EQ(DialBufferLength("T0301,,*#ABCD-; "), 12u);
    EXPECT_EQ(DialBufferLength(""), 0u);
}

TEST(DialPlanTest, ScheduleTakesEachDigitAndCommaAsTheRegistersSay)
{
    // The timing holds the wait for the dial tone, the tone length and the comma length, in
    // milliseconds. The wait comes first, so "20,T#" gives five steps: the wait, "2", "0", the
    // pause and "#".
    std::vector<DialStep> steps =
        ScheduleDial(PlanDial(FindDialString("ATDP20,T#"), false), DialTiming{2000, 70, 3000});
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0].kind, DialStep::DialToneWait);
    EXPECT_EQ(steps[0].ms, 2000);
    EXPECT_EQ(steps[1].kind, DialStep::Pulse);
    // A pulse digit lasts as long as its pulses, two for "2", plus the gap before the next digit.
    EXPECT_EQ(steps[1].ms, 2 * kPulseMs + kInterDigitMs);
    // "0" is ten pulses.
    EXPECT_EQ(steps[2].ms, 10 * kPulseMs + kInterDigitMs);
    EXPECT_EQ(steps[3].kind, DialStep::Pause);
    EXPECT_EQ(steps[3].ms, 3000);
    EXPECT_EQ(steps[4].kind, DialStep::Tone);
    EXPECT_EQ(steps[4].digit, '#');
    // 70 ms of tone and an equal silence after it.
    EXPECT_EQ(steps[4].ms, 140);
}

struct SplitRow {
    const char* line;
    std::string expected; // commands as kind@pos, then D@pos, ?@pos, hidden pos+length
};

void PrintTo(const SplitRow& row, std::ostream* os)
{
    *os << '"' << row.line << '"';
}

std::string Describe(const CommandLine& split)
{
    // Indexed by the value of command.kind, so the order must match the enumeration, and a new
    // kind needs an entry here.
    static const char* const kKinds[] = {"cmd", "T", "P", "reset", "set", "query"};
    std::string text;
    auto add = [&](const std::string& item) {
        if (!text.empty())
            text += ' ';
        text += item;
    };
    for (const Command& command : split.commands) {
        std::string item = std::string(kKinds[command.kind]) + "@" + std::to_string(command.pos);
        // The "m" marks a register with byModem set, as S11 is in the rows; S7 and S8 go without
        // it.
        if (command.kind == Command::SetRegister || command.kind == Command::QueryRegister)
            item += ":S" + std::to_string(command.reg) + (command.byModem ? "m" : "");
        if (command.kind == Command::SetRegister)
            item += "=" + std::to_string(command.value);
        add(item);
    }
    if (split.dial)
        add("D@" + std::to_string(split.dial->pos));
    if (split.unknownAt)
        add("?@" + std::to_string(*split.unknownAt));
    // Position and length of each hidden stretch: in "ATS11=90S8?" the six characters "S11=90"
    // start at 2, giving "hide2+6".
    for (const auto& [pos, length] : split.hidden)
        add("hide" + std::to_string(pos) + "+" + std::to_string(length));
    return text;
}

class SplitCommandLineTest : public testing::TestWithParam<SplitRow> {};

TEST_P(SplitCommandLineTest, SplitsAsTheInterpreterReads)
{
    EXPECT_EQ(Describe(SplitCommandLine(GetParam().line)), GetParam().expected);
}

// Positions count from the start of the line, so the first command after "AT" is at 2, and spaces
// count too: in "AT&F E0V1 S7=45" "E0" is at 5 and "S7" at 10. After an unknown item nothing more
// is listed: "ATE0JE1" stops at 4 and its "E1" does not appear. An empty expectation means that
// neither a command nor an unknown position is reported.
INSTANTIATE_TEST_SUITE_P(
    Rows, SplitCommandLineTest,
    testing::Values(SplitRow{"AT", ""}, SplitRow{"ATZ", "reset@2"},
                    SplitRow{"AT&F E0V1 S7=45", "reset@2 cmd@5 cmd@7 set@10:S7=45"},
                    SplitRow{"AT&D2DT5", "cmd@2 D@5"}, SplitRow{"ATPTD1", "P@2 T@3 D@4"},
                    SplitRow{"ATS11=90S8?", "set@2:S11m=90 query@8:S8 hide2+6"},
                    SplitRow{"ATS11?", "query@2:S11m hide2+4"},
                    SplitRow{"AT&F0Z", "reset@2 reset@5 hide4+1"},
                    // Unknown commands, registers and values end the split.
                    SplitRow{"ATE0JE1", "cmd@2 ?@4"}, SplitRow{"AT&K3", "?@2"}, SplitRow{"ATS9=6", "?@2"},
                    SplitRow{"ATS11=300", "?@2"}, SplitRow{"ATS=3", "?@2"}, SplitRow{"AT5", "?@2"},
                    // The interpreter's own refusals and extended commands
                    // are left to it.
                    SplitRow{"ATS7=300E1", ""}, SplitRow{"ATS7E1", ""}, SplitRow{"AT+FCLASS=0;J", ""},
                    SplitRow{"ATAJ", "cmd@2"}, SplitRow{"A/D12", "D@2"}, SplitRow{"AT ; E1", "cmd@5"}));

} // namespace
