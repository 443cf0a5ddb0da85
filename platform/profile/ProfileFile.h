// One private profile (INI) file held in memory: its lines exactly as read,
// an index of sections and keys for lookups, and the changes made since.
//
// Section and key names match without regard to Latin case, as
// SjisCompareNoCase compares them: double-byte Shift-JIS characters, and
// every byte from 0x80 up, are compared exactly. Blanks (space and tab)
// around a section name, a key name, the equals sign and a value are not
// part of them. A line whose first non-blank byte is ';' is a comment. A
// line ends with LF; the CRs right before the LF (CR LF, CR CR LF) belong to
// the line end, and so do the CRs at the end of a last line without LF.
// Every line that is not changed is written back byte for byte, line end
// included. A new line ends like the line it follows; after a line without
// an end, and in a file without any, the file's first line end (LF or CR LF)
// is used, CR LF in a file that has none.
//
// Only the first section of a name counts (later ones of the same name are
// kept but never read), and in it the first key of a name; removing a key
// removes every line of that key in that section.
//
// Reading is linear in the size of the file whatever it holds: every line
// is looked at twice (once to size the indexes, once to fill them), and
// the indexes take each key line and section line in constant time. The
// memory stays a small multiple of the file's size for any content, even
// a file of one- or two-byte lines: a line costs a record of 8 bytes
// (runs of lines that are neither keys nor section lines, and sections of
// a name already seen, which are never read, are one record each), a key
// or a section a slot of 4 bytes in an open-addressing table, and names
// and values are found in the file's own bytes when needed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class ProfileFile {
public:
    // The largest file that can be held; a larger one throws
    // std::bad_alloc, as a file that memory cannot hold does.
    static constexpr std::size_t kMaxBytes = (std::size_t{1} << 28) - 2;

    // Parses the bytes of a file; every input up to kMaxBytes is accepted.
    // Throws std::bad_alloc when memory runs out.
    explicit ProfileFile(std::string bytes = {});
    // Lines point into the object's own storage, so it stays where it is.
    ProfileFile(const ProfileFile&) = delete;
    ProfileFile& operator=(const ProfileFile&) = delete;

    // The value of key in section, blanks around it removed; nothing when
    // the section or the key is absent.
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;

    // Stores value under key, adding the key after the last key line of its
    // section and the section at the end of the file when absent. Returns
    // true when the file's bytes changed (a key that already holds value
    // changes nothing). The names and the value must pass the checks below.
    // Throws std::bad_alloc when memory runs out; the object is then unfit
    // for further use.
    bool Set(std::string_view section, std::string_view key, std::string_view value);

    // Removes every line of key in section; true when one was there.
    bool Remove(std::string_view section, std::string_view key);

    // The whole file as it would be written. Throws std::bad_alloc when
    // memory runs out.
    std::string Serialize() const;

    // The blanks of a line (space and tab): those around a name or a
    // value are not part of it.
    static bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

    // Names and values that can be stored without changing the file's
    // structure: no line break, no NUL, no '=' in a key, no ']' in a
    // section name, and no name that is empty after trimming blanks or that
    // would read as a comment or a section line.
    static bool IsStorableSection(std::string_view section);
    static bool IsStorableKey(std::string_view key);
    static bool IsStorableValue(std::string_view value);

    // The bytes held for changed and new lines; once they outweigh the
    // file as read, a fresh parse of the serialized file is smaller.
    std::size_t AddedBytes() const { return m_addedBytes; }
    std::size_t ReadBytes() const { return m_bytes.size(); }

private:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    enum class Kind : std::uint8_t { Run, Key, Header };

    // One record: a key line, a section line, or a run of other lines. A
    // line as read is the bytes from its offset to the next record's; a
    // changed or new line has its bytes in m_changed. Either way the line
    // end follows the text (a run holds its line ends in its text).
    struct Line {
        std::uint32_t offset : 28;
        std::uint32_t kind : 2;
        std::uint32_t removed : 1;
        std::uint32_t changed : 1;
        // The next line of the same key in the same section.
        std::uint32_t nextSame;
    };
    static_assert(sizeof(Line) == 8);

    // What the text of a line holds: its kind, and for a key line its
    // trimmed name and value, for a section line its trimmed name.
    struct Pieces {
        Kind kind = Kind::Run;
        std::string_view name;
        std::string_view value;
    };

    // Where keys go into a section that has had keys added: after the
    // last key line as read (keysEnd), the last added one being lastAdded.
    struct SectionAdds {
        std::uint32_t keysEnd;
        std::uint32_t lastAdded;
    };

    static Pieces PiecesOf(std::string_view text);
    static Kind KindOf(std::string_view text);
    void Parse();
    void AddReadLine(std::uint32_t offset, Kind kind);
    std::uint32_t AddSectionLine(std::uint32_t line);

    std::string_view Bytes(std::uint32_t line) const;
    std::string_view Text(std::uint32_t line) const;
    Kind KindAt(std::uint32_t line) const { return static_cast<Kind>(m_lines[line].kind); }
    std::uint32_t AddLine(Kind kind, const std::string& text, std::string_view end);
    void ChangeLine(std::uint32_t line, const std::string& text, std::string_view end);

    std::uint32_t SectionBegin(std::uint32_t section) const { return m_headers[section]; }
    std::uint32_t SectionEnd(std::uint32_t section) const;
    bool InSection(std::uint32_t line, std::uint32_t section) const;
    SectionAdds& AddsOf(std::uint32_t section);
    std::uint32_t LastWrittenLine() const;
    std::uint32_t LastLineOf(std::uint32_t section) const;

    std::string_view DefaultLineEnd() const;
    std::string_view LineEndAfter(std::uint32_t line) const;

    // The open-addressing tables: a section table slot holds a section
    // number, a key table slot the first line of a key; kNone is free. The
    // top four bits of a slot hold four bits of the name's hash, so that a
    // lookup reads the names of few other entries: in a large file each
    // such read is a miss of the processor's cache.
    static constexpr int kIndexBits = 28;
    static constexpr std::uint32_t kIndexMask = (std::uint32_t{1} << kIndexBits) - 1;
    static std::uint32_t HashTag(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 60); }
    static std::uint32_t SlotTag(std::uint32_t slot) { return slot >> kIndexBits; }
    static std::uint32_t IndexOf(std::uint32_t slot) { return slot & kIndexMask; }
    static std::uint32_t SlotOf(std::uint64_t hash, std::uint32_t index) { return HashTag(hash) << kIndexBits | index; }
    static std::size_t SlotsFor(std::size_t count);
    static std::uint64_t KeyHash(std::uint32_t section, std::string_view name);
    std::uint32_t KeyLine(std::size_t slot) const;
    void PlaceKey(std::size_t slot, std::uint32_t section, std::uint32_t line, std::string_view name);
    std::uint32_t FindSection(std::string_view name) const;
    void IndexSection(std::uint32_t section);
    std::size_t KeySlot(std::uint32_t section, std::string_view name) const;
    void IndexKey(std::uint32_t section, std::uint32_t line, std::string_view name);
    void RebuildKeys(std::size_t keys);

    std::string m_bytes;              // the file as read; lines as read point into it
    std::deque<std::string> m_added;  // bytes of changed and new lines
    std::size_t m_addedBytes = 0;
    std::unordered_map<std::uint32_t, std::string_view> m_changed; // line -> its bytes
    std::string_view m_lineEnd;       // the file's first line end
    std::deque<Line> m_lines;         // the lines as read, then those added
    std::uint32_t m_readLines = 0;
    std::deque<std::uint32_t> m_headers; // each section's header line, the sections as read first
    std::uint32_t m_readSections = 0;
    std::vector<std::uint32_t> m_sectionSlots;
    std::vector<std::uint32_t> m_keySlots;
    std::size_t m_keyCount = 0;
    // The added key lines in the order they were added, with their sections.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_addedLines;
    std::unordered_map<std::uint32_t, std::uint32_t> m_addedSection; // added key line -> section
    std::unordered_map<std::uint32_t, SectionAdds> m_sectionAdds;
};
