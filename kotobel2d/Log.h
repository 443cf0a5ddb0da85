// The daemon's log: one line per event on standard error, which the journal
// keeps under systemd. Passwords never reach it.
#pragma once

#include <string>

// Writes "kotobel2d: TEXT" as one line; control bytes in TEXT become '?'.
void LogLine(const std::string& text);
