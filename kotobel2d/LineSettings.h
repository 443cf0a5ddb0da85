// The gateway's lines as the settings file names them. The first line is
// the modem of the window's [モデム情報] section, so that a file without
// more lines works as before; the [Lines] section adds further modems and
// may limit any line to carriers or to number prefixes:
//
//   [Lines]
//   Line1Carriers=NTT DOCOMO
//   Line2Port=COM2
//   Line2Init=ATZ
//   Line2Prefixes=020,030
//
// LineNPort names the serial port of line N (2, 3, ... without a gap, at
// most kMaxLines), mapped through [Ports] as the first line's port is, a
// name that begins with COM1 to COM4 as the window's port names do (COM2,
// COM12, COM25, ...);
// LineNInit is its modem's initialisation command (the first line's when
// left out); LineNCarriers lists the carriers the line sends to (the
// phone book's carrier names, separated by commas; all when left out);
// LineNPrefixes lists the beginnings of the numbers it dials (all when
// left out). The dial type is that of [モデム情報] for every line.
#pragma once

#include "PageQueue.h"

#include <string>
#include <vector>

class LoadedSettings;

inline constexpr const char* kLinesSection = "Lines";
inline constexpr int kMaxLines = 16;

struct LineSettings {
    std::string name;  // "1", "2", ...: the line's number
    std::string port;  // Shift-JIS; empty for the first line, whose port is [モデム情報]'s
    std::string init;  // Shift-JIS; empty: the first line's initialisation command
    PageReach reach;
};

// The lines the settings name, the first line always; a line whose keys
// cannot be used is left out, with the reason (UTF-8) added to problems.
std::vector<LineSettings> ReadLineSettings(const LoadedSettings* settings, std::vector<std::string>& problems);

// The limits of a line for the log, UTF-8: "" for none, else
// " (NTT DOCOMO; numbers 020, 030)".
std::string DescribeReach(const PageReach& reach);
