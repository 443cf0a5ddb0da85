// Shift-JIS helpers: the lead-byte ranges, conversion at the edges and
// truncation that never splits a double-byte character.
#include "Sjis.h"

#include "SjisLiteral.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Sjis, LeadBytesAreTheTwoCodePage932Ranges)
{
    // Walks all byte values, so the borders of both ranges are covered, and the half-width
    // katakana between them count as single bytes.
    for (int b = 0; b < 256; ++b) {
        bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        EXPECT_EQ(IsDBCSLeadByte(static_cast<unsigned char>(b)), lead ? TRUE : FALSE) << b;
    }
}

TEST(Sjis, ConvertsBothWays)
{
    EXPECT_EQ(Utf8ToSjis("ｶﾞﾝﾊﾞﾚ").value(), "\xB6\xDE\xDD\xCA\xDE\xDA");
    EXPECT_EQ(Utf8ToSjis("へんっ").value(), "\x82\xD6\x82\xF1\x82\xC1");
    EXPECT_EQ(SjisToUtf8("\x82\xD6\x82\xF1\x82\xC1"), "へんっ");
    // Code page 932 has the full-width tilde and the curly quotes of the
    // program's messages.
    EXPECT_TRUE(Utf8ToSjis("～“AT”").has_value());
}

TEST(Sjis, RefusesWhatCodePage932CannotHold)
{
    EXPECT_FALSE(Utf8ToSjis("😀").has_value());
    // 0xFF occurs in no valid UTF-8 text, so here the input itself is malformed.
    EXPECT_FALSE(Utf8ToSjis("\xFF").has_value());
}

TEST(Sjis, InvalidBytesBecomeReplacementCharacters)
{
    // 0x81 is a lead byte with no trail byte after it; it becomes U+FFFD, which is EF BF BD in
    // UTF-8.
    EXPECT_EQ(SjisToUtf8("A\x81"), "A\xEF\xBF\xBD");
}

// The size counts the NUL. With size 3, "a\x82\xA0" has room for two bytes, but the second would
// be half a character, so only "a" is kept.
struct TruncCase {
    const char* src;
    size_t size;
    const char* expected;
};

class Truncate : public ::testing::TestWithParam<TruncCase> {};

TEST_P(Truncate, NeverSplitsADoubleByteCharacter)
{
    char buf[16];
    std::memset(buf, 'X', sizeof buf);
    CopySjisTruncated(buf, GetParam().size, GetParam().src);
    EXPECT_STREQ(buf, GetParam().expected);
    EXPECT_EQ(buf[GetParam().size], 'X') << "wrote past the buffer";
}

INSTANTIATE_TEST_SUITE_P(Cases, Truncate, ::testing::Values(
    TruncCase{"abc", 4, "abc"},
    TruncCase{"abcd", 4, "abc"},
    TruncCase{"a\x82\xA0", 3, "a"},
    TruncCase{"a\x82\xA0", 4, "a\x82\xA0"},
    TruncCase{"\xB6\xDE", 2, "\xB6"},
    TruncCase{"", 1, ""}));

} // namespace
