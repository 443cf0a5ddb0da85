// The time of SNPP's HOLD command: YYMMDDHHMMSS, then optionally a blank
// and the offset from GMT as +HH, -HH, +HHMM or -HHMM; without an offset
// the time is the gateway's local time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The time in milliseconds since the epoch; nothing when the text is not
// such a time.
std::optional<std::int64_t> ParseHoldTime(const std::string& text);
