/*
 * Converts a page's text from UTF-8 to Shift-JIS, refusing text with a NUL in it and leaving sjis
 * untouched on failure.
 */
#include "Utf8MessageConverter.h"

#include "Sjis.h"

bool Utf8MessageConverter::ToSjis(const std::string& utf8, std::string& sjis, std::string& error) const
{
    std::optional<std::string> converted = Utf8ToSjis(utf8);
    if (!converted || converted->find('\0') != std::string::npos) {
        error = "the message is not UTF-8 text that Shift-JIS can hold";
        return false;
    }
    sjis = *converted;
    return true;
}
