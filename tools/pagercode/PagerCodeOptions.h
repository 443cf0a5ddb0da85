// The command line of pagercode: pagercode [--tokyo] [--end CODE] [--sjis]
// [--] TEXT, pagercode --decode [--tokyo] [--end CODE] [--sjis] [--] DIGITS,
// or pagercode --help | --version.
#pragma once

#include <string>

inline constexpr const char* PAGERCODE_USAGE =
    "usage: pagercode [--tokyo] [--end CODE] [--sjis] [--] TEXT\n"
    "       pagercode --decode [--tokyo] [--end CODE] [--sjis] [--] DIGITS\n"
    "       pagercode --help | --version";

enum class ParseStatus { Run, Help, Version, UsageError };

struct PagerCodeOptions {
    bool bTokyo = false;   // Tokyo Telemessage instead of NTT DOCOMO
    bool bSjis = false;    // TEXT and CODE are Shift-JIS bytes, not UTF-8
    bool bDecode = false;  // print the readings of DIGITS instead
    std::string endCode;   // as given on the command line
    std::string text;      // TEXT or DIGITS, as given on the command line
    std::string error;     // what is wrong, for UsageError
};

// Options may stand before or after TEXT; "--" ends them, so that a TEXT
// may begin with a hyphen. A lone "-" is a TEXT.
ParseStatus ParsePagerCodeOptions(int argc, char** argv, PagerCodeOptions& options);
