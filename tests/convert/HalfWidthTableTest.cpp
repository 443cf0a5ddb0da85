// The half-width conversion against the table of what it gave in its first
// form, ICU's transforms run from ICU's registry (HalfWidthTable.txt): every
// code point alone, and every kana, letter and half-width form followed by
// every voicing and combining mark, give the same code points as then.
#include "HalfWidth.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::vector<char32_t>& codePoints)
{
    std::string text;
    for (const char32_t c : codePoints) {
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else if (c < 0x800) {
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            text += static_cast<char>(0xE0 | (c >> 12));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (c >> 18));
            text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

std::string Hex(const std::string& utf8)
{
    std::string hex;
    char byte[4];
    for (const char c : utf8) {
        std::snprintf(byte, sizeof byte, "%02X ", static_cast<unsigned char>(c));
        hex += byte;
    }
    return hex;
}

std::vector<char32_t> CodePoints(const std::string& field)
{
    std::vector<char32_t> codePoints;
    std::istringstream in(field);
    std::string hex;
    while (in >> hex)
        codePoints.push_back(static_cast<char32_t>(std::stoul(hex, nullptr, 16)));
    return codePoints;
}

// The table, as UTF-8 input to UTF-8 result.
std::map<std::string, std::string> LoadTable()
{
    std::map<std::string, std::string> table;
    std::ifstream file(HALF_WIDTH_TABLE);
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        table[Utf8(CodePoints(line.substr(0, tab)))] = Utf8(CodePoints(line.substr(tab + 1)));
    }
    return table;
}

class HalfWidthTableTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { table = new std::map<std::string, std::string>(LoadTable()); }
    static void TearDownTestSuite() { delete table; }

    // Converts input and compares with the table (an input without a line
    // stays as it is); the first mismatches are reported, all are counted.
    void Check(const std::vector<char32_t>& codePoints)
    {
        const std::string input = Utf8(codePoints);
        const auto row = table->find(input);
        const std::string& expected = row == table->end() ? input : row->second;
        if (row != table->end())
            seen.insert(input);
        std::string error;
        const std::optional<std::string> result = ToHalfWidth(input, error);
        if (result && *result == expected)
            return;
        if (++mismatches <= 20)
            ADD_FAILURE() << "input " << Hex(input) << "gives " << (result ? Hex(*result) : "error " + error)
                          << "instead of " << Hex(expected);
    }

    static std::map<std::string, std::string>* table;
    std::set<std::string> seen;
    int mismatches = 0;
};

std::map<std::string, std::string>* HalfWidthTableTest::table = nullptr;

TEST_F(HalfWidthTableTest, EveryInputGivesWhatTheTableSays)
{
    ASSERT_FALSE(table->empty()) << "the table " << HALF_WIDTH_TABLE << " is missing";
    for (char32_t c = 1; c <= 0x10FFFF; ++c) {
        if (c < 0xD800 || c > 0xDFFF)
            Check({c});
    }
    const std::pair<char32_t, char32_t> bases[] = {{0x20, 0x7E}, {0x3000, 0x30FF}, {0x31F0, 0x31FF}, {0xFF01, 0xFF9F}};
    const char32_t marks[] = {0x300, 0x301, 0x308, 0x327, 0x3099, 0x309A, 0x309B, 0x309C, 0xFF9E, 0xFF9F};
    for (const auto& [first, last] : bases) {
        for (char32_t c = first; c <= last; ++c) {
            for (const char32_t mark : marks)
                Check({c, mark});
        }
    }
    EXPECT_EQ(mismatches, 0);
    // A line for an input that the loops above never make would go
    // unchecked.
    EXPECT_EQ(seen.size(), table->size());
}

} // namespace
