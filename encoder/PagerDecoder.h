// The pager code decoder: turns a carrier's pager code back into the texts
// that the encoder turns into that same code. It uses the encoder's own
// tables (CodeTables.h), so one set of tables serves both directions.
//
// The encoder is not one-to-one: digits and symbols ahead of the first
// table character pass through as they are, an NTT DOCOMO code has no mode
// prefix, and lower case, small kana and some symbols are changed for good.
// So a code can have several readings; the decoder gives every one of
// them, the preferred one first, and never guesses silently.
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
    UnknownPair,   // a digit pair that names no character
    TruncatedPair, // the digits end in the middle of a pair
    MissingEnd,    // the digits end without the end code (a call cut short)
    BadCharacter,  // a byte that is not a digit, '*' or '#'
};

struct PagerDecoding {
    // Every reading that encodes back to the same digits, each a half-width
    // Shift-JIS text; the preferred one first. After a stop, the readings
    // of the part before stopAt.
    std::vector<std::string> readings;
    DecodeStatus status = DecodeStatus::Complete;
    // Where in the digits decoding stopped; digits.size() when complete.
    std::size_t stopAt = 0;
    // Why it stopped, one line of UTF-8; empty when complete.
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
