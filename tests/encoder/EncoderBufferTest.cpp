// Texts whose code would not fit into the 128-byte code buffer. The encoder
// keeps room for the end code, appends whole pieces of the code while they
// fit and nothing after the first one that does not, still reports the
// first bad or double-byte character of the text, and otherwise gives the
// length message with the end code after the part of the code that fitted.
// The harness checks guard bytes after the buffer on every call.
#include "EncoderHarness.h"
#include "PagerEncoder.h"
#include "SjisLiteral.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The longest end code that the send information holds.
const std::string END15 = "0123456789*#*#*";

struct OverlongCase {
    const char* name;
    Carrier carrier;
    std::string text; // Shift-JIS
    std::string endCode;
    std::string code;
    Outcome outcome;
};

void PrintTo(const OverlongCase& row, std::ostream* os)
{
    *os << row.name;
}

class EncoderOverlong : public ::testing::TestWithParam<OverlongCase> {};

TEST_P(EncoderOverlong, StaysInsideTheBuffer)
{
    const OverlongCase& row = GetParam();
    const Encoded encoded = RunEncoder(row.carrier, row.text, row.endCode);
    EXPECT_LT(encoded.code.size(), PAGER_CODE_SIZE);
    EXPECT_EQ(encoded.code, row.code);
    ExpectOutcome(encoded, row.outcome);
}

std::string RowName(const ::testing::TestParamInfo<OverlongCase>& info)
{
    return info.param.name;
}

constexpr Carrier D = Carrier::Docomo;
constexpr Carrier T = Carrier::Tokyo;
constexpr Outcome LONG = Outcome::TooLong;

// With a 15-byte end code, 112 bytes are left for the code itself.
INSTANTIATE_TEST_SUITE_P(Rows, EncoderOverlong, ::testing::Values(
    OverlongCase{"DocomoDigits", D, Repeat("1", 127), END15, Repeat("1", 112) + END15, LONG},
    OverlongCase{"TokyoDigits", T, Repeat("9", 127), END15, Repeat("9", 112) + END15, LONG},
    OverlongCase{"DocomoSymbols", D, Repeat("-() ", 31) + "-()", END15, Repeat("*2*4*6*8", 14) + END15, LONG},
    OverlongCase{"TokyoSymbols", T, Repeat("-", 127), END15, Repeat("*2", 56) + END15, LONG},
    // A symbol code that no longer fits whole is left out, and so is
    // everything after it, even a digit that would still fit.
    OverlongCase{"DocomoOddSplit", D, "1" + Repeat("-", 55) + "-2", END15, "1" + Repeat("*2", 55) + END15, LONG},
    OverlongCase{"DocomoKatakana", D, Repeat(S("ｱ"), 127), END15, Repeat("11", 56) + END15, LONG},
    OverlongCase{"TokyoKatakana", T, Repeat(S("ｶ"), 127), END15, "*2*2" + Repeat("21", 54) + END15, LONG},
    OverlongCase{"TokyoSpaces", T, Repeat(" ", 127), END15, "*2*2" + Repeat("88", 54) + END15, LONG},
    OverlongCase{"DocomoMixed", D, S("1-") + Repeat(S("ｱｰ a(ﾞ)"), 17) + Repeat(S("ﾞ"), 6), END15,
                 "1*2" + Repeat("11070916820484", 8).substr(0, 108) + END15, LONG},
    OverlongCase{"DocomoEmptyEndCode", D, Repeat("7", 127), "", Repeat("7", 127), LONG},
    OverlongCase{"DocomoVeryLongText", D, Repeat(S("ｱ"), 5000), END15, Repeat("11", 56) + END15, LONG},
    // The first failing character still decides, even after the cut.
    OverlongCase{"BadCharacterAfterCut", D, Repeat("1", 126) + S("｡"), END15, Repeat("1", 112),
                 Outcome::BadCharacter},
    OverlongCase{"DoubleByteAfterCut", T, Repeat("1", 125) + S("あ"), END15, Repeat("1", 112),
                 Outcome::DoubleByte},
    OverlongCase{"BadCharacterFarAfterCut", T, Repeat(S("ｱ"), 3000) + "|", END15,
                 "*2*2" + Repeat("11", 54), Outcome::BadCharacter}),
    RowName);

// An end code field that has lost its terminator is read for 15 bytes only.
TEST(EncoderEndCode, UnterminatedFieldGivesFifteenBytes)
{
    CSettings settings;
    SENDINFO* info = settings.GetSendInfo();
    std::memset(info->szDocomoEndCode, '#', sizeof info->szDocomoEndCode);
    std::memset(info->szTokyoEndCode, '*', sizeof info->szTokyoEndCode);
    const Encoded docomo = RunEncoder(Carrier::Docomo, "12", settings);
    EXPECT_EQ(docomo.code, "12" + Repeat("#", 15));
    ExpectOutcome(docomo, Outcome::Accepted);
    const Encoded tokyo = RunEncoder(Carrier::Tokyo, "12", settings);
    EXPECT_EQ(tokyo.code, "12" + Repeat("*", 15));
    ExpectOutcome(tokyo, Outcome::Accepted);
}

// The end code is passed on as stored, whatever bytes it holds.
TEST(EncoderEndCode, StoredBytesArePassedOn)
{
    const std::string endCode = S("ｱ") + "a(-) " + S("ｰ");
    const Encoded encoded = RunEncoder(Carrier::Docomo, "1", endCode);
    EXPECT_EQ(encoded.code, "1" + endCode);
    ExpectOutcome(encoded, Outcome::Accepted);
}

} // namespace
