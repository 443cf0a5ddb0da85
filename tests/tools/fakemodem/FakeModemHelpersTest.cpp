/*
 * Checks the fake modem's text helpers directly, without starting the program. Byte strings are
 * escaped, compared with the expected text and read back, so each direction is held against the
 * other. Command lines go through FindDialString and its result through PlanDial; Describe then
 * flattens the parts into one string that a table row can state.
 */
#include "ByteEscape.h"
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
    // Unescape is given the text inside double quotes; EscapeBytes does not add them, so they are
    // put on here.
    EXPECT_EQ(PtyModem::Unescape("\"" + GetParam().text + "\""), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Rows, EscapeTest,
                         testing::Values(EscapeRow{"ATZ\r", "ATZ\\r"}, EscapeRow{"a\nb\tc", "a\\nb\\tc"},
                                         EscapeRow{"\\\"", "\\\\\\\""},
                                         EscapeRow{std::string("\0\x01\x7F\x80\xFF", 5), "\\x00\\x01\\x7F\\x80\\xFF"},
                                         EscapeRow{" ~", " ~"}, EscapeRow{"", ""}));

TEST(EscapeTest, AllBytesRoundTrip)
{
    std::string all;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    std::string text = EscapeBytes(all);
    for (unsigned char ch : text)
        EXPECT_TRUE(ch >= 0x20 && ch <= 0x7E);
    EXPECT_EQ(PtyModem::Unescape("\"" + text + "\""), all);
}

struct PlanRow {
    const char* line;
    // The mode for digits that no T or P precedes: ATD123 gives P:123 with true and T:123 with
    // false.
    bool pulseAtStart;
    std::string expected; // parts as T:digits P:digits ,n
};

// Failure messages name the row instead of dumping its bytes.
void PrintTo(const PlanRow& row, std::ostream* os)
{
    *os << '"' << row.line << '"';
}

std::string Describe(const std::vector<DialPart>& parts)
{
    std::string text;
    for (const DialPart& part : parts) {
        // Separates the parts without a leading space: tone 12, three commas and pulse 5 give
        // "T:12 ,3 P:5", and no parts give "".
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

// In AT&D2DT5 the first D belongs to &D2, so dialling starts at the second. ATZ has no dial and
// ATDT no digits; both expect an empty plan.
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
    // Without the T, hyphen, semicolon and space, 0301,,*#ABCD is left: twelve characters.
    EXPECT_EQ(DialBufferLength("T0301,,*#ABCD-; "), 12u);
    EXPECT_EQ(DialBufferLength(""), 0u);
}

} // namespace
