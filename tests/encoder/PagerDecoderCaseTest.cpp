// Named codes through the decoder: the readings in their order, how far
// decoding goes and why it stops. The readings are written out by hand;
// every one is also run through the encoder, which must give the digits
// decoded (up to where decoding stopped) followed by the end code.
#include "EncoderHarness.h"
#include "PagerDecoder.h"
#include "SjisLiteral.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr Carrier D = Carrier::Docomo;
constexpr Carrier T = Carrier::Tokyo;
constexpr std::size_t AT_END = static_cast<std::size_t>(-1);

struct DecodeCase {
    const char* name;
    Carrier carrier;
    std::string digits;
    std::vector<std::string> readings; // UTF-8, the preferred one first
    DecodeStatus status = DecodeStatus::Complete;
    std::size_t stopAt = AT_END; // AT_END: digits.size()
    std::string reason = "";     // a part of the reason; "" for none
    const char* endCode = nullptr; // nullptr: the carrier's default
    bool strayPrefix = false;
};

std::ostream& operator<<(std::ostream& os, const DecodeCase& c)
{
    return os << c.name;
}

const DecodeCase CASES[] = {
    // Codes that readings share.
    {"DocomoDigitsOrLetters", D, "161718##", {"ABC", "16BC", "1617C", "161718"}},
    {"DocomoSevenReadings", D, "210403610494##",
     {"ｶﾞﾝﾊﾞﾚ", "21ﾞﾝﾊﾞﾚ", "2104ﾝﾊﾞﾚ", "210403ﾊﾞﾚ", "21040361ﾞﾚ", "2104036104ﾚ", "210403610494"}},
    // A symbol code marks a number: a table part without kana after it is
    // not preferred, one with kana is.
    {"DocomoPhoneNumber", D, "03*21234*25678##", {"03-1234-5678", "03-1234-Q?", "03-1234-56?"}},
    {"DocomoSpaceThenKana", D, "3*8210443##", {"3 ｶﾞﾂ", "3 21ﾞﾂ", "3 2104ﾂ", "3 210443"}},
    {"DocomoParenthesisThenKana", D, "*421630484##", {"(ｶﾌﾞ)", "(21ﾌﾞ)", "(2163ﾞ)", "(21630484"}},
    // A first table character that the numeric part holds cannot start it.
    {"DocomoTableAfterDigit", D, "1032##", {"10ｼ", "1032"}},
    {"DocomoEmptyCellOnlyNumber", D, "9999##", {"9999"}},
    {"TokyoPrefixOrHyphens", T, "1*2*211#", {"1ｱ", "1--11"}},
    {"TokyoLastPrefixCounts", T, "*2*2*211#", {"-ｱ", "---11"}},
    {"TokyoDigitAfterPrefixIsNumber", T, "1*2*200#", {"1--00"}, DecodeStatus::Complete, AT_END, "", nullptr, true},
    {"TokyoOddTablePartIsNumber", T, "*2*2111#", {"--111"}, DecodeStatus::Complete, AT_END, "", nullptr, true},
    {"TokyoEmptyCellIsNumber", T, "*2*278#", {"--78"}, DecodeStatus::Complete, AT_END, "", nullptr, true},
    {"TokyoPrefixThenNoDigits", T, "1*2*2#", {"1--"}},
    {"TokyoPrefixNotLast", T, "*2*21*21#", {"--1-1"}},
    {"TokyoDigitsOnly", T, "0312345678#", {"0312345678"}},
    {"DocomoEmpty", D, "##", {""}},
    {"TokyoEmpty", T, "#", {""}},
    {"OtherEndCode", D, "12*0", {"ｲ", "12"}, DecodeStatus::Complete, AT_END, "", "*0"},
    {"NoEndCode", T, "*2*211", {"ｱ", "--11"}, DecodeStatus::Complete, AT_END, "", ""},

    // Codes that stop.
    {"CutShort", D, "1234", {"ｲｾ", "12ｾ", "1234"}, DecodeStatus::MissingEnd, 4, "without the end code \"##\""},
    {"CutInEndCode", D, "1234#", {"ｲｾ", "12ｾ", "1234"}, DecodeStatus::MissingEnd, 4, "at digit 5"},
    {"CutBeforeAnything", T, "", {""}, DecodeStatus::MissingEnd, 0, "at digit 1"},
    {"CutAfterPrefix", T, "*2*2", {"--"}, DecodeStatus::MissingEnd, 4},
    {"CutInTablePart", T, "*2*2111", {"--111"}, DecodeStatus::MissingEnd, 7, "", nullptr, true},
    {"CutInSymbolCode", D, "12*", {"ｲ", "12"}, DecodeStatus::TruncatedPair, 2, "symbol code at digit 3"},
    {"EndInSymbolCode", D, "12*##", {"ｲ", "12"}, DecodeStatus::TruncatedPair, 2},
    {"EndCodeCutInSymbolCode", T, "1*2*", {"1-"}, DecodeStatus::TruncatedPair, 3},
    {"NoSuchSymbolCode", D, "12*3##", {"ｲ", "12"}, DecodeStatus::UnknownPair, 2, "\"*3\" at digit 3 is no symbol"},
    {"TokyoHasOnlyHyphen", T, "*2*2*4#", {"--"}, DecodeStatus::UnknownPair, 4, "\"*4\""},
    {"StarStar", T, "**2#", {""}, DecodeStatus::UnknownPair, 0},
    {"HashInside", D, "12#3##", {"ｲ", "12"}, DecodeStatus::UnknownPair, 2, "does not begin the end code"},
    {"DigitsAfterEndCode", D, "12##34##", {"ｲ", "12"}, DecodeStatus::UnknownPair, 2, "follow the end code"},
    {"DigitsAfterEndCodeCut", T, "1#2", {"1"}, DecodeStatus::UnknownPair, 1},
    {"Letter", D, "12A4##", {"ｲ", "12"}, DecodeStatus::BadCharacter, 2, "0x41 at digit 3"},
    {"LetterInSymbolCode", D, "12*A##", {"ｲ", "12"}, DecodeStatus::BadCharacter, 2, "0x41 at digit 4"},
    {"EndCodeBytesQuoted", D, "12", {"ｲ", "12"}, DecodeStatus::MissingEnd, 2, "\"\\xB1\"", "\xB1"},
    {"NulByte", T, std::string("1\0#", 3), {"1"}, DecodeStatus::BadCharacter, 1, "0x00"},
};

class PagerDecoderCase : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(PagerDecoderCase, ReadingsAndStop)
{
    const DecodeCase& c = GetParam();
    const PagerCoding coding = CodingOf(c.carrier);
    const std::string endCode(c.endCode ? std::string(c.endCode) : std::string(DefaultEndCode(coding)));
    const PagerDecoding decoding = DecodePagerCode(coding, c.digits, endCode);

    std::vector<std::string> expected;
    for (const std::string& reading : c.readings)
        expected.push_back(S(reading));
    EXPECT_EQ(decoding.readings, expected);
    EXPECT_EQ(decoding.totalReadings, expected.size());
    EXPECT_EQ(decoding.status, c.status);
    const std::size_t stopAt = c.stopAt == AT_END ? c.digits.size() : c.stopAt;
    EXPECT_EQ(decoding.stopAt, stopAt);
    EXPECT_FALSE(decoding.overLimit);
    EXPECT_EQ(decoding.strayPrefix, c.strayPrefix);
    if (c.status == DecodeStatus::Complete)
        EXPECT_EQ(decoding.reason, "");
    else
        EXPECT_NE(decoding.reason.find(c.reason), std::string::npos) << decoding.reason;

    const std::string code =
        c.status == DecodeStatus::Complete ? c.digits : c.digits.substr(0, stopAt) + endCode;
    for (const std::string& reading : expected) {
        const Encoded encoded = RunEncoder(c.carrier, reading, endCode);
        EXPECT_EQ(encoded.result, 1) << U(reading);
        EXPECT_EQ(encoded.code, code) << U(reading);
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, PagerDecoderCase, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Codes with more units than the carrier takes: decoded all the same, and
// marked, since no text gives them.
TEST(PagerDecoderLimit, OverTheLimitIsMarked)
{
    const PagerDecoding docomo = DecodePagerCode(PagerCoding::Docomo, "1234567890123##");
    EXPECT_EQ(docomo.status, DecodeStatus::Complete);
    EXPECT_TRUE(docomo.overLimit);
    EXPECT_EQ(docomo.readings.back(), "1234567890123");
    EXPECT_NE(docomo.reason.find("13 units, more than the 12"), std::string::npos) << docomo.reason;

    // The mode prefix counts two units: ten table characters are 22.
    const PagerDecoding tokyo = DecodePagerCode(PagerCoding::Tokyo, "*2*2" + Repeat("11", 10) + "#");
    EXPECT_TRUE(tokyo.overLimit);
    EXPECT_EQ(tokyo.readings.front(), Repeat(S("ｱ"), 10));

    const PagerDecoding cut = DecodePagerCode(PagerCoding::Docomo, "1234567890123");
    EXPECT_EQ(cut.status, DecodeStatus::MissingEnd);
    EXPECT_TRUE(cut.overLimit);
    EXPECT_NE(cut.reason.find("without the end code"), std::string::npos) << cut.reason;
}

TEST(PagerDecoderLimit, AtTheLimitIsNot)
{
    EXPECT_FALSE(DecodePagerCode(PagerCoding::Docomo, "123456789012##").overLimit);
    EXPECT_FALSE(DecodePagerCode(PagerCoding::Docomo, Repeat("*2", 12) + "##").overLimit);
    EXPECT_FALSE(DecodePagerCode(PagerCoding::Tokyo, "*2*2" + Repeat("11", 9) + "#").overLimit);
    EXPECT_FALSE(DecodePagerCode(PagerCoding::Tokyo, Repeat("1", 20) + "#").overLimit);
}

// A long code has as many readings as places where its table part can
// start; only the first PAGER_READINGS_MAX are given, and the count says so.
TEST(PagerDecoderLimit, ReadingsAreCapped)
{
    const PagerDecoding decoding = DecodePagerCode(PagerCoding::Docomo, Repeat("16", 100) + "##");
    EXPECT_EQ(decoding.totalReadings, 101u);
    ASSERT_EQ(decoding.readings.size(), PAGER_READINGS_MAX);
    EXPECT_EQ(decoding.readings[0], Repeat("A", 100));
    EXPECT_EQ(decoding.readings[1], "16" + Repeat("A", 99));
}

} // namespace
