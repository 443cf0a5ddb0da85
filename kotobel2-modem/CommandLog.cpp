/*
 * Turns modem events into time-stamped lines on one stdio stream. Open picks the stream, and Bytes
 * escapes and quotes its argument before handing it to Event.
 */
#include "CommandLog.h"

#include "ByteEscape.h"

bool CommandLog::Open(const std::string& path)
{
    if (path.empty()) {
        m_file = stdout;
        return true;
    }
    m_file = std::fopen(path.c_str(), "w");
    // The destructor closes the file only when this is set; the standard output branch leaves it
    // at its default, false.
    m_owned = m_file != nullptr;
    return m_owned;
}

CommandLog::~CommandLog()
{
    if (m_owned)
        std::fclose(m_file);
}

long long CommandLog::ElapsedMs() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start)
        .count();
}

void CommandLog::Bytes(const char* event, const std::string& bytes)
{
    Event(event, "\"" + EscapeBytes(bytes) + "\"");
}

void CommandLog::Event(const char* event, const std::string& argument)
{
    // Until an Open succeeds, events are dropped.
    if (!m_file)
        return;
    if (argument.empty())
        std::fprintf(m_file, "%lld %s\n", ElapsedMs(), event);
    else
        std::fprintf(m_file, "%lld %s %s\n", ElapsedMs(), event, argument.c_str());
    std::fflush(m_file);
}
