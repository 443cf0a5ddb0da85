// Every cell of both code tables through the decoder, against the tables
// written out as characters: a cell's code reads as its character after a
// table character (and at the start of the table part, where the numeric
// part cannot hold the character), that reading encodes back to the code,
// and an empty cell's code reads only as digits.
#include "CodeTableText.h"
#include "EncoderHarness.h"
#include "PagerDecoder.h"
#include "SjisLiteral.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TableRules {
    Carrier carrier;
    const CodeTableText& table;
    std::string prefix;        // the mode prefix
    std::string prefixReading; // the prefix read as symbols
    std::string numericOnly;   // characters that the numeric part holds besides digits
};

TableRules RulesOf(Carrier carrier)
{
    if (carrier == Carrier::Docomo)
        return {carrier, DOCOMO_TABLE, "", "", "-() "};
    return {carrier, TOKYO_TABLE, "*2*2", "--", "-"};
}

class PagerDecoderTable : public ::testing::TestWithParam<Carrier> {};

TEST_P(PagerDecoderTable, EveryCellBothWays)
{
    const TableRules rules = RulesOf(GetParam());
    const PagerCoding coding = CodingOf(rules.carrier);
    const std::string end(DefaultEndCode(coding));
    const std::string head = S("ｱ");
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 10; ++col) {
            const std::string pair{char('0' + row), char('0' + col)};
            const std::string cell = S(rules.table[row][col]);
            SCOPED_TRACE("cell " + pair + " " + rules.table[row][col]);

            const std::string code = rules.prefix + "11" + pair + end;
            const PagerDecoding afterHead = DecodePagerCode(coding, code);
            EXPECT_EQ(afterHead.status, DecodeStatus::Complete);
            if (cell.empty()) {
                EXPECT_EQ(afterHead.readings, std::vector<std::string>{rules.prefixReading + "11" + pair});
                continue;
            }
            ASSERT_FALSE(afterHead.readings.empty());
            EXPECT_EQ(afterHead.readings[0], head + cell);
            EXPECT_EQ(RunEncoder(rules.carrier, head + cell).code, code);

            const bool numeric = (cell[0] >= '0' && cell[0] <= '9') || rules.numericOnly.find(cell[0]) != std::string::npos;
            const PagerDecoding first = DecodePagerCode(coding, rules.prefix + pair + end);
            ASSERT_FALSE(first.readings.empty());
            if (numeric) {
                EXPECT_EQ(first.readings, std::vector<std::string>{rules.prefixReading + pair});
            } else {
                EXPECT_EQ(first.readings[0], cell);
                EXPECT_EQ(RunEncoder(rules.carrier, cell).code, rules.prefix + pair + end);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothCarriers, PagerDecoderTable, ::testing::Values(Carrier::Docomo, Carrier::Tokyo),
                         [](const auto& info) {
                             return std::string(info.param == Carrier::Docomo ? "Docomo" : "Tokyo");
                         });

} // namespace
