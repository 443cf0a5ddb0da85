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
// is looked at once, and the key index takes each key line in constant
// time. Runs of lines that are neither keys nor section lines (comments,
// blank lines, anything else) are held as one piece of text each.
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
    // Parses the bytes of a file; every input is accepted.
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
    bool Set(std::string_view section, std::string_view key, std::string_view value);

    // Removes every line of key in section; true when one was there.
    bool Remove(std::string_view section, std::string_view key);

    // The whole file as it would be written.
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
    static constexpr std::uint32_t kNoLine = UINT32_MAX;

    enum class Kind : std::uint8_t { Run, Key, Header };

    // A key line, a section line, or a run of other lines. The bytes of the
    // line end follow text in the same storage; a run holds its line ends
    // in text. The names and the value are found in text when needed, so
    // that a file of many short lines takes little more room than its
    // bytes.
    struct Line {
        std::string_view text;
        std::uint32_t endLength = 0;
        // The next line of the same key in the same section.
        std::uint32_t nextSame = kNoLine;
        Kind kind = Kind::Run;
        bool removed = false;
    };

    // What the text of a line holds: its kind, and for a key line its
    // trimmed name and value, for a section line its trimmed name.
    struct Pieces {
        Kind kind = Kind::Run;
        std::string_view name;
        std::string_view value;
    };

    // A section's lines as read are m_lines[begin, end), its header first
    // (the lines before the first section have none). New keys go after
    // its last key line as read, at keysEnd; lastAdded is the last of them.
    struct Section {
        std::uint32_t begin;
        std::uint32_t keysEnd;
        std::uint32_t end;
        std::uint32_t lastAdded;
    };

    // A key of one section, and the first and last of its lines.
    struct KeyName {
        std::uint32_t section;
        std::string_view name;
    };
    struct KeyLines {
        std::uint32_t first;
        std::uint32_t last;
    };
    struct NameHash {
        std::size_t operator()(std::string_view name) const;
        std::size_t operator()(const KeyName& key) const;
    };
    struct NameEqual {
        bool operator()(std::string_view a, std::string_view b) const;
        bool operator()(const KeyName& a, const KeyName& b) const;
    };

    static Pieces PiecesOf(std::string_view text);
    void Parse();
    void AddLine(std::string_view piece, std::size_t textLength);
    void AddKey(std::uint32_t section, std::uint32_t line);
    std::uint32_t AddSection(const Line& header);
    Line StoreLine(const std::string& text, std::string_view end);
    std::string_view DefaultLineEnd() const;
    std::string_view LineEndAfter(std::uint32_t line) const;
    std::uint32_t LastLineOf(const Section& section) const;
    std::uint32_t FindSection(std::string_view name) const;

    std::string m_bytes;              // the file as read; lines point into it
    std::deque<std::string> m_added;  // texts of changed and new lines
    std::size_t m_addedBytes = 0;
    std::string_view m_lineEnd;       // the file's first line end
    std::vector<Line> m_lines;        // the lines as read, then those added
    std::vector<Section> m_sections;  // in file order, the lines before the first section first
    // The added key lines in the order they were added, with their sections.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_addedLines;
    std::unordered_map<std::string_view, std::uint32_t, NameHash, NameEqual> m_sectionIndex;
    std::unordered_map<KeyName, KeyLines, NameHash, NameEqual> m_keys;
};
