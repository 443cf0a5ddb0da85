#include "LineReader.h"

#include "SecretWipe.h"
#include "SnppLimits.h"

#include <algorithm>
#include <cstring>

LineReader::LineReader()
{
    // Never grown past this, so no copy of a line is left in freed memory.
    m_buffer.reserve(kMaxBufferedInput);
}

LineReader::~LineReader()
{
    WipeString(m_buffer);
}

std::size_t LineReader::Room() const
{
    return kMaxBufferedInput - m_buffer.size();
}

std::size_t LineReader::Append(const char* data, std::size_t size)
{
    std::size_t taken = std::min(size, Room());
    if (taken == 0)
        return 0;
    m_buffer.append(data, taken);
    m_insideLine = data[taken - 1] != '\n';
    return taken;
}

void LineReader::Drop(std::size_t count)
{
    std::size_t before = m_buffer.size();
    sodium_memzero(m_buffer.data(), count);
    m_buffer.erase(0, count);
    // The moved bytes' old places, beyond the new end.
    sodium_memzero(m_buffer.data() + m_buffer.size(), before - m_buffer.size());
}

bool LineReader::HasNext() const
{
    return m_buffer.find('\n') != std::string::npos || (!m_skipping && m_buffer.size() >= kMaxLineBytes);
}

LineReader::Next LineReader::Take(std::string& line)
{
    line.clear();
    for (;;) {
        std::size_t lf = m_buffer.find('\n');
        if (m_skipping) {
            if (lf == std::string::npos) {
                Drop(m_buffer.size());
                return Next::None;
            }
            Drop(lf + 1);
            m_skipping = false;
            continue;
        }
        if (lf != std::string::npos && lf + 1 <= kMaxLineBytes) {
            std::size_t length = lf > 0 && m_buffer[lf - 1] == '\r' ? lf - 1 : lf;
            line.assign(m_buffer, 0, length);
            Drop(lf + 1);
            return Next::Line;
        }
        if (lf != std::string::npos) {
            Drop(lf + 1);
            return Next::TooLong;
        }
        if (m_buffer.size() >= kMaxLineBytes) {
            // kMaxLineBytes without an LF: with its line end the line is
            // longer than the bound, whatever the end.
            Drop(m_buffer.size());
            m_skipping = true;
            return Next::TooLong;
        }
        return Next::None;
    }
}
