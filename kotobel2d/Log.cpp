#include "Log.h"

#include <cstdio>

void LogLine(const std::string& text)
{
    // One call per line: the stream's lock keeps the lines of the listener
    // and the worker whole.
    std::fprintf(stderr, "kotobel2d: %s\n", text.c_str());
    std::fflush(stderr);
}
