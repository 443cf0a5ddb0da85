// The command line of the software modem, read with getopt_long.
#pragma once

#include <cstdio>
#include <string>

constexpr const char kProgram[] = "kotobel2-modem";

struct ModemOptions {
    std::string link;
    std::string log;
    std::string wav;
    std::string line = "log"; // log, audio or sip
    std::string audioDevice = "default";
    std::string account;
    std::string group; // the group that may use the terminal too, or empty
    bool quiet = false;
    bool help = false;
    bool version = false;
    double timeScale = 1.0;
    std::string error; // what is wrong, when parsing fails
};

// False for a usage error, with what is wrong in options.error: an unknown
// option or a missing value, no link, a time scale out of (0, 1000], an
// unknown line, or --account without the SIP line (or the SIP line without
// it).
bool ParseModemOptions(int argc, char** argv, ModemOptions& options);

void PrintUsage(std::FILE* to);
void PrintHelp();
