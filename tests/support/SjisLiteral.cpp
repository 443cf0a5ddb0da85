/*
 * Converts test text to and from code page 932; SjisFile puts a carriage return before every line
 * feed, even one that already has it, then calls S.
 */
#include "SjisLiteral.h"

#include "Sjis.h"

#include <stdexcept>

std::string S(const std::string& utf8)
{
    auto sjis = Utf8ToSjis(utf8);
    if (!sjis)
        throw std::invalid_argument("not representable in code page 932: " + utf8);
    return *sjis;
}

std::string U(const std::string& sjis)
{
    return SjisToUtf8(sjis);
}

std::string SjisFile(const std::string& utf8)
{
    std::string crlf;
    for (char ch : utf8) {
        if (ch == '\n')
            crlf += '\r';
        crlf += ch;
    }
    return S(crlf);
}
