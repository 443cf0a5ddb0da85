// Mnemonics of control texts: the character after a single '&'.
#pragma once

#include <string>

// The mnemonic of a Shift-JIS text, upper-cased, or 0 when it has none.
// "&&" is a literal ampersand, and the bytes of double-byte characters are
// never taken for one.
char MnemonicOf(const std::string& sjis);
