// Shift-JIS helpers: the lead-byte and trail-byte ranges, the length of a
// character, comparison without regard to Latin case, conversion at the
// edges and truncation that never splits a double-byte character.
#include "Sjis.h"

#include "SjisLiteral.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Sjis, LeadBytesAreTheTwoCodePage932Ranges)
{
    for (int b = 0; b < 256; ++b) {
        bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        EXPECT_EQ(IsDBCSLeadByte(static_cast<unsigned char>(b)), lead ? TRUE : FALSE) << b;
    }
}

TEST(Sjis, TrailBytesAreTheTwoCodePage932Ranges)
{
    // The trail range overlaps ASCII letters and the lead-byte range, so a byte's role can be told
    // only from the byte before it. 0x7F is the gap between the two ranges.
    for (int b = 0; b < 256; ++b) {
        bool trail = (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
        EXPECT_EQ(IsSjisTrailByte(static_cast<unsigned char>(b)), trail ? TRUE : FALSE) << b;
    }
}

// Both numbers are in bytes: the index where the character starts and the length expected there.
struct LengthRow {
    const char* what;
    std::string text;
    std::size_t at;
    std::size_t expected;
};

void PrintTo(const LengthRow& row, std::ostream* out)
{
    *out << row.what;
}

class SjisLength : public ::testing::TestWithParam<LengthRow> {};

TEST_P(SjisLength, CountsALeadByteWithItsTrailByte)
{
    EXPECT_EQ(SjisCharLength(GetParam().text, GetParam().at), GetParam().expected);
}

// A lead byte takes the next byte only if that is a valid trail byte. '=' (0x3D), a blank and a
// line end are below 0x40, so they stay characters of their own after a stray lead byte, while
// 0x5D is swallowed as part of a character.
INSTANTIATE_TEST_SUITE_P(Rows, SjisLength, ::testing::Values(
    LengthRow{"Latin letter", "ab", 0, 1},
    LengthRow{"half-width katakana", "\xB6\xDE", 0, 1},
    LengthRow{"double-byte character", "\x82\xA0", 0, 2},
    LengthRow{"trail byte that looks like a letter", "\x83\x41", 0, 2},
    LengthRow{"trail byte that looks like ']'", "\x83\x5D", 0, 2},
    LengthRow{"lead byte at the end", "a\x82", 1, 1},
    LengthRow{"lead byte before '='", "\x83=", 0, 1},
    LengthRow{"lead byte before a blank", "\x83 ", 0, 1},
    LengthRow{"lead byte before a line end", "\x83\r", 0, 1},
    LengthRow{"last lead byte 0xFC", "\xFC\xFC", 0, 2},
    LengthRow{"0xFD is no lead byte", "\xFD\x40", 0, 1}));

struct CompareRow {
    const char* what;
    std::string a;
    std::string b;
    int expected; // the sign of the result
};

void PrintTo(const CompareRow& row, std::ostream* out)
{
    *out << row.what;
}

class SjisCompare : public ::testing::TestWithParam<CompareRow> {};

TEST_P(SjisCompare, FoldsLatinLettersOnly)
{
    const CompareRow& row = GetParam();
    // Reduces the result to -1, 0 or 1, since only its sign is compared with the row.
    auto sign = [](int value) { return (value > 0) - (value < 0); };
    EXPECT_EQ(sign(SjisCompareNoCase(row.a, row.b)), row.expected);
    EXPECT_EQ(sign(SjisCompareNoCase(row.b, row.a)), -row.expected) << "the order is the same both ways";
}

// Folding to capitals matters for the characters between the two cases: '_' is 0x5F, above 'A'
// (0x41) but below 'a' (0x61), so it sorts after "a" here.
INSTANTIATE_TEST_SUITE_P(Rows, SjisCompare, ::testing::Values(
    CompareRow{"equal", "Port", "Port", 0},
    CompareRow{"Latin case", "NTT DOCOMO WAIT", "ntt docomo wait", 0},
    CompareRow{"empty texts", "", "", 0},
    CompareRow{"a text before its longer one", "COM", "com2", -1},
    CompareRow{"by the letter, not its case", "apple", "BANANA", -1},
    CompareRow{"letters fold to capitals", "_", "a", 1},
    CompareRow{"trail bytes are not folded", "\x83\x41", "\x83\x61", -1},
    CompareRow{"double-byte characters equal", "\x83\x82\x83\x66", "\x83\x82\x83\x66", 0},
    CompareRow{"bytes from 0x80 are not folded", "\xC1", "\xE1", -1},
    CompareRow{"a broken character before a whole one", "\x83=", "\x83\x41", -1},
    CompareRow{"half-width katakana", "\xB1", "\xB2", -1}));

TEST(SjisStartsWith, MatchesWholeCharactersWithoutCase)
{
    EXPECT_TRUE(SjisStartsWithNoCase("Tokyo", "to"));
    EXPECT_TRUE(SjisStartsWithNoCase("Tokyo", ""));
    EXPECT_TRUE(SjisStartsWithNoCase("\x82\xE2\x82\xDC", "\x82\xE2"));
    EXPECT_FALSE(SjisStartsWithNoCase("To", "Tok"));
    EXPECT_FALSE(SjisStartsWithNoCase("\x83\x41", "\x83\x61")) << "a trail byte is not folded";
    // A plain byte comparison would accept this prefix; the match has to end on a character border
    // of the text.
    EXPECT_FALSE(SjisStartsWithNoCase("\x83\x41", "\x83")) << "half a character is no prefix";
    EXPECT_FALSE(SjisStartsWithNoCase("\x83\x41", "A")) << "a trail byte is not a character of its own";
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
    // This byte is malformed UTF-8, unlike the emoji above, which is valid but has no Shift-JIS
    // code.
    EXPECT_FALSE(Utf8ToSjis("\xFF").has_value());
}

TEST(Sjis, InvalidBytesBecomeReplacementCharacters)
{
    EXPECT_EQ(SjisToUtf8("A\x81"), "A\xEF\xBF\xBD");
}

struct TruncCase {
    const char* src;
    size_t size;
    const char* expected;
};

class Truncate : public ::testing::TestWithParam<TruncCase> {};

TEST_P(Truncate, NeverSplitsADoubleByteCharacter)
{
    char buf[16];
    // The fill makes a write at index size visible, so the sizes in the table must stay below 16.
    std::memset(buf, 'X', sizeof buf);
    CopySjisPrefix(buf, GetParam().size, GetParam().src);
    EXPECT_STREQ(buf, GetParam().expected);
    EXPECT_EQ(buf[GetParam().size], 'X') << "wrote past the buffer";
}

// Size 4 leaves three bytes for two double-byte characters, so one is copied and the half is
// dropped. A lone lead byte at the end of the source is kept when it fits, because no trail byte
// is cut from it.
INSTANTIATE_TEST_SUITE_P(Cases, Truncate, ::testing::Values(
    TruncCase{"abc", 4, "abc"},
    TruncCase{"abcd", 4, "abc"},
    TruncCase{"a\x82\xA0", 3, "a"},
    TruncCase{"a\x82\xA0", 4, "a\x82\xA0"},
    TruncCase{"\xB6\xDE", 2, "\xB6"},
    TruncCase{"\x82\xA0\x82\xA2", 4, "\x82\xA0"},
    TruncCase{"a\x82", 3, "a\x82"},
    TruncCase{"", 1, ""}));

TEST(SjisCopyPrefix, CopiesFromAViewAndGivesTheLength)
{
    char buf[8];
    std::memset(buf, 'X', sizeof buf);
    // The result counts the copied bytes without the NUL: three bytes of room take one two-byte
    // character.
    EXPECT_EQ(CopySjisPrefix(buf, 4, std::string_view("\x82\xA0\x82\xA2", 4)), 2u);
    EXPECT_STREQ(buf, "\x82\xA0");
    // The explicit length is needed, as a view built from the bare literal would end at the first
    // NUL. Five bytes and the terminator fit into 8.
    EXPECT_EQ(CopySjisPrefix(buf, 8, std::string_view("ab\0cd", 5)), 5u) << "a view may hold NUL bytes";
    // The copy before left "ab" at the start of the buffer, so an 'a' still there shows that not
    // even a NUL was written.
    EXPECT_EQ(CopySjisPrefix(buf, 0, "abc"), 0u);
    EXPECT_EQ(buf[0], 'a') << "size 0 writes nothing";
}

} // namespace
