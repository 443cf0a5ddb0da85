// Log lines of one kind, at most a few a second: a flood (refused clients,
// failed logins) is summarised by one line a second with a count, so that
// journald's rate limit never drops the lines that matter.
#pragma once

#include <chrono>
#include <optional>
#include <string>

class LogThrottle {
public:
    using Clock = std::chrono::steady_clock;

    // linesPerSecond lines are written as they come in each second; what
    // is beyond them is counted and summarised as "N more WHAT".
    LogThrottle(int linesPerSecond, std::string what) : m_linesPerSecond(linesPerSecond), m_what(std::move(what)) {}

    void Line(const std::string& text, Clock::time_point now);
    // Writes the summary of a second that is over; the caller calls it by
    // NextFlush() at the latest.
    void Flush(Clock::time_point now);
    // When a summary is due, if one is.
    std::optional<Clock::time_point> NextFlush() const;

private:
    int m_linesPerSecond;
    std::string m_what;
    Clock::time_point m_windowStart{};
    int m_written = 0;
    long m_suppressed = 0;
    std::string m_lastText;
};
