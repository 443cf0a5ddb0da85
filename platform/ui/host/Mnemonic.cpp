#include "host/Mnemonic.h"

#include "Sjis.h"

char MnemonicOf(const std::string& sjis)
{
    // A double-byte character is stepped over whole: its trail byte may look
    // like '&' or a letter.
    for (std::size_t i = 0; i < sjis.size(); i += SjisCharLength(sjis, i)) {
        if (sjis[i] != '&')
            continue;
        if (i + 1 >= sjis.size())
            return 0;
        const char next = sjis[i + 1];
        if (next == '&') {
            ++i; // "&&" is a literal ampersand
            continue;
        }
        // Only a printable ASCII character can be a mnemonic.
        if (next < '!' || next > '~')
            return 0;
        if (next >= 'a' && next <= 'z')
            return static_cast<char>(next - 'a' + 'A');
        return next;
    }
    return 0;
}
