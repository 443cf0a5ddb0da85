// One private profile (INI) file held in memory: its lines exactly as read,
// an index of sections and keys for lookups, and the changes made since.
//
// Section and key names match without regard to ASCII case; the bytes of a
// double-byte Shift-JIS character, and every byte from 0x80 up, are compared
// exactly. Blanks (space and tab) around a section name, a key name, the
// equals sign and a value are not part of them. A line whose first non-blank
// byte is ';' is a comment. Lines end with LF or CR LF; the last line may
// have no end. Every line that is not changed is written back byte for byte,
// line end included; new lines end with CR LF.
//
// Only the first section of a name counts (later ones of the same name are
// kept but never read), and in it the first key of a name; removing a key
// removes every line of that key in that section.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Hash and equality of names that ignore ASCII case outside double-byte
// characters.
struct ProfileNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const;
};
struct ProfileNameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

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
    // The same for names given as zero-terminated texts, as the profile
    // functions get them: a name given exactly as in the file, in the
    // section of the last lookup and just after its cursor, is found
    // without measuring, trimming or hashing it.
    std::optional<std::string_view> Find(const char* section, const char* key) const;

    // Stores value under key, adding the key at the end of its section and
    // the section at the end of the file when absent. Returns true when the
    // file's bytes changed (a key that already holds value changes nothing).
    // The names and the value must pass the checks below.
    bool Set(std::string_view section, std::string_view key, std::string_view value);

    // Removes every line of key in section; true when one was there.
    bool Remove(std::string_view section, std::string_view key);

    // The whole file as it would be written.
    std::string Serialize() const;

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
    // Cr: a last line cut after the CR of its CR LF.
    enum class LineEnd : std::uint8_t { None, Cr, Lf, CrLf };

    struct Line {
        std::string_view text;     // without the line end
        std::uint32_t keyBegin;    // for a key line: its trimmed name in text
        std::uint32_t keyLength;   // 0: not a key line
        std::uint32_t valueBegin;  // the value in text, blanks after it included
        LineEnd end;
        bool removed;
        bool shadowed;             // an earlier line of the section has the same key

        std::string_view Key() const { return text.substr(keyBegin, keyLength); }
        // The end of the value is found when asked: a line is parsed far
        // more often than its value is read, and the line stays smaller.
        std::size_t ValueEnd() const
        {
            std::size_t end = text.size();
            while (end > valueBegin && (text[end - 1] == ' ' || text[end - 1] == '\t'))
                --end;
            return end;
        }
        std::string_view Value() const { return text.substr(valueBegin, ValueEnd() - valueBegin); }
        bool IsLiveKey() const { return keyLength != 0 && !removed; }
    };

    // The key lines of a section in an open-addressing table of body
    // indices (plus 1; 0 is an empty slot) with the hashes of their keys,
    // so that a probe reads only the lines whose hash matches. Every key
    // line goes in, in line order, so the first live match along a probe is
    // the first line of that key. Removed lines stay until the table grows.
    struct KeySlot {
        std::uint32_t line;
        std::uint32_t hash;
    };
    struct KeyTable {
        std::vector<KeySlot> slots;
        std::uint32_t used = 0;
    };

    struct Section {
        std::optional<Line> header; // none for the lines before the first section
        std::string_view name;
        // Lines up to the last key line as read, then every added key.
        std::vector<Line> body;
        // Comments, blank and other lines after the last key line as read;
        // new keys go before them, so they stay with whatever follows.
        std::vector<Line> trailer;
        KeyTable keys;
        // While the section is read: its key lines with their hashes, taken
        // while each name is in the cache, for the table at its end.
        std::vector<KeySlot> pending;
        // Where the next lookup looks first: a record is read and written
        // in the order of its file, so most lookups need no hashing.
        mutable std::uint32_t cursor = 0;
    };

    struct LineParts;
    static LineParts ParseLine(std::string_view text);
    static Line MakeLine(std::string_view text, LineEnd end);
    static Line MakeLine(std::string_view text, LineEnd end, const LineParts& parts);
    void Parse();
    void AddLine(std::string_view text, LineEnd end);
    void EndSection(Section& section);
    static void IndexKey(Section& section, std::uint32_t line, std::uint32_t hash);
    static void Grow(Section& section, std::uint32_t line, std::uint32_t hash);
    static void Rebuild(Section& section, std::size_t size, const std::vector<KeySlot>& keys);
    // The index into body of the first live line of key; -1 when none.
    static long FindKey(const Section& section, std::string_view key);
    std::string_view Store(std::string text);
    Section* FindSection(std::string_view section);
    const Section* FindSection(std::string_view section) const;

    std::string m_bytes;              // the file as read; lines point into it
    std::deque<std::string> m_added;  // texts of changed and new lines
    std::size_t m_addedBytes = 0;
    std::size_t m_linesLeft = 0;      // while parsing
    std::vector<Section> m_sections;  // in file order, the prelude first
    std::unordered_map<std::string_view, std::size_t, ProfileNameHash, ProfileNameEqual> m_sectionIndex;
    // The section of the last lookup: a record is read section by section.
    mutable std::size_t m_lastSection = 0;
};
