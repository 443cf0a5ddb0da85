// The blanks around a protocol argument or a group member.
#pragma once

#include <string>

// text without the spaces and tabs at its start and end.
inline std::string TrimBlanks(const std::string& text)
{
    std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return {};
    std::size_t end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}
