#include "LogThrottle.h"

#include "Log.h"

namespace {

constexpr std::chrono::seconds kWindow{1};

} // namespace

void LogThrottle::Line(const std::string& text, Clock::time_point now)
{
    Flush(now);
    if (now - m_windowStart >= kWindow) {
        m_windowStart = now;
        m_written = 0;
    }
    if (m_written < m_linesPerSecond) {
        ++m_written;
        LogLine(text);
        return;
    }
    ++m_suppressed;
    m_lastText = text;
}

void LogThrottle::Flush(Clock::time_point now)
{
    if (m_suppressed == 0 || now - m_windowStart < kWindow)
        return;
    LogLine(std::to_string(m_suppressed) + " more " + m_what + " in the last second, the last: " + m_lastText);
    m_suppressed = 0;
    m_lastText.clear();
    // The summary opens a window of its own, so a flood that goes on
    // gives one summary a second.
    m_windowStart = now;
    m_written = m_linesPerSecond;
}

std::optional<LogThrottle::Clock::time_point> LogThrottle::NextFlush() const
{
    if (m_suppressed == 0)
        return std::nullopt;
    return m_windowStart + kWindow;
}
