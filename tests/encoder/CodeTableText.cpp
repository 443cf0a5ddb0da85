/*
 * Holds the expected code tables of the two carriers as readable text and turns either into a
 * lookup from character to code. The row gives the first digit of a code and the column the
 * second, both counted from 0. CodesOf reports a malformed table as a test failure and still
 * returns a map.
 */
#include "CodeTableText.h"

#include "SjisLiteral.h"

#include <gtest/gtest.h>

// "ｱ" in row 1, column 1 has the code 11, and "(" in row 8, column 2 has 82.
const CodeTableText DOCOMO_TABLE = {{
    {"0", "ﾜ", "ｦ", "ﾝ", "ﾞ", "ﾟ", "/", "-", "&", " "},
    {"1", "ｱ", "ｲ", "ｳ", "ｴ", "ｵ", "A", "B", "C", "D"},
    {"2", "ｶ", "ｷ", "ｸ", "ｹ", "ｺ", "E", "F", "G", "H"},
    {"3", "ｻ", "ｼ", "ｽ", "ｾ", "ｿ", "I", "J", "K", "L"},
    {"4", "ﾀ", "ﾁ", "ﾂ", "ﾃ", "ﾄ", "M", "N", "O", "P"},
    {"5", "ﾅ", "ﾆ", "ﾇ", "ﾈ", "ﾉ", "Q", "R", "S", "T"},
    {"6", "ﾊ", "ﾋ", "ﾌ", "ﾍ", "ﾎ", "U", "V", "W", "X"},
    {"7", "ﾏ", "ﾐ", "ﾑ", "ﾒ", "ﾓ", "Y", "Z", "?", "|"},
    {"8", "ﾔ", "(", "ﾕ", ")", "ﾖ", "#", "*", "", "\\"},
    {"9", "ﾗ", "ﾘ", "ﾙ", "ﾚ", "ﾛ", "", "", "", ""},
}};

// The digits are scattered here: "6" is 06, "5" is 90 and "1" is 96.
const CodeTableText TOKYO_TABLE = {{
    {"0", "ﾜ", "ｦ", "ﾝ", "ﾞ", "ﾟ", "6", "7", "8", "9"},
    {"E", "ｱ", "ｲ", "ｳ", "ｴ", "ｵ", "A", "B", "C", "D"},
    {"J", "ｶ", "ｷ", "ｸ", "ｹ", "ｺ", "F", "G", "H", "I"},
    {"O", "ｻ", "ｼ", "ｽ", "ｾ", "ｿ", "K", "L", "M", "N"},
    {"T", "ﾀ", "ﾁ", "ﾂ", "ﾃ", "ﾄ", "P", "Q", "R", "S"},
    {"Y", "ﾅ", "ﾆ", "ﾇ", "ﾈ", "ﾉ", "U", "V", "W", "X"},
    {"/", "ﾊ", "ﾋ", "ﾌ", "ﾍ", "ﾎ", "Z", "?", "!", "-"},
    {"", "ﾏ", "ﾐ", "ﾑ", "ﾒ", "ﾓ", "\\", "&", "", ""},
    {"", "ﾔ", "(", "ﾕ", ")", "ﾖ", "*", "#", " ", ""},
    {"5", "ﾗ", "ﾘ", "ﾙ", "ﾚ", "ﾛ", "1", "2", "3", "4"},
}};

const char* const SMALL_KANA = "ｧｨｩｪｫｯｬｭｮｰ";
const char* const LARGE_KANA = "ｱｲｳｴｵﾂﾔﾕﾖ-";

std::map<unsigned char, std::string> CodesOf(const CodeTableText& table)
{
    std::map<unsigned char, std::string> codes;
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 10; ++col) {
            // Half-width kana take one byte in Shift-JIS but three in UTF-8, so the length is
            // checked after the conversion.
            const std::string cell = S(table[row][col]);
            if (cell.empty())
                continue;
            EXPECT_EQ(cell.size(), 1u) << table[row][col];
            // emplace does not overwrite, so a repeated character keeps its first code.
            const bool fresh = codes.emplace(static_cast<unsigned char>(cell[0]),
                                             std::string{char('0' + row), char('0' + col)})
                                   .second;
            EXPECT_TRUE(fresh) << table[row][col] << " stands in two cells";
        }
    }
    return codes;
}
