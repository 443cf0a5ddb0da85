// The encoder's cases, one row each: the carrier, the text, the code left in
// the buffer (accepted or not) and the outcome, with the end codes "##" for
// NTT DOCOMO and "#" for Tokyo Telemessage.
#include "EncoderHarness.h"
#include "SjisLiteral.h"

#include <gtest/gtest.h>

namespace {

// A rejected text still pins the buffer: what was coded before the failing character stays, with
// no end code, while a text that is too long is coded whole and ended. So "ｱ｡" leaves "11", and
// thirteen digits leave all thirteen plus "##".
struct EdgeCase {
    // Becomes part of the test's name, so within one suite it must be unique and hold only
    // letters, digits and underscores; gtest refuses other names.
    const char* name;
    Carrier carrier;
    // A voiced half-width kana is two characters here: "ｶﾞ" is ｶ then ﾞ, and takes two codes, 21
    // and 04.
    std::string text; // UTF-8, converted to Shift-JIS for the encoder
    // The rows fit a length counted in units rather than in characters of code: a digit or a pair
    // such as *2 is one unit, a table code two, and Tokyo's *2*2 before the first table code two
    // more. The limits are then 12 for Docomo and 20 for Tokyo: six Docomo kana make 12 and pass,
    // seven fail; nine Tokyo kana make 2 + 18 = 20 and pass, ten fail.
    std::string code;
    Outcome outcome;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of EdgeCase;
// without it a failing row would be shown as raw bytes. The text is printed as stored, in UTF-8.
void PrintTo(const EdgeCase& row, std::ostream* os)
{
    *os << row.name << " (" << CarrierName(row.carrier) << " \"" << row.text << "\")";
}

class EncoderEdgeCase : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EncoderEdgeCase, LeavesCodeAndReportsOutcome)
{
    const EdgeCase& row = GetParam();
    // The guard and terminator checks inside RunEncoder count for this row as well.
    const Encoded encoded = RunEncoder(row.carrier, S(row.text));
    // Not an ASSERT, so a wrong code does not hide a wrong outcome.
    EXPECT_EQ(encoded.code, row.code);
    ExpectOutcome(encoded, row.outcome);
}

// Passed as the last argument of each suite, so a row shows up as
// Edges/EncoderEdgeCase.LeavesCodeAndReportsOutcome/DocomoVoicedKana instead of with a bare index.
std::string RowName(const ::testing::TestParamInfo<EdgeCase>& info)
{
    return info.param.name;
}

constexpr Carrier D = Carrier::Docomo;
constexpr Carrier T = Carrier::Tokyo;
constexpr Outcome OK = Outcome::Accepted;
constexpr Outcome DOUBLE = Outcome::DoubleByte;
// Tokyo's prefix is written before the table lookup fails, so "12|" leaves "12*2*2".
constexpr Outcome BAD = Outcome::BadCharacter;
// Length is judged last: "1234567890123｡" is too long and also holds a bad character, and it is
// reported as BAD.
constexpr Outcome LONG = Outcome::TooLong;

// Numbers, voiced kana, symbols, characters the carrier cannot carry and
// messages at and past each carrier's limit.
INSTANTIATE_TEST_SUITE_P(Edges, EncoderEdgeCase, ::testing::Values(
    EdgeCase{"DocomoPhoneNumber12", D, "03-1234-5678", "03*21234*25678##", OK},
    EdgeCase{"DocomoPhoneNumber13", D, "090-1234-5678", "090*21234*25678##", LONG},
    EdgeCase{"DocomoVoicedKana", D, "ｶﾞﾝﾊﾞﾚ", "210403610494##", OK},
    EdgeCase{"DocomoDigitThenKana", D, "3ｼﾞ", "33204##", OK},
    EdgeCase{"DocomoLowerCaseAndSpace", D, "ok 5", "48380950##", OK},
    EdgeCase{"DocomoAllSymbols", D, "1-2(3) 4", "1*22*43*6*84##", OK},
    EdgeCase{"DocomoProlongedMark", D, "ﾊｰｲ", "610712##", OK},
    EdgeCase{"DocomoHalfWidthPeriod", D, "ｱ｡", "11", BAD},
    EdgeCase{"DocomoNineTableChars", D, "ﾃﾞﾝﾜｸﾀﾞｻｲ", "440403012341043112##", LONG},
    EdgeCase{"TokyoNumericOnly", T, "03-1234", "03*21234#", OK},
    EdgeCase{"TokyoVoicedKana", T, "ｶﾞﾝﾊﾞﾚ", "*2*2210403610494#", OK},
    EdgeCase{"TokyoParenthesisStartsTable", T, "1-2(3) 4", "1*22*2*28298848899#", OK},
    EdgeCase{"TokyoAtTheLimit", T, "ﾃﾞﾝﾜｸﾀﾞｻｲ", "*2*2440403012341043112#", OK},
    EdgeCase{"TokyoProlongedMark", T, "ﾊｰｲ", "*2*2616912#", OK}),
    RowName);

// Empty texts, the limits, and where a failing character is met.
INSTANTIATE_TEST_SUITE_P(MoreEdges, EncoderEdgeCase, ::testing::Values(
    EdgeCase{"DocomoEmpty", D, "", "##", OK},
    EdgeCase{"TokyoEmpty", T, "", "#", OK},
    EdgeCase{"DocomoTwelveDigits", D, "123456789012", "123456789012##", OK},
    EdgeCase{"DocomoThirteenDigits", D, "1234567890123", "1234567890123##", LONG},
    EdgeCase{"TokyoTwentyDigits", T, "12345678901234567890", "12345678901234567890#", OK},
    EdgeCase{"TokyoTwentyOneDigits", T, "123456789012345678901", "123456789012345678901#", LONG},
    EdgeCase{"DocomoSixTableChars", D, "ｱｲｳｴｵｶ", "111213141521##", OK},
    EdgeCase{"DocomoSevenTableChars", D, "ｱｲｳｴｵｶｷ", "11121314152122##", LONG},
    EdgeCase{"TokyoNineTableChars", T, "ｱｲｳｴｵｶｷｸｹ", "*2*2111213141521222324#", OK},
    EdgeCase{"TokyoTenTableChars", T, "ｱｲｳｴｵｶｷｸｹｺ", "*2*211121314152122232425#", LONG},
    EdgeCase{"DocomoTwelveSymbolCodes", D, "-()  ()--() ", "*2*4*6*8*8*4*6*2*2*4*6*8##", OK},
    EdgeCase{"DocomoThirteenSymbolCodes", D, "-------------", "*2*2*2*2*2*2*2*2*2*2*2*2*2##", LONG},
    EdgeCase{"TokyoTwentySymbolCodes", T, "--------------------", "*2*2*2*2*2*2*2*2*2*2*2*2*2*2*2*2*2*2*2*2#", OK},
    EdgeCase{"TokyoSpaceStartsTable", T, "1 2", "1*2*28897#", OK},
    EdgeCase{"TokyoFirstCharacterGoesToTable", T, "(", "*2*282#", OK},
    EdgeCase{"DocomoDoubleByteFirst", D, "あ", "", DOUBLE},
    EdgeCase{"DocomoDoubleByteBeforeTableCharacter", D, "12あ3", "12", DOUBLE},
    EdgeCase{"DocomoDoubleByteAfterTableCharacter", D, "ｱあｲ", "11", DOUBLE},
    EdgeCase{"DocomoDoubleByteLast", D, "ｱｲｳ漢", "111213", DOUBLE},
    EdgeCase{"TokyoDoubleByteBeforePrefix", T, "12あ", "12", DOUBLE},
    EdgeCase{"TokyoDoubleByteAfterTableCharacter", T, "ｱア", "*2*211", DOUBLE},
    EdgeCase{"DocomoBadCharBeforeDoubleByte", D, "ｱ｡あ", "11", BAD},
    EdgeCase{"TokyoBadCharBeforeDoubleByte", T, "1｢あ", "1*2*2", BAD},
    EdgeCase{"DocomoBadCharInTooLongText", D, "1234567890123｡", "1234567890123", BAD},
    EdgeCase{"DocomoExclamationMark", D, "!", "", BAD},
    EdgeCase{"TokyoExclamationMark", T, "!", "*2*268#", OK},
    EdgeCase{"DocomoVerticalBar", D, "|", "79##", OK},
    EdgeCase{"TokyoVerticalBarFirstInTable", T, "12|", "12*2*2", BAD},
    EdgeCase{"TokyoVerticalBarLaterInTable", T, "ｱ|", "*2*211", BAD}),
    RowName);

// After the first table character digits and symbols go through the table.
INSTANTIATE_TEST_SUITE_P(AfterTableCharacter, EncoderEdgeCase, ::testing::Values(
    EdgeCase{"DocomoDigitsLowHalf", D, "ｱ01234", "110010203040##", OK},
    EdgeCase{"DocomoDigitsHighHalf", D, "ｱ56789", "115060708090##", OK},
    EdgeCase{"TokyoDigitsLowHalf", T, "ｱ01234", "*2*2110096979899#", OK},
    EdgeCase{"TokyoDigitsHighHalf", T, "ｱ56789", "*2*2119006070809#", OK},
    EdgeCase{"DocomoSymbols", D, "ｱ-() ", "1107828409##", OK},
    EdgeCase{"TokyoSymbols", T, "ｱ-() ", "*2*21169828488#", OK},
    EdgeCase{"DocomoHashAndStar", D, "#*", "8687##", OK},
    EdgeCase{"TokyoHashAndStar", T, "#*", "*2*28786#", OK},
    EdgeCase{"DocomoProlongedMarkBeforeTableCharacter", D, "1ｰ2", "1*22##", OK},
    EdgeCase{"TokyoProlongedMarkBeforeTableCharacter", T, "1ｰ2", "1*22#", OK},
    EdgeCase{"DocomoBackslash", D, "\\", "89##", OK},
    EdgeCase{"TokyoBackslash", T, "\\", "*2*276#", OK}),
    RowName);

} // namespace
