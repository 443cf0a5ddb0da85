/*
 * Gathers a whole stream in memory under a size limit, then flattens its lines into the one-line
 * message; the caller's string changes only on success.
 */
#include "MessageInput.h"

#include <cerrno>
#include <cstring>

bool ReadMessage(std::FILE* stream, std::string& message, std::string& error)
{
    std::string text;
    char buffer[4096];
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, stream);
        text.append(buffer, n);
        if (text.size() > MESSAGE_INPUT_MAX) {
            error = "the message on standard input is longer than " + std::to_string(MESSAGE_INPUT_MAX) + " bytes";
            return false;
        }
        // fread falls short only at the end or on an error, and ferror tells the two apart.
        if (n < sizeof buffer) {
            if (std::ferror(stream)) {
                error = std::string("cannot read standard input: ") + std::strerror(errno);
                return false;
            }
            break;
        }
    }
    message = JoinLines(text);
    return true;
}

std::string JoinLines(const std::string& text)
{
    std::string joined;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::size_t lineEnd = end;
        while (lineEnd > start && text[lineEnd - 1] == '\r')
            --lineEnd;
        // "a\r\n\r\nb\n" gives "a b": the second line is empty once its CR is gone, and the blank
        // goes in only before a later line.
        if (lineEnd > start) {
            if (!joined.empty())
                joined += ' ';
            joined.append(text, start, lineEnd - start);
        }
        start = end + 1;
    }
    return joined;
}
