// Shift-JIS (code page 932) helpers: the lead-byte test, the length of a
// character, comparison without regard to Latin case, string equality, and
// conversion to and from UTF-8 for the edges of the system (widgets, the
// terminal, standard error).
#pragma once

#include "WinTypes.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// 1 when ch is the lead byte of a double-byte character of code page 932
// (0x81 to 0x9F and 0xE0 to 0xFC), otherwise 0.
BOOL IsDBCSLeadByte(unsigned char ch);

// 1 when ch can follow a lead byte as the second byte of a double-byte
// character (0x40 to 0x7E and 0x80 to 0xFC), otherwise 0.
BOOL IsSjisTrailByte(unsigned char ch);

// The length in bytes, 1 or 2, of the character that starts at text[i]
// (i < text.size()): 2 for a lead byte followed by a trail byte, otherwise
// 1. A lead byte without a trail byte after it (at the end of the text, or
// before a byte such as '=', a blank or a line end) counts as one byte, so
// a broken character never swallows the byte after it.
std::size_t SjisCharLength(std::string_view text, std::size_t i);

// Compares two texts character by character: single-byte characters with
// the Latin letters a to z taken as A to Z, double-byte characters byte for
// byte (their trail bytes may fall in the range of Latin letters).
// Negative, 0 or positive as a sorts before, equal to or after b; a text
// that is the start of the other sorts first.
int SjisCompareNoCase(std::string_view a, std::string_view b);

// True when text begins with the characters of prefix, compared as
// SjisCompareNoCase does. A character of text is matched whole or not at
// all: the first byte of a double-byte character is no prefix of it.
bool SjisStartsWithNoCase(std::string_view text, std::string_view prefix);

// Copies the first bytes of text, at most size - 1, into dest and
// terminates it, never cutting a double-byte character in half (as
// SjisCharLength counts them). Returns the number of bytes copied. Does
// nothing and returns 0 when size is 0.
std::size_t CopySjisPrefix(char* dest, std::size_t size, std::string_view text);

// Compares two zero-terminated strings byte by byte, case-sensitively:
// 0 when equal, negative or positive by the first differing byte.
int lstrcmp(LPCSTR a, LPCSTR b);

// Converts Shift-JIS bytes to UTF-8. Bytes that are not valid Shift-JIS come
// out as U+FFFD, so the result is always printable.
std::string SjisToUtf8(const std::string& sjis);

// Converts UTF-8 to Shift-JIS; nothing when the text holds a character that
// code page 932 cannot represent or is not valid UTF-8.
std::optional<std::string> Utf8ToSjis(const std::string& utf8);
