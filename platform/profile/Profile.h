// The private profile (INI file) reader and writer: sections in square
// brackets, key=value lines, Shift-JIS bytes compared and stored as they are.
//
// The format as read (ProfileFile.h has the details): section and key names
// match without regard to ASCII case (double-byte characters and bytes from
// 0x80 up exactly); blanks around names, around '=' and around a value are
// ignored; lines starting with ';' are comments; a line ends with LF, and
// the CRs before the LF belong to the line end; a new line ends like the
// line before it (LF or CR LF). Lines that a write does
// not concern stay byte for byte. Every write replaces the file atomically
// (AtomicFile.h), so the file on disk is always whole.
//
// The file of the last operation is kept in memory, for each thread on its
// own, while it does not change on disk (same device, inode, size and times); every operation outside a
// ProfileBatch checks that with one stat. A file read within a second of
// its last change is read again at its next use, since a further change
// within the file system's timestamp granularity could keep its stamp.
// A file that exists but cannot be read (no permission, not a regular file,
// larger than kMaxProfileBytes) reads as absent and is never written, so
// nothing in it is lost; so does a file that memory cannot hold, which
// ProfileBatch::OutOfMemory tells apart. No operation lets std::bad_alloc
// out. A NUL byte or a CR in a value ends the value as it
// is read, so every value read can be written back.
#pragma once

#include "WinTypes.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class ProfileFile;

inline constexpr std::size_t kMaxProfileBytes = 64u * 1024u * 1024u;

// Copies the value of key in section of file into buffer (at most size - 1
// bytes, always terminated, never half a double-byte character), or
// lpDefault (an empty text when null) when the file, the section or the key
// is absent. Returns the number of bytes copied; with a null buffer or a
// size below 1 nothing is copied and 0 is returned. A null section or key
// reads as absent.
int GetPrivateProfileString(LPCSTR lpSection, LPCSTR lpKey, LPCSTR lpDefault, LPSTR lpBuffer,
                            int nSize, LPCSTR lpFile);

// The whole value of key in section of file, as GetPrivateProfileString
// reads it before cutting it to a buffer; nothing when the file, the
// section or the key is absent. For a caller that must refuse a value too
// long for it rather than take its beginning.
std::optional<std::string> GetPrivateProfileValue(LPCSTR lpSection, LPCSTR lpKey, LPCSTR lpFile);

// The value of key in section of a file held in memory, as
// GetPrivateProfileValue reads it from a file on disk; for a program that
// keeps one reading of a file for a while.
std::optional<std::string_view> ProfileValue(const ProfileFile& file, LPCSTR lpSection, LPCSTR lpKey);

// The key's value as a number, or nDefault when the file, the section or the
// key is absent. The value (blanks around it already removed) is read as an
// optional '-' or '+' sign followed by decimal digits, up to the first
// other byte: "05" is 5, "-1" is -1, "12abc" is 12, "0x10" is 0, and a
// value without digits ("", "abc", "-") is 0. A number beyond the range of
// int is held at INT_MAX or INT_MIN, never wrapped.
int GetPrivateProfileInt(LPCSTR lpSection, LPCSTR lpKey, int nDefault, LPCSTR lpFile);

// Stores value under key in section of file, creating the file and the
// section when they are absent: a key that exists keeps its line and takes
// the new value, a new key goes after the last key of its section, a new
// section at the end of the file. A null value removes every line of the
// key in that section; removing a key that is not there changes nothing and
// does not write the file, and neither does storing the value a key already
// holds. Returns TRUE when the file holds the change, FALSE when it could
// not be written (the file is then as it was) or when a null section or key,
// or a name or value that the format cannot hold (a line break, '=' in a
// key, ']' in a section name), was given.
BOOL WritePrivateProfileString(LPCSTR lpSection, LPCSTR lpKey, LPCSTR lpValue, LPCSTR lpFile);

// While a batch for a file lives, the profile operations on that file (the
// same path text) work on one copy in memory, read at the start, and writes
// are kept until Commit, which writes the file once. So a whole record is
// read with one read and saved with one write. If a write in the batch was
// refused, Commit writes nothing and gives FALSE, so the file never holds
// half a record. A batch for the file of a batch that is already open joins
// it: only the outer one writes. A batch belongs to the thread that opened
// it; while a batch is open, operations on any other file stand alone,
// and a batch for another file does nothing.
class ProfileBatch {
public:
    explicit ProfileBatch(LPCSTR lpFile);
    // Commits when Commit was not called.
    ~ProfileBatch();
    ProfileBatch(const ProfileBatch&) = delete;
    ProfileBatch& operator=(const ProfileBatch&) = delete;

    // Writes the file when a write changed it; TRUE when the file holds
    // every write of the batch. Later operations no longer go through the
    // batch.
    BOOL Commit();

    // Whether memory ran out for an operation on the file since the batch
    // began: the file was too large to hold, or a change or the write
    // could not be made. The file on disk is then as it was.
    bool OutOfMemory() const;

private:
    bool m_open = false; // this batch holds the file
    BOOL m_result = TRUE;
};

// Forgets every file held in memory, so that the next operation reads from
// the disk (for measurements and tests of the reading itself).
void FlushProfileCache();
