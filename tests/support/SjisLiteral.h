// Test support: writes Shift-JIS expectations readably. S("モデム") is the
// Shift-JIS bytes of a UTF-8 literal; a literal that code page 932 cannot
// hold fails the test loudly instead of comparing garbage.
#pragma once

#include <string>

std::string S(const std::string& utf8);
// Shift-JIS back to UTF-8, for readable failure messages.
std::string U(const std::string& sjis);
// UTF-8 lines ending in "\n" as the Shift-JIS bytes of a file with CR LF
// line ends, as the settings file is written.
std::string SjisFile(const std::string& utf8);
