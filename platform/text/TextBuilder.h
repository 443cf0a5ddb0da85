// A zero-terminated byte string built in a fixed buffer, piece by piece,
// for the dialer's commands and messages and the encoder's pager code.
#pragma once

#include <cstddef>
#include <cstring>

// A zero-terminated byte string built in a fixed buffer. A piece is
// appended whole or not at all: one that would not fit leaves the text as
// it was and marks it as cut, and no piece is appended after that, so the
// text is always a whole-piece beginning of what was asked for. Room can be
// kept back for a tail that must fit whatever came before it.
class CTextBuilder {
public:
    // The buffer holds size bytes, terminator included; reserved of them
    // are kept back for AppendTail.
    CTextBuilder(char* buffer, std::size_t size, std::size_t reserved = 0)
        : m_buffer(buffer)
        , m_size(size)
        , m_room(size > reserved ? size - 1 - reserved : 0)
    {
        if (m_size > 0)
            m_buffer[0] = '\0';
    }

    void Append(const char* text, std::size_t length)
    {
        if (m_bCut || m_size == 0 || !Fits(m_room, length)) {
            m_bCut = true;
            return;
        }
        Put(text, length);
    }
    void Append(const char* text) { Append(text, std::strlen(text)); }
    void AppendChar(char ch) { Append(&ch, 1); }

    // A field of a fixed-size record, which need not be terminated.
    template <std::size_t N>
    void AppendField(const char (&field)[N])
    {
        Append(field, strnlen(field, N));
    }

    // Appends the tail after the text, also after a cut, into the room kept
    // back. A tail longer than the buffer has left marks the text as cut
    // and is not appended.
    void AppendTail(const char* text, std::size_t length)
    {
        if (m_size == 0 || !Fits(m_size - 1, length)) {
            m_bCut = true;
            return;
        }
        Put(text, length);
    }

    bool WasCut() const { return m_bCut; }
    std::size_t Length() const { return m_length; }

private:
    // Whether length more bytes keep the text within limit bytes.
    bool Fits(std::size_t limit, std::size_t length) const
    {
        return m_length <= limit && length <= limit - m_length;
    }

    void Put(const char* text, std::size_t length)
    {
        std::memcpy(m_buffer + m_length, text, length);
        m_length += length;
        m_buffer[m_length] = '\0';
    }

    char* m_buffer;
    std::size_t m_size;
    std::size_t m_room;
    std::size_t m_length = 0;
    bool m_bCut = false;
};
