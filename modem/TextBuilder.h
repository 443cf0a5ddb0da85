// A zero-terminated byte string built in a fixed buffer, for the commands
// and messages of the dialer.
#pragma once

#include <cstddef>
#include <cstring>

// A zero-terminated byte string built in a fixed buffer. An append that
// would not fit leaves the text as it was and marks the builder as
// overflowed, so a command is either complete or never used.
class CTextBuilder {
public:
    CTextBuilder(char* buffer, std::size_t size)
        : m_buffer(buffer), m_size(size)
    {
        if (m_size > 0)
            m_buffer[0] = '\0';
    }

    void Append(const char* text, std::size_t length)
    {
        if (m_bOverflow || m_size == 0 || length >= m_size - m_length) {
            m_bOverflow = true;
            return;
        }
        std::memcpy(m_buffer + m_length, text, length);
        m_length += length;
        m_buffer[m_length] = '\0';
    }
    void Append(const char* text) { Append(text, std::strlen(text)); }
    void AppendChar(char ch) { Append(&ch, 1); }

    // A field of a fixed-size record, which need not be terminated.
    template <std::size_t N>
    void AppendField(const char (&field)[N])
    {
        Append(field, strnlen(field, N));
    }

    bool Overflowed() const { return m_bOverflow; }
    std::size_t Length() const { return m_length; }

private:
    char* m_buffer;
    std::size_t m_size;
    std::size_t m_length = 0;
    bool m_bOverflow = false;
};
