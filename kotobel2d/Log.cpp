#include "Log.h"

#include <cstdio>

void LogLine(const std::string& text)
{
    // Control bytes, which a client's text could use to end the line and
    // forge another, are written as '?'.
    std::string line = text;
    for (char& c : line) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    }
    // One call per line: the stream's lock keeps the lines of the listener
    // and the worker whole.
    std::fprintf(stderr, "kotobel2d: %s\n", line.c_str());
    std::fflush(stderr);
}
