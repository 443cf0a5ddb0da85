// Shift-JIS (code page 932) helpers: the lead-byte test, string equality,
// and conversion to and from UTF-8 for the edges of the system (widgets,
// the terminal, standard error).
#pragma once

#include "WinTypes.h"

#include <cstddef>
#include <optional>
#include <string>

// 1 when ch is the lead byte of a double-byte character of code page 932
// (0x81 to 0x9F and 0xE0 to 0xFC), otherwise 0.
BOOL IsDBCSLeadByte(unsigned char ch);

// Compares two zero-terminated strings byte by byte, case-sensitively:
// 0 when equal, negative or positive by the first differing byte.
int lstrcmp(LPCSTR a, LPCSTR b);

// Converts Shift-JIS bytes to UTF-8. Bytes that are not valid Shift-JIS come
// out as U+FFFD, so the result is always printable.
std::string SjisToUtf8(const std::string& sjis);

// Converts UTF-8 to Shift-JIS; nothing when the text holds a character that
// code page 932 cannot represent or is not valid UTF-8.
std::optional<std::string> Utf8ToSjis(const std::string& utf8);

// Copies at most size - 1 bytes of src into dest and terminates it, never
// cutting a double-byte character in half. Does nothing when size is 0.
void CopySjisTruncated(char* dest, std::size_t size, const char* src);
