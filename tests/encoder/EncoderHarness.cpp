/*
 * Runs the pager encoder on buffers of its own and collects what a test can check afterwards. The
 * shorter forms of RunEncoder choose an end code, store it in new settings and end in the form
 * that takes settings, which makes the call. Damage to the buffer is reported during that call,
 * while ExpectOutcome later judges the result and the message.
 */
#include "EncoderHarness.h"

#include "PagerEncoder.h"
#include "SjisLiteral.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t GUARD_SIZE = 64;
constexpr char GUARD_BYTE = '\xA5';
// The code buffer is filled with this before the call, so a code that the
// encoder forgot to terminate shows up.
constexpr char FILL_BYTE = '\x5A';

std::string MessageOf(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Accepted: return "";
    case Outcome::DoubleByte: return S("全角文字は入力できません。半角文字で再入力してください。\n");
    case Outcome::BadCharacter: return S("へんな字いれちゃ、やぁだぁっ。");
    case Outcome::TooLong: return S("文字数オーバーだよ。");
    }
    return "";
}

// Stores value into a zeroed field of N bytes, at most N - 1 of them.
template <std::size_t N>
void StoreField(char (&field)[N], const std::string& value)
{
    // Clearing the whole field first leaves a terminator behind the value, even when the value is
    // cut to N - 1 bytes.
    std::memset(field, 0, N);
    std::memcpy(field, value.data(), std::min(value.size(), N - 1));
}

} // namespace

const char* CarrierName(Carrier carrier)
{
    return carrier == Carrier::Docomo ? "NTT DOCOMO" : "Tokyo Telemessage";
}

PagerCoding CodingOf(Carrier carrier)
{
    return carrier == Carrier::Docomo ? PagerCoding::Docomo : PagerCoding::Tokyo;
}

Encoded RunEncoder(Carrier carrier, const std::string& text, CSettings& settings)
{
    // Has to exist before the encoder is called, so that its message boxes are recorded.
    MessageBoxRecorder recorder;
    // The encoder gets a writable, terminated copy, and the caller's text stays as it was.
    std::vector<char> textBuffer(text.begin(), text.end());
    textBuffer.push_back('\0');
    std::vector<char> codeBuffer(PAGER_CODE_SIZE + GUARD_SIZE, GUARD_BYTE);
    std::memset(codeBuffer.data(), FILL_BYTE, PAGER_CODE_SIZE);

    CPagerEncoder encoder(&settings);
    const int result = carrier == Carrier::Docomo
                           ? encoder.EncodeDocomo(textBuffer.data(), codeBuffer.data())
                           : encoder.EncodeTokyo(textBuffer.data(), codeBuffer.data());

    for (std::size_t i = PAGER_CODE_SIZE; i < codeBuffer.size(); ++i) {
        if (codeBuffer[i] != GUARD_BYTE) {
            // One report is enough, so the loop stops at the first damaged byte.
            ADD_FAILURE() << "byte " << i << " past the code buffer was written";
            break;
        }
    }
    const void* end = std::memchr(codeBuffer.data(), '\0', PAGER_CODE_SIZE);
    EXPECT_NE(end, nullptr) << "the code is not terminated inside the buffer";
    // Without a terminator the whole code area is taken, which keeps the copy below from reading
    // into the guard bytes.
    const std::size_t codeLength =
        end ? static_cast<const char*>(end) - codeBuffer.data() : PAGER_CODE_SIZE;
    return {result, std::string(codeBuffer.data(), codeLength), std::string(textBuffer.data()),
            recorder.Messages()};
}

Encoded RunEncoder(Carrier carrier, const std::string& text, const std::string& endCode)
{
    CSettings settings;
    SENDINFO* info = settings.GetSendInfo();
    EXPECT_LT(endCode.size(), sizeof info->szDocomoEndCode) << "end code too long for the field";
    // Both fields get the code, so the choice of carrier does not matter here.
    StoreField(info->szDocomoEndCode, endCode);
    StoreField(info->szTokyoEndCode, endCode);
    return RunEncoder(carrier, text, settings);
}

Encoded RunEncoder(Carrier carrier, const std::string& text)
{
    return RunEncoder(carrier, text, carrier == Carrier::Docomo ? DOCOMO_END : TOKYO_END);
}

void ExpectOutcome(const Encoded& encoded, Outcome outcome)
{
    if (outcome == Outcome::Accepted) {
        EXPECT_EQ(encoded.result, 1);
        // The streamed text is evaluated only on failure, when the list is not empty, so
        // messages[0] exists.
        EXPECT_TRUE(encoded.messages.empty()) << "unexpected message: " << U(encoded.messages[0].text);
        return;
    }
    EXPECT_EQ(encoded.result, 0);
    // Must be an ASSERT, because the next line reads the first message.
    ASSERT_EQ(encoded.messages.size(), 1u);
    const RecordedMessage& message = encoded.messages[0];
    EXPECT_EQ(message.text, MessageOf(outcome)) << U(message.text);
    EXPECT_EQ(message.caption, S("へんっ"));
    EXPECT_EQ(message.type, MB_OK | MB_ICONEXCLAMATION);
}

// A count of zero or less gives an empty string.
std::string Repeat(const std::string& s, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
        result += s;
    return result;
}
