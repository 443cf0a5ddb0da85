// Blanks in a text that came from outside (a mail's header, an alert's
// labels): runs of blanks, tabs and line ends become one blank, and none
// stays at either end.
#pragma once

#include <string>
#include <string_view>

inline std::string SqueezeBlanks(std::string_view text)
{
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            blank = true;
            continue;
        }
        if (blank && !out.empty())
            out += ' ';
        blank = false;
        out += c;
    }
    return out;
}
