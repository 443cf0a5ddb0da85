// A message typed in UTF-8 (on a command line, piped from a mail, sent over
// the network) made into the Shift-JIS text that the pager code encoder
// takes, in a buffer of the encoder's input size.
//
// A terminal or a mail gives full-width text, which the encoder refuses, so
// unless the conversion is exact the text is first turned into the
// half-width forms that ICU's transforms Hiragana-Katakana and
// Fullwidth-Halfwidth give (HalfWidth.h: ガ → ｶﾞ, ぱ → ﾊﾟ, Ａ１ → A1,
// 「」、。ー → ｢｣､｡ｰ). Then iconv converts it to code page 932. A character
// that Shift-JIS holds but the encoder cannot carry (a kanji, a full-width
// symbol without a half-width form) passes through: the encoder reports it
// with its own message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The encoder's input, as the send window's message field holds it: at
// most 127 bytes of text and the terminating zero.
inline constexpr std::size_t MESSAGE_TEXT_SIZE = 128;

enum class TextConversion {
    HalfWidth, // full-width and hiragana characters become half-width
    Exact,     // the text is taken as it is
};

enum class MessageTextError {
    None,
    NotUtf8,       // the input is no valid UTF-8
    NulCharacter,  // the input holds U+0000, which would end the text
    NoShiftJis,    // a character that code page 932 cannot hold
    TooLong,       // more than MESSAGE_TEXT_SIZE - 1 bytes in Shift-JIS
    Transform,     // ICU or iconv could not set up the conversion
};

struct MessageTextResult {
    MessageTextError error = MessageTextError::None;
    // For NoShiftJis the character in UTF-8; for TooLong the length in
    // Shift-JIS bytes; for Transform what failed.
    std::string character;
    std::size_t nLength = 0;

    bool Ok() const { return error == MessageTextError::None; }
};

// Converts utf8 into szText, zero-terminated Shift-JIS. After an error
// szText holds the empty text and the result says what went wrong. Nothing
// is ever written past szText.
MessageTextResult ConvertMessageText(std::string_view utf8, TextConversion conversion,
                                     char (&szText)[MESSAGE_TEXT_SIZE]);

// One line of English for a failed conversion, without the program's name:
// "the character "😀" (U+1F600) has no Shift-JIS form".
std::string DescribeMessageTextError(const MessageTextResult& result);

// True when utf8 holds a character that the half-width transforms may
// change: any character beyond ASCII other than the half-width katakana
// and punctuation (U+FF61 to U+FF9F), which the encoder takes as they are.
// Texts without one never go through them.
bool NeedsHalfWidth(std::string_view utf8);
