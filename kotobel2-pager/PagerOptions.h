// The command line of the virtual pager, read with getopt_long.
#pragma once

#include "PagerDecoder.h"

#include <cstdio>
#include <optional>
#include <string>

constexpr const char kProgram[] = "kotobel2-pager";

// The bounds of the SIP side, each a named default.
inline constexpr int kDefaultMaxCalls = 8;
inline constexpr int kDefaultMaxCallSeconds = 300;

struct PagerOptions {
    bool digits = false;
    std::string wav;
    std::string sip;  // ADDR[:PORT]
    std::string audio; // an ALSA capture device
    std::string http; // ADDR:PORT
    std::string pagers;
    std::string phoneBook;
    std::optional<PagerCoding> carrier;
    std::string endCode; // with --carrier; the carrier's default when empty
    bool json = false;
    int maxCalls = kDefaultMaxCalls;
    int maxCallSeconds = kDefaultMaxCallSeconds;
    bool help = false;
    bool version = false;
};

// False for a usage error (the reason in error): an unknown option, a
// missing or bad value, no input or more than one, or no pagers for the
// SIP endpoint.
bool ParsePagerOptions(int argc, char** argv, PagerOptions& options, std::string& error);

void PrintHelp(std::FILE* to);

// Splits "ADDR:PORT", "ADDR", "[V6]:PORT" into address and port
// (defaultPort when none); false when the port is not a number up to
// 65535.
bool SplitHostPort(const std::string& text, int defaultPort, std::string& host, int& port);
