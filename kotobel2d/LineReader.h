// The bytes of one SNPP client cut into lines: a line ends at LF (a CR
// before it is dropped) and is at most kMaxLineBytes long with its line
// end. The reader holds at most kMaxBufferedInput bytes; the server reads
// no more from the client than Room() allows, so a client that writes
// faster than it is served waits in its own TCP window.
//
// The bytes taken out are cleared where they lay, since a line may hold a
// password.
#pragma once

#include <cstddef>
#include <string>

class LineReader {
public:
    LineReader();
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // How many bytes Append takes now.
    std::size_t Room() const;
    // Appends at most Room() bytes of what the client sent; the rest is
    // the caller's to keep.
    std::size_t Append(const char* data, std::size_t size);

    enum class Next {
        None,    // no complete line yet
        Line,    // a line, its line end removed
        TooLong, // a line over the bound: its rest is skipped up to its LF
    };
    Next Take(std::string& line);

    // True while the bytes received end inside a line (a line begun, its
    // LF not yet here), also when that line is one being skipped.
    bool InsideLine() const { return m_insideLine; }
    // True when Take would give a line or a too-long notice.
    bool HasNext() const;

private:
    void Drop(std::size_t count);

    std::string m_buffer;
    bool m_skipping = false;
    bool m_insideLine = false;
};
