// The send window's buttons stay usable while an encoder's message box is
// open, so a second encoding can run inside the first one. The encoder keeps
// nothing between calls, so neither disturbs the other.
#include "EncoderHarness.h"
#include "PagerEncoder.h"
#include "SjisLiteral.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(EncoderReentry, SecondEncodingWhileMessageIsShown)
{
    CSettings settings;
    std::strcpy(settings.GetSendInfo()->szDocomoEndCode, "##");
    MessageBoxRecorder recorder;
    Encoded inner{};
    recorder.OnNextBox([&] { inner = RunEncoder(Carrier::Tokyo, S("ﾊｰｲ")); });

    std::string text = S("ｶﾞ｡");
    char code[PAGER_CODE_SIZE] = {};
    CPagerEncoder encoder(&settings);
    EXPECT_EQ(encoder.EncodeDocomo(text.data(), code), 0);

    EXPECT_STREQ(code, "2104");
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].text, S("へんな字いれちゃ、やぁだぁっ。"));
    EXPECT_EQ(inner.code, "*2*2616912#");
    ExpectOutcome(inner, Outcome::Accepted);
}

} // namespace
