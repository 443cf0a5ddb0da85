// The code tables written out as the user sees them, in UTF-8, for the
// encoder's and the decoder's tests to check against: an expectation that
// does not come from the tables under test.
#pragma once

#include <array>
#include <map>
#include <string>

using CodeTableRow = std::array<const char*, 10>;
using CodeTableText = std::array<CodeTableRow, 10>;

// "" is an empty cell.
extern const CodeTableText DOCOMO_TABLE;
extern const CodeTableText TOKYO_TABLE;

// The small kana and the prolonged sound mark, and what the encoder turns
// each into, at the same place.
extern const char* const SMALL_KANA;
extern const char* const LARGE_KANA;

// Shift-JIS byte -> two-digit code; checks that every character stands in
// exactly one cell.
std::map<unsigned char, std::string> CodesOf(const CodeTableText& table);
