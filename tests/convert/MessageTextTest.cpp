// The conversion of UTF-8 messages into the encoder's Shift-JIS text. The
// expected bytes are written as half-width UTF-8 and converted by the test
// support's own iconv call, so they never depend on ICU.
#include "MessageText.h"

#include "SjisLiteral.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct ConversionRow {
    const char* input;
    TextConversion conversion;
    const char* expected; // UTF-8 of the Shift-JIS text expected
};

class ConversionTest : public ::testing::TestWithParam<ConversionRow> {};

TEST_P(ConversionTest, GivesTheHalfWidthShiftJisText)
{
    const ConversionRow& row = GetParam();
    char szText[MESSAGE_TEXT_SIZE];
    std::memset(szText, 'x', sizeof szText);
    const MessageTextResult result = ConvertMessageText(row.input, row.conversion, szText);
    ASSERT_TRUE(result.Ok()) << DescribeMessageTextError(result);
    EXPECT_EQ(std::string(szText), S(row.expected)) << U(szText);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ConversionTest,
    ::testing::Values(
        // Plain ASCII and half-width katakana pass untouched.
        ConversionRow{"OK 5", TextConversion::HalfWidth, "OK 5"},
        ConversionRow{"ｶﾞﾝﾊﾞﾚ", TextConversion::HalfWidth, "ｶﾞﾝﾊﾞﾚ"},
        // Full-width katakana with voicing marks split into two bytes.
        ConversionRow{"ガンバレ", TextConversion::HalfWidth, "ｶﾞﾝﾊﾞﾚ"},
        // Hiragana go through katakana to half-width.
        ConversionRow{"ぱぴぷ", TextConversion::HalfWidth, "ﾊﾟﾋﾟﾌﾟ"},
        ConversionRow{"やまだ", TextConversion::HalfWidth, "ﾔﾏﾀﾞ"},
        // Full-width Latin letters, digits, symbols and the ideographic
        // space.
        ConversionRow{"Ａ１ｂ＃＊　", TextConversion::HalfWidth, "A1b#* "},
        // Japanese punctuation and the long-vowel mark.
        ConversionRow{"「ラーメン」、。", TextConversion::HalfWidth, "｢ﾗｰﾒﾝ｣､｡"},
        // A mix of half- and full-width text.
        ConversionRow{"ﾃｽﾄ テスト test", TextConversion::HalfWidth, "ﾃｽﾄ ﾃｽﾄ test"},
        // A kanji has no half-width form: it passes through for the
        // encoder to reject.
        ConversionRow{"漢字", TextConversion::HalfWidth, "漢字"},
        // Exact: full-width text stays full-width.
        ConversionRow{"ガンバレ", TextConversion::Exact, "ガンバレ"},
        ConversionRow{"ぱＡ", TextConversion::Exact, "ぱＡ"},
        ConversionRow{"ｶﾞﾝﾊﾞﾚ", TextConversion::Exact, "ｶﾞﾝﾊﾞﾚ"},
        ConversionRow{"", TextConversion::HalfWidth, ""}));

struct ErrorRow {
    std::string input;
    MessageTextError error;
    const char* description;
};

class ConversionErrorTest : public ::testing::TestWithParam<ErrorRow> {};

TEST_P(ConversionErrorTest, LeavesTheBufferEmptyAndSaysWhy)
{
    const ErrorRow& row = GetParam();
    char szText[MESSAGE_TEXT_SIZE];
    std::memset(szText, 'x', sizeof szText);
    const MessageTextResult result = ConvertMessageText(row.input, TextConversion::HalfWidth, szText);
    EXPECT_EQ(result.error, row.error);
    EXPECT_EQ(szText[0], '\0');
    EXPECT_EQ(DescribeMessageTextError(result), row.description);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ConversionErrorTest,
    ::testing::Values(
        ErrorRow{"\xff", MessageTextError::NotUtf8, "the message is not valid UTF-8"},
        ErrorRow{"ab\xe3\x81", MessageTextError::NotUtf8, "the message is not valid UTF-8"},
        // An overlong form of "/".
        ErrorRow{"\xc0\xaf", MessageTextError::NotUtf8, "the message is not valid UTF-8"},
        // A surrogate encoded on its own.
        ErrorRow{"\xed\xa0\x80", MessageTextError::NotUtf8, "the message is not valid UTF-8"},
        ErrorRow{std::string("a\0b", 3), MessageTextError::NulCharacter, "the message holds a NUL character"},
        ErrorRow{"ｱ😀", MessageTextError::NoShiftJis, "the character \"😀\" (U+1F600) has no Shift-JIS form"},
        ErrorRow{"é", MessageTextError::NoShiftJis, "the character \"é\" (U+00E9) has no Shift-JIS form"},
        ErrorRow{std::string(128, 'A'), MessageTextError::TooLong,
                 "the message is too long: 128 bytes, at most 127 fit in Shift-JIS"},
        // 64 kanji are 128 bytes in Shift-JIS.
        ErrorRow{[] { std::string s; for (int i = 0; i < 64; ++i) s += "漢"; return s; }(),
                 MessageTextError::TooLong, "the message is too long: 128 bytes, at most 127 fit in Shift-JIS"},
        ErrorRow{std::string(100000, 'A'), MessageTextError::TooLong,
                 "the message is too long: 100000 bytes, at most 127 fit in Shift-JIS"}));

TEST(ConversionLimitTest, TheLongestTextFitsWithItsTerminator)
{
    char szText[MESSAGE_TEXT_SIZE];
    // 127 full-width letters become 127 half-width bytes.
    std::string input;
    for (int i = 0; i < 127; ++i)
        input += "Ａ";
    const MessageTextResult result = ConvertMessageText(input, TextConversion::HalfWidth, szText);
    ASSERT_TRUE(result.Ok()) << DescribeMessageTextError(result);
    EXPECT_EQ(std::string(szText), std::string(127, 'A'));
}

TEST(ConversionLimitTest, AVoicedKanaThatSplitsPastTheLimitIsTooLong)
{
    // 63 "ガ" give 126 bytes; one more gives 128.
    std::string input;
    for (int i = 0; i < 64; ++i)
        input += "ガ";
    char szText[MESSAGE_TEXT_SIZE];
    const MessageTextResult result = ConvertMessageText(input, TextConversion::HalfWidth, szText);
    EXPECT_EQ(result.error, MessageTextError::TooLong);
    EXPECT_EQ(result.nLength, 128u);
}

struct NeedRow {
    const char* input;
    bool needs;
};

class NeedsHalfWidthTest : public ::testing::TestWithParam<NeedRow> {};

TEST_P(NeedsHalfWidthTest, TellsWhetherTheTransformsMustRun)
{
    EXPECT_EQ(NeedsHalfWidth(GetParam().input), GetParam().needs) << GetParam().input;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NeedsHalfWidthTest,
    ::testing::Values(NeedRow{"", false}, NeedRow{"ABC 123 #*", false}, NeedRow{"｡ｶﾞﾝﾊﾞﾚﾟ", false},
                      NeedRow{"ｶﾞﾝﾊﾞﾚ!", false},
                      // U+FF60 and U+FFA0 lie just outside the half-width katakana.
                      NeedRow{"\xef\xbd\xa0", true}, NeedRow{"\xef\xbe\xa0", true},
                      NeedRow{"Ａ", true}, NeedRow{"ｶが", true}, NeedRow{"é", true}));

} // namespace
