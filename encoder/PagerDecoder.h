// The pager code decoder: turns a carrier's pager code back into the texts
// that the encoder turns into that same code. It uses the encoder's own
// tables (CodeTables.h), so one set of tables serves both directions.
//
// The encoder is not one-to-one: digits and symbols ahead of the first
// table character pass through as they are, an NTT DOCOMO code has no mode
// prefix, and lower case, small kana and some symbols are changed for good.
// So a code can have several readings; the decoder gives every one of
// them, the preferred one first, and never guesses silently. A reading is
// always the text as the encoder leaves it: capitals, large kana, and the
// hyphen for the prolonged sound mark.
//
// The preferred reading is the one whose table part starts earliest (for
// Tokyo Telemessage: the first "*2*2" that can be the mode prefix is it),
// and the reading without a table part comes last. An NTT DOCOMO code has
// no mode prefix to tell a number from a text, so one rule more applies to
// it: a code that holds a symbol code (a hyphen, a parenthesis or a space of
// the numeric part) was typed as a number, and a table part after it is
// preferred only when it holds a kana. So "03*21234*25678##" reads
// "03-1234-5678" first rather than "03-1234-Q?", while "*8210442##" still
// reads " ｶﾞﾂ" first.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Which carrier's code the digits are.
enum class PagerCoding { Docomo, Tokyo };

// How far the digits decode.
enum class DecodeStatus {
    Complete,      // the whole code, up to and with its end code
    UnknownPair,   // digits that name no character where they stand: a "*"
                   // pair that is no symbol code, a "#" that does not begin
                   // the end code, or digits after the end code
    TruncatedPair, // the digits (or the end code) follow the "*" of a
                   // symbol code before its second digit
    MissingEnd,    // the digits end without the end code (a call cut short)
    BadCharacter,  // a byte that is not a digit, '*' or '#'
};

// At most this many readings are given. A code that the encoder writes has
// at most seven (an NTT DOCOMO code of twelve digits) and a Tokyo
// Telemessage code at most two, but the count grows with the length of
// the digits, which a received call does not bound.
inline constexpr std::size_t PAGER_READINGS_MAX = 16;

struct PagerDecoding {
    // Every reading that encodes back to the same digits, each a half-width
    // Shift-JIS text; the preferred one first, then the others by where
    // their table part starts, the one without a table part last. At most
    // PAGER_READINGS_MAX of them. After a stop, the readings of the part
    // before stopAt: each encodes to digits[0, stopAt) and the end code.
    std::vector<std::string> readings;
    // How many readings there are in all; more than readings.size() when
    // some were left out.
    std::size_t totalReadings = 0;
    DecodeStatus status = DecodeStatus::Complete;
    // Where in the digits decoding stopped; digits.size() when complete.
    std::size_t stopAt = 0;
    // The code holds more units than the carrier takes (12 for NTT DOCOMO,
    // 20 for Tokyo Telemessage), so the encoder refuses every reading: no
    // text gives these digits. The readings are those the pager would show.
    // All readings of a code hold the same number of units.
    bool overLimit = false;
    // Tokyo Telemessage: the numeric part ends in the mode prefix "*2*2"
    // with digits after it, yet no reading has a table part there, so the
    // code reads only as hyphens and digits. A text seldom does ("1--00"
    // would); a page that lost a digit of its table part often does.
    bool strayPrefix = false;
    // Why it stopped, or why the code is over the limit, one line of UTF-8;
    // empty for a complete code within the limit.
    std::string reason;
};

// The end code that a carrier's code ends with when the settings keep the
// default one.
std::string_view DefaultEndCode(PagerCoding coding);

// Decodes digits (the code as the encoder writes it, end code included).
// endCode is the end code the settings give for the carrier.
PagerDecoding DecodePagerCode(PagerCoding coding, std::string_view digits, std::string_view endCode);
inline PagerDecoding DecodePagerCode(PagerCoding coding, std::string_view digits)
{
    return DecodePagerCode(coding, digits, DefaultEndCode(coding));
}
