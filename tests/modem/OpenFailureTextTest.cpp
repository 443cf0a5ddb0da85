// The message of a failed open for every error code: the reason in
// brackets, or empty brackets for a code without one. The codes that no
// real device produces (-3, -5, -7, -11, -12, ...) are only reachable here.
#include "Comm.h"
#include "OpenFailureText.h"
#include "SjisLiteral.h"

#include <gtest/gtest.h>

namespace {

struct ReasonRow {
    std::int16_t code;
    const char* reason; // UTF-8
};

class OpenFailureTextTest : public testing::TestWithParam<ReasonRow> {};

TEST_P(OpenFailureTextTest, NamesTheReasonInBrackets)
{
    char text[kOpenMessageSize];
    BuildOpenFailureText(GetParam().code, text, sizeof(text));
    // Both sides go through U, so this compares converted text; the exact test below compares the
    // raw bytes.
    EXPECT_EQ(U(text), U(S(std::string("モデムの初期化ができなかったよ(PI-0004-E)。\n「") + GetParam().reason + "」\n")));
}

// The rows without a reason fill the gap between IE_DEFAULT (-5) and IE_HARDWARE (-10), step just
// past IE_BAUDRATE (-12), and end with the lowest 16-bit value, whose negation does not fit in 16
// bits.
INSTANTIATE_TEST_SUITE_P(Codes, OpenFailureTextTest,
                         testing::Values(ReasonRow{IE_BADID, "デバイス識別子が無効か、サポートされていません。"},
                                         ReasonRow{IE_OPEN, "デバイスはすでにオープンされています。"},
                                         ReasonRow{IE_NOPEN, "デバイスがオープンされていません。"},
                                         ReasonRow{IE_MEMORY, "関数がキューを割り当てることができません。"},
                                         ReasonRow{IE_DEFAULT, "デフォルトのパラメータが間違っています。"},
                                         ReasonRow{IE_HARDWARE, "ほかのデバイスがロックしています。"},
                                         ReasonRow{IE_BYTESIZE, "指定されたバイト サイズが無効です。"},
                                         ReasonRow{IE_BAUDRATE, "デバイスのボーレートはサポートされていません。"},
                                         ReasonRow{-6, ""}, ReasonRow{-7, ""}, ReasonRow{-8, ""},
                                         ReasonRow{-9, ""}, ReasonRow{-13, ""}, ReasonRow{-32768, ""}));

// Plain numbers and unconverted bytes tie code -2 to its text without relying on the IE_ constants
// or on U.
TEST(OpenFailureTextExactTest, CodesTwoAndSevenGiveTheseBytes)
{
    char text[kOpenMessageSize];
    BuildOpenFailureText(-2, text, sizeof(text));
    EXPECT_EQ(std::string(text), S("モデムの初期化ができなかったよ(PI-0004-E)。\n「デバイスはすでにオープンされています。」\n"));
    BuildOpenFailureText(-7, text, sizeof(text));
    EXPECT_EQ(std::string(text), S("モデムの初期化ができなかったよ(PI-0004-E)。\n「」\n"));
}

TEST(OpenFailureTextExactTest, SmallBufferIsNeverOverrun)
{
    char text[8] = "xxxxxxx";
    // The array has 8 bytes but the call is told 4, so a small overrun would land on the 'x' bytes
    // behind them.
    BuildOpenFailureText(-2, text, 4);
    // Built with an explicit length, the string keeps any NUL, so find can tell whether the
    // terminator lies within the first 4 bytes.
    EXPECT_EQ(std::string(text, 4).find('\0') != std::string::npos, true);
    EXPECT_EQ(text[5], 'x');
    BuildOpenFailureText(-2, text, 0);
    EXPECT_EQ(text[0], '\0');
}

} // namespace
