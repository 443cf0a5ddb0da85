/*
 * Finds the character after the first single '&' of a Shift-JIS label, with Latin letters in upper
 * case, and gives 0 when there is none or it is not printable ASCII.
 */
#include "Mnemonic.h"

#include "Sjis.h"

char MnemonicOf(const std::string& sjis)
{
    for (std::size_t i = 0; i < sjis.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(sjis[i]);
        if (IsDBCSLeadByte(ch)) {
            ++i; // the trail byte may look like '&' or a letter
            continue;
        }
        if (ch != '&')
            continue;
        if (i + 1 >= sjis.size())
            return 0;
        const unsigned char next = static_cast<unsigned char>(sjis[i + 1]);
        // A doubled '&' is a literal ampersand and is skipped as a pair: "A&&B&c" gives 'C'.
        if (next == '&') {
            ++i;
            continue;
        }
        if (IsDBCSLeadByte(next) || next < 0x21 || next > 0x7E)
            return 0;
        if (next >= 'a' && next <= 'z')
            return static_cast<char>(next - 'a' + 'A');
        return static_cast<char>(next);
    }
    return 0;
}
