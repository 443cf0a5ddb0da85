/*
 * Escapes a byte string in one pass, each byte independently of its neighbours, so multibyte
 * characters come out as separate bytes.
 */
#include "ByteEscape.h"

#include <cstdio>

std::string EscapeBytes(const std::string& bytes)
{
    std::string text;
    // Unsigned, so that byte 0x81 gives \x81; a negative char would widen to FFFFFF81.
    for (unsigned char ch : bytes) {
        switch (ch) {
        case '\\':
            text += "\\\\";
            break;
        case '"':
            text += "\\\"";
            break;
        case '\r':
            text += "\\r";
            break;
        case '\n':
            text += "\\n";
            break;
        case '\t':
            text += "\\t";
            break;
        default:
            if (ch >= 0x20 && ch <= 0x7E) {
                text += static_cast<char>(ch);
            } else {
                // Backslash, x, two hex digits and the terminating zero.
                char hex[5];
                std::snprintf(hex, sizeof(hex), "\\x%02X", ch);
                text += hex;
            }
        }
    }
    return text;
}
