// Every byte 0x00 to 0xFF through both carriers' encoders, at the start of
// a text (numeric part) and after a table character (table part), against
// an expectation built here from the code tables written out as characters.
#include "CodeTableText.h"
#include "EncoderHarness.h"
#include "SjisLiteral.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

struct CarrierRules {
    Carrier carrier;
    std::map<unsigned char, std::string> codes;
    // Codes for the numeric part only; once a table character has come, the same characters are
    // looked up in codes.
    std::map<unsigned char, std::string> symbols;
    std::string prefix;
    std::string endCode;
};

CarrierRules RulesOf(Carrier carrier)
{
    // Tokyo has a numeric code for - alone, so a ( at the start of a text opens the table there:
    // "*2*282#" against Docomo's "*4##".
    if (carrier == Carrier::Docomo)
        return {carrier, CodesOf(DOCOMO_TABLE), {{'-', "*2"}, {'(', "*4"}, {')', "*6"}, {' ', "*8"}}, "",
                DOCOMO_END};
    return {carrier, CodesOf(TOKYO_TABLE), {{'-', "*2"}}, "*2*2", TOKYO_END};
}

unsigned char Mapped(unsigned char b)
{
    if (b >= 'a' && b <= 'z')
        return static_cast<unsigned char>(b - 'a' + 'A');
    const std::string small = S(SMALL_KANA), large = S(LARGE_KANA);
    const std::size_t at = small.find(static_cast<char>(b));
    return at == std::string::npos ? b : static_cast<unsigned char>(large[at]);
}

bool IsLead(unsigned char b)
{
    // The first-byte ranges of double-byte Shift-JIS. Half-width kana, 0xA1 to 0xDF, lie in the
    // gap between them.
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

struct Expectation {
    std::string code;
    Outcome outcome;
};

// What the encoder gives for `head` (already coded as headCode, and holding
// a table character when inTable) followed by the byte b.
Expectation Expect(const CarrierRules& rules, unsigned char b, const std::string& headCode, bool inTable)
{
    // Byte 0 stands for nothing after the head, so only the end code follows.
    if (b == 0)
        return {headCode + rules.endCode, Outcome::Accepted};
    // Comes before the prefix is added: a double-byte character leaves Tokyo's "12あ" at "12",
    // without *2*2.
    if (IsLead(b))
        return {headCode, Outcome::DoubleByte};
    const unsigned char m = Mapped(b);
    if (!inTable && m >= '0' && m <= '9')
        return {headCode + char(m) + rules.endCode, Outcome::Accepted};
    // Looked up after mapping, so ｰ counts as - and gives *2.
    if (!inTable && rules.symbols.count(m))
        return {headCode + rules.symbols.at(m) + rules.endCode, Outcome::Accepted};
    // The prefix is written before the lookup, so a bad character in Tokyo's numeric part still
    // leaves *2*2. For a good one, e becomes E and gives *2*2, 10 and #.
    const std::string tableHead = inTable ? headCode : headCode + rules.prefix;
    if (!rules.codes.count(m))
        return {tableHead, Outcome::BadCharacter};
    return {tableHead + rules.codes.at(m) + rules.endCode, Outcome::Accepted};
}

class EncoderTable : public ::testing::TestWithParam<Carrier> {};

TEST_P(EncoderTable, EveryByteBeforeTableCharacter)
{
    const CarrierRules rules = RulesOf(GetParam());
    for (int b = 0; b <= 0xFF; ++b) {
        // One test covers all 256 bytes, so a failure needs the byte's value to be of use.
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << b);
        const Expectation expected = Expect(rules, static_cast<unsigned char>(b), "", false);
        // Byte 0 is passed as an empty text, as a NUL would end the text anyway.
        const Encoded encoded = RunEncoder(rules.carrier, std::string(b ? 1 : 0, char(b)));
        EXPECT_EQ(encoded.code, expected.code);
        ExpectOutcome(encoded, expected.outcome);
    }
}

TEST_P(EncoderTable, EveryByteAfterTableCharacter)
{
    const CarrierRules rules = RulesOf(GetParam());
    // ﾜ has code 01 in both tables, so one head serves both carriers.
    const std::string head = S("ﾜ");
    const std::string headCode = rules.prefix + "01";
    for (int b = 0; b <= 0xFF; ++b) {
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << b);
        const Expectation expected = Expect(rules, static_cast<unsigned char>(b), headCode, true);
        const Encoded encoded = RunEncoder(rules.carrier, head + std::string(b ? 1 : 0, char(b)));
        EXPECT_EQ(encoded.code, expected.code);
        ExpectOutcome(encoded, expected.outcome);
    }
}

// A few cells named outright, so that a fault shared by the sweep's
// expectation and the encoder still shows.
TEST(EncoderTableCells, NamedCells)
{
    EXPECT_EQ(RunEncoder(Carrier::Docomo, S("ﾃ")).code, "44##");
    EXPECT_EQ(RunEncoder(Carrier::Docomo, S("ﾛ")).code, "95##");
    EXPECT_EQ(RunEncoder(Carrier::Docomo, S("ﾞ")).code, "04##");
    EXPECT_EQ(RunEncoder(Carrier::Docomo, S("&")).code, "08##");
    EXPECT_EQ(RunEncoder(Carrier::Tokyo, S("ﾃ")).code, "*2*244#");
    EXPECT_EQ(RunEncoder(Carrier::Tokyo, S("E")).code, "*2*210#");
    EXPECT_EQ(RunEncoder(Carrier::Tokyo, S("ﾟ")).code, "*2*205#");
    EXPECT_EQ(RunEncoder(Carrier::Tokyo, S("&")).code, "*2*277#");
}

INSTANTIATE_TEST_SUITE_P(BothCarriers, EncoderTable,
                         ::testing::Values(Carrier::Docomo, Carrier::Tokyo),
                         [](const auto& info) {
                             return std::string(info.param == Carrier::Docomo ? "Docomo" : "Tokyo");
                         });

} // namespace
