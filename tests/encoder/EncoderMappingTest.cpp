// Before encoding, lower-case letters become capitals and small kana large
// ones, in the caller's text buffer, over the whole text.
#include "EncoderHarness.h"
#include "SjisLiteral.h"

#include <gtest/gtest.h>

namespace {

struct MappingCase {
    const char* name;
    Carrier carrier;
    std::string text;       // UTF-8
    std::string mappedText; // UTF-8: the text buffer afterwards
    std::string code;
    Outcome outcome;
};

void PrintTo(const MappingCase& row, std::ostream* os)
{
    *os << row.name;
}

class EncoderMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(EncoderMapping, MapsTextInPlaceThenEncodes)
{
    const MappingCase& row = GetParam();
    const Encoded encoded = RunEncoder(row.carrier, S(row.text));
    EXPECT_EQ(U(encoded.text), row.mappedText);
    EXPECT_EQ(encoded.code, row.code);
    ExpectOutcome(encoded, row.outcome);
}

std::string RowName(const ::testing::TestParamInfo<MappingCase>& info)
{
    return info.param.name;
}

constexpr Carrier D = Carrier::Docomo;
constexpr Carrier T = Carrier::Tokyo;

INSTANTIATE_TEST_SUITE_P(Rows, EncoderMapping, ::testing::Values(
    MappingCase{"DocomoLowerCase", D, "abcxyz", "ABCXYZ", "161718697677##", Outcome::Accepted},
    MappingCase{"DocomoLowerCaseTooLong", D, "abcdefg", "ABCDEFG", "16171819262728##", Outcome::TooLong},
    MappingCase{"TokyoLowerCase", T, "xyz", "XYZ", "*2*2595066#", Outcome::Accepted},
    MappingCase{"DocomoMixedCase", D, "oK", "OK", "4838##", Outcome::Accepted},
    MappingCase{"DocomoSmallVowels", D, "ｧｨｩｪｫ", "ｱｲｳｴｵ", "1112131415##", Outcome::Accepted},
    MappingCase{"DocomoSmallTsuAndYa", D, "ｯｬｭｮ", "ﾂﾔﾕﾖ", "43818385##", Outcome::Accepted},
    MappingCase{"TokyoSmallKana", T, "ｧｯｬｭｮ", "ｱﾂﾔﾕﾖ", "*2*21143818385#", Outcome::Accepted},
    MappingCase{"DocomoProlongedMarkAlone", D, "ｰ", "-", "*2##", Outcome::Accepted},
    MappingCase{"TokyoProlongedMarkAlone", T, "ｰ", "-", "*2#", Outcome::Accepted},
    MappingCase{"DocomoProlongedMarkInTable", D, "ｱｰ", "ｱ-", "1107##", Outcome::Accepted},
    MappingCase{"TokyoProlongedMarkInTable", T, "ｱｰ", "ｱ-", "*2*21169#", Outcome::Accepted},
    // The whole text is mapped before the first character is looked at, so
    // the part after a failing character is mapped too.
    MappingCase{"MappedPastBadCharacter", D, "ｱ｡aｧｰ", "ｱ｡Aｱ-", "11", Outcome::BadCharacter},
    MappingCase{"MappedPastDoubleByte", T, "あbｨ", "あBｲ", "", Outcome::DoubleByte},
    // Only a to z and the ten small kana change.
    MappingCase{"OtherBytesUnchanged", D, "@[`{~", "@[`{~", "", Outcome::BadCharacter}),
    RowName);

} // namespace
