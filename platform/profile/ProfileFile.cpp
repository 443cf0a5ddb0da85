#include "ProfileFile.h"

#include "Sjis.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {

std::string_view Trim(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && ProfileFile::IsBlank(text[begin]))
        ++begin;
    while (end > begin && ProfileFile::IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

bool HasLineBreakOrNul(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char ch) { return ch == '\r' || ch == '\n' || ch == '\0'; });
}

// A name as it would read back: not empty, and its first byte does not make
// the line a comment or a section line.
bool IsPlainName(std::string_view name)
{
    std::string_view trimmed = Trim(name);
    return !trimmed.empty() && trimmed.front() != ';' && trimmed.front() != '[' && !HasLineBreakOrNul(name);
}

} // namespace

namespace {

// FNV-1a over the bytes with the Latin letters folded to capitals. The trail
// bytes of double-byte characters are folded too: names that compare equal
// still hash alike, and two that differ only there merely share a slot's
// neighbourhood.
std::uint64_t NameHash(std::string_view name)
{
    constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull;
    constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t hash = kOffsetBasis;
    for (char ch : name) {
        unsigned char byte = static_cast<unsigned char>(ch);
        if (byte >= 'a' && byte <= 'z')
            byte = static_cast<unsigned char>(byte - 'a' + 'A');
        hash = (hash ^ byte) * kPrime;
    }
    return hash;
}

// Spreads a hash over all its bits, so that the keys of one name in many
// sections do not crowd one stretch of the table.
std::uint64_t Mixed(std::uint64_t hash)
{
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdull;
    hash ^= hash >> 33;
    hash *= 0xc4ceb9fe1a85ec53ull;
    hash ^= hash >> 33;
    return hash;
}

bool SameName(std::string_view a, std::string_view b)
{
    // Names are mostly given in the case of the file.
    return a.size() == b.size() && (a == b || SjisCompareNoCase(a, b) == 0);
}

// Calls each(begin, textEnd, next) for every line of bytes: the line's
// text is [begin, textEnd), its end [textEnd, next). The CRs before the LF,
// or at the very end, belong to the line end.
template <typename Each>
void ForEachLine(std::string_view bytes, Each each)
{
    std::size_t begin = 0;
    while (begin < bytes.size()) {
        const std::size_t newline = bytes.find('\n', begin);
        const std::size_t next = newline == std::string_view::npos ? bytes.size() : newline + 1;
        std::size_t textEnd = newline == std::string_view::npos ? bytes.size() : newline;
        while (textEnd > begin && bytes[textEnd - 1] == '\r')
            --textEnd;
        each(begin, textEnd, next);
        begin = next;
    }
}

} // namespace

ProfileFile::ProfileFile(std::string bytes)
    : m_bytes(std::move(bytes))
{
    Parse();
}

// What the text of one line (without its end) is: a section line, a key
// line or another line, with the parts of the first two.
ProfileFile::Pieces ProfileFile::PiecesOf(std::string_view text)
{
    std::size_t first = 0;
    while (first < text.size() && IsBlank(text[first]))
        ++first;
    if (first == text.size() || text[first] == ';')
        return {};
    if (text[first] == '[') {
        // ']' can be the trail byte of a double-byte character, so the name
        // is scanned character by character.
        std::size_t i = first + 1;
        while (i < text.size() && text[i] != ']')
            i += SjisCharLength(text, i);
        return {Kind::Header, Trim(text.substr(first + 1, std::min(i, text.size()) - first - 1)), {}};
    }
    // '=' is never the trail byte of a double-byte character. The name
    // starts at the first byte, which is no blank; it is empty only when
    // that byte is the '='.
    std::size_t equals = text.find('=', first);
    if (equals == std::string_view::npos || equals == first)
        return {};
    return {Kind::Key, Trim(text.substr(first, equals - first)), Trim(text.substr(equals + 1))};
}

// The kind alone, as PiecesOf gives it, without finding the parts.
ProfileFile::Kind ProfileFile::KindOf(std::string_view text)
{
    std::size_t first = 0;
    while (first < text.size() && IsBlank(text[first]))
        ++first;
    if (first == text.size() || text[first] == ';')
        return Kind::Run;
    if (text[first] == '[')
        return Kind::Header;
    std::size_t equals = text.find('=', first);
    return equals == std::string_view::npos || equals == first ? Kind::Run : Kind::Key;
}

void ProfileFile::Parse()
{
    if (m_bytes.size() > kMaxBytes)
        throw std::bad_alloc();
    const std::string_view bytes = m_bytes;

    // The tables are sized once, for every key and section line there is,
    // so that they never grow (and never hold two copies) while reading.
    std::size_t keyLines = 0;
    std::size_t headerLines = 0;
    ForEachLine(bytes, [&](std::size_t begin, std::size_t textEnd, std::size_t) {
        const Kind kind = KindOf(bytes.substr(begin, textEnd - begin));
        keyLines += kind == Kind::Key;
        headerLines += kind == Kind::Header;
    });
    m_sectionSlots.assign(SlotsFor(headerLines), kNone);
    m_keySlots.assign(SlotsFor(keyLines), kNone);

    // The section that the lines belong to; kNone before the first section
    // and in a later section of a name already seen, whose lines are never
    // read and so are kept as plain text.
    std::uint32_t section = kNone;
    bool previousIsRun = false;
    ForEachLine(bytes, [&](std::size_t begin, std::size_t textEnd, std::size_t next) {
        if (m_lineEnd.empty() && next > 0 && bytes[next - 1] == '\n')
            m_lineEnd = next - 1 > 0 && bytes[next - 2] == '\r' ? "\r\n" : "\n";
        const Pieces parts = PiecesOf(bytes.substr(begin, textEnd - begin));
        Kind kind = parts.kind;
        if (kind == Kind::Header) {
            if (FindSection(parts.name) == kNone) {
                AddReadLine(static_cast<std::uint32_t>(begin), Kind::Header);
                section = AddSectionLine(static_cast<std::uint32_t>(m_lines.size() - 1));
                previousIsRun = false;
                return;
            }
            section = kNone;
            kind = Kind::Run;
        }
        if (kind == Kind::Key && section != kNone) {
            AddReadLine(static_cast<std::uint32_t>(begin), Kind::Key);
            IndexKey(section, static_cast<std::uint32_t>(m_lines.size() - 1), parts.name);
            previousIsRun = false;
            return;
        }
        // A run of other lines is one record, whose bytes reach to the
        // next record: a file of blank lines or comments costs a few bytes
        // whatever its length.
        if (!previousIsRun)
            AddReadLine(static_cast<std::uint32_t>(begin), Kind::Run);
        previousIsRun = true;
    });
}

void ProfileFile::AddReadLine(std::uint32_t offset, Kind kind)
{
    Line line{};
    line.offset = offset;
    line.kind = static_cast<std::uint32_t>(kind);
    line.nextSame = kNone;
    m_lines.push_back(line);
    // Kept up to date while reading, so that the sections as read so far
    // are whole for the lookups of the lines that follow.
    m_readLines = static_cast<std::uint32_t>(m_lines.size());
}

std::uint32_t ProfileFile::AddSectionLine(std::uint32_t line)
{
    m_headers.push_back(line);
    m_readSections = static_cast<std::uint32_t>(m_headers.size());
    const auto section = m_readSections - 1;
    IndexSection(section);
    return section;
}

// The bytes of a line, its end included.
std::string_view ProfileFile::Bytes(std::uint32_t line) const
{
    const Line& record = m_lines[line];
    if (record.changed)
        return m_changed.at(line);
    const std::string_view bytes = m_bytes;
    // A key or section line is one line; a run reaches to the next record.
    std::size_t end = bytes.size();
    if (KindAt(line) != Kind::Run) {
        const std::size_t newline = bytes.find('\n', record.offset);
        end = newline == std::string_view::npos ? bytes.size() : newline + 1;
    } else if (line + 1 < m_readLines) {
        end = m_lines[line + 1].offset;
    }
    return bytes.substr(record.offset, end - record.offset);
}

// The text of a line without its end; a run keeps its line ends.
std::string_view ProfileFile::Text(std::uint32_t line) const
{
    std::string_view text = Bytes(line);
    if (KindAt(line) == Kind::Run)
        return text;
    if (text.ends_with('\n'))
        text.remove_suffix(1);
    while (text.ends_with('\r'))
        text.remove_suffix(1);
    return text;
}

// A new line of text followed by end, kept in the object's own storage.
std::uint32_t ProfileFile::AddLine(Kind kind, const std::string& text, std::string_view end)
{
    if (m_lines.size() >= kIndexMask)
        throw std::bad_alloc();
    const auto line = static_cast<std::uint32_t>(m_lines.size());
    Line record{};
    record.kind = static_cast<std::uint32_t>(kind);
    record.changed = 1;
    record.nextSame = kNone;
    m_lines.push_back(record);
    ChangeLine(line, text, end);
    return line;
}

void ProfileFile::ChangeLine(std::uint32_t line, const std::string& text, std::string_view end)
{
    std::string& stored = m_added.emplace_back(text);
    stored.append(end);
    m_addedBytes += stored.size();
    m_changed[line] = stored;
    m_lines[line].changed = 1;
}

// The end of a section's lines as read; a section added since holds only
// its header.
std::uint32_t ProfileFile::SectionEnd(std::uint32_t section) const
{
    if (section >= m_readSections)
        return m_headers[section] + 1;
    return section + 1 < m_readSections ? m_headers[section + 1] : m_readLines;
}

bool ProfileFile::InSection(std::uint32_t line, std::uint32_t section) const
{
    if (line >= m_readLines) {
        auto found = m_addedSection.find(line);
        return found != m_addedSection.end() && found->second == section;
    }
    return section < m_readSections && SectionBegin(section) < line && line < SectionEnd(section);
}

// Where new keys of a section go: after its last key line as read, found
// the first time the section is given a key.
ProfileFile::SectionAdds& ProfileFile::AddsOf(std::uint32_t section)
{
    auto found = m_sectionAdds.find(section);
    if (found != m_sectionAdds.end())
        return found->second;
    std::uint32_t keysEnd = SectionBegin(section) + 1;
    for (std::uint32_t line = SectionEnd(section); line > SectionBegin(section) + 1; --line)
        if (KindAt(line - 1) == Kind::Key) {
            keysEnd = line;
            break;
        }
    return m_sectionAdds.emplace(section, SectionAdds{keysEnd, kNone}).first->second;
}

// The last line of a section as it is written.
std::uint32_t ProfileFile::LastLineOf(std::uint32_t section) const
{
    const std::uint32_t end = SectionEnd(section);
    auto adds = m_sectionAdds.find(section);
    if (adds == m_sectionAdds.end() || end > adds->second.keysEnd || adds->second.lastAdded == kNone)
        return end - 1;
    return adds->second.lastAdded;
}

// The last line of the file as it is written; kNone when it has none.
std::uint32_t ProfileFile::LastWrittenLine() const
{
    if (!m_headers.empty())
        return LastLineOf(static_cast<std::uint32_t>(m_headers.size() - 1));
    return m_readLines > 0 ? m_readLines - 1 : kNone;
}

std::string_view ProfileFile::DefaultLineEnd() const
{
    return m_lineEnd.empty() ? std::string_view("\r\n") : m_lineEnd;
}

// The end for a new line that follows line: LF or CR LF as that line ends,
// the file's own where it has no end.
std::string_view ProfileFile::LineEndAfter(std::uint32_t line) const
{
    if (line == kNone)
        return DefaultLineEnd();
    std::string_view whole = Bytes(line);
    if (!whole.ends_with('\n'))
        return DefaultLineEnd();
    return whole.ends_with("\r\n") ? "\r\n" : "\n";
}

// Room for count entries at a load of at most three quarters.
std::size_t ProfileFile::SlotsFor(std::size_t count)
{
    return count + count / 3 + 16;
}

std::uint32_t ProfileFile::FindSection(std::string_view name) const
{
    const std::string_view trimmed = Trim(name);
    const std::uint64_t hash = Mixed(NameHash(trimmed));
    const std::size_t slots = m_sectionSlots.size();
    for (std::size_t i = hash % slots; m_sectionSlots[i] != kNone; i = (i + 1) % slots) {
        const std::uint32_t slot = m_sectionSlots[i];
        if (SlotTag(slot) != HashTag(hash))
            continue;
        const std::uint32_t section = IndexOf(slot);
        if (SameName(PiecesOf(Text(SectionBegin(section))).name, trimmed))
            return section;
    }
    return kNone;
}

void ProfileFile::IndexSection(std::uint32_t section)
{
    if ((m_headers.size() + 1) * 4 > m_sectionSlots.size() * 3) {
        // Only sections added after reading get here. The old table goes
        // first, and every section is placed again.
        const std::size_t slots = SlotsFor(m_headers.size() * 2);
        std::vector<std::uint32_t>().swap(m_sectionSlots);
        m_sectionSlots.assign(slots, kNone);
        for (std::uint32_t placed = 0; placed < section; ++placed)
            IndexSection(placed);
    }
    const std::uint64_t hash = Mixed(NameHash(PiecesOf(Text(SectionBegin(section))).name));
    const std::size_t slots = m_sectionSlots.size();
    std::size_t i = hash % slots;
    while (m_sectionSlots[i] != kNone)
        i = (i + 1) % slots;
    m_sectionSlots[i] = SlotOf(hash, section);
}

// The slot of a key of a section: the one that holds it, or the free one
// where it would go.
std::size_t ProfileFile::KeySlot(std::uint32_t section, std::string_view name) const
{
    const std::uint64_t hash = KeyHash(section, name);
    const std::size_t slots = m_keySlots.size();
    std::size_t i = hash % slots;
    for (; m_keySlots[i] != kNone; i = (i + 1) % slots) {
        if (SlotTag(m_keySlots[i]) != HashTag(hash))
            continue;
        const std::uint32_t line = IndexOf(m_keySlots[i]);
        if (InSection(line, section) && SameName(PiecesOf(Text(line)).name, name))
            return i;
    }
    return i;
}

std::uint64_t ProfileFile::KeyHash(std::uint32_t section, std::string_view name)
{
    return Mixed(NameHash(name) ^ (std::uint64_t{section} * 0x9e3779b97f4a7c15ull));
}

// The line of the key in slot i of the key table; kNone for a free slot.
std::uint32_t ProfileFile::KeyLine(std::size_t i) const
{
    return m_keySlots[i] == kNone ? kNone : IndexOf(m_keySlots[i]);
}

void ProfileFile::PlaceKey(std::size_t i, std::uint32_t section, std::uint32_t line, std::string_view name)
{
    m_keySlots[i] = SlotOf(KeyHash(section, name), line);
}

// Indexes a key line as read: the first of its name takes a slot, a later
// one is linked to the first.
void ProfileFile::IndexKey(std::uint32_t section, std::uint32_t line, std::string_view name)
{
    const std::size_t i = KeySlot(section, name);
    if (m_keySlots[i] == kNone) {
        PlaceKey(i, section, line, name);
        ++m_keyCount;
        return;
    }
    Line& first = m_lines[KeyLine(i)];
    m_lines[line].nextSame = first.nextSame;
    first.nextSame = line;
}

// Places every key that is not removed again, in a table for keys of them:
// the first line of each name as read, then the lines added.
void ProfileFile::RebuildKeys(std::size_t keys)
{
    const std::size_t slots = SlotsFor(keys);
    std::vector<std::uint32_t>().swap(m_keySlots);
    m_keySlots.assign(slots, kNone);
    m_keyCount = 0;
    auto place = [&](std::uint32_t section, std::uint32_t line) {
        if (m_lines[line].removed || KindAt(line) != Kind::Key)
            return;
        const std::string_view name = PiecesOf(Text(line)).name;
        const std::size_t i = KeySlot(section, name);
        if (m_keySlots[i] == kNone) {
            PlaceKey(i, section, line, name);
            ++m_keyCount;
        }
    };
    for (std::uint32_t section = 0; section < m_readSections; ++section)
        for (std::uint32_t line = SectionBegin(section) + 1; line < SectionEnd(section); ++line)
            place(section, line);
    for (const auto& [section, line] : m_addedLines)
        place(section, line);
}

std::optional<std::string_view> ProfileFile::Find(std::string_view section, std::string_view key) const
{
    const std::uint32_t index = FindSection(section);
    if (index == kNone)
        return std::nullopt;
    const std::uint32_t line = KeyLine(KeySlot(index, Trim(key)));
    if (line == kNone || m_lines[line].removed)
        return std::nullopt;
    return PiecesOf(Text(line)).value;
}

bool ProfileFile::Set(std::string_view section, std::string_view key, std::string_view value)
{
    std::uint32_t index = FindSection(section);
    if (index == kNone) {
        std::string header = "[";
        header.append(section).append("]");
        const std::uint32_t line = AddLine(Kind::Header, header, LineEndAfter(LastWrittenLine()));
        m_headers.push_back(line);
        index = static_cast<std::uint32_t>(m_headers.size() - 1);
        IndexSection(index);
    }

    const std::string_view name = Trim(key);
    const std::size_t slot = KeySlot(index, name);
    const std::uint32_t first = KeyLine(slot);
    if (first != kNone && !m_lines[first].removed) {
        const std::string_view text = Text(first);
        const std::string_view old = PiecesOf(text).value;
        if (old == value)
            return false;
        // The line keeps everything around its value: the key's name, the
        // blanks and its line end as they were.
        const std::size_t valueBegin = static_cast<std::size_t>(old.data() - text.data());
        std::string changed(text.substr(0, valueBegin));
        changed.append(value).append(text.substr(valueBegin + old.size()));
        const std::string end(Bytes(first).substr(text.size()));
        ChangeLine(first, changed, end);
        return true;
    }

    const SectionAdds adds = AddsOf(index);
    const std::uint32_t before = adds.lastAdded != kNone ? adds.lastAdded : adds.keysEnd - 1;
    std::string text(key);
    text.append("=").append(value);
    const std::uint32_t line = AddLine(Kind::Key, text, LineEndAfter(before));
    AddsOf(index).lastAdded = line;
    m_addedLines.emplace_back(index, line);
    m_addedSection[line] = index;
    if (first != kNone) {
        // The key was removed: its name's slot takes the new line.
        PlaceKey(slot, index, line, name);
    } else if ((m_keyCount + 1) * 4 > m_keySlots.size() * 3) {
        RebuildKeys((m_keyCount + 1) * 2);
    } else {
        PlaceKey(slot, index, line, name);
        ++m_keyCount;
    }
    return true;
}

bool ProfileFile::Remove(std::string_view section, std::string_view key)
{
    const std::uint32_t index = FindSection(section);
    if (index == kNone)
        return false;
    const std::uint32_t first = KeyLine(KeySlot(index, Trim(key)));
    if (first == kNone || m_lines[first].removed)
        return false;
    for (std::uint32_t line = first; line != kNone; line = m_lines[line].nextSame)
        m_lines[line].removed = 1;
    return true;
}

std::string ProfileFile::Serialize() const
{
    std::string out;
    out.reserve(m_bytes.size() + m_addedBytes);
    auto emit = [&](std::uint32_t line) {
        if (m_lines[line].removed)
            return;
        // The last line of the file as read may lack its end, or the LF of
        // it; it gets one as soon as another line follows it.
        if (!out.empty() && out.back() != '\n')
            out.append(out.back() == '\r' ? std::string_view("\n") : DefaultLineEnd());
        out.append(Bytes(line));
    };
    const std::uint32_t firstHeader = m_readSections > 0 ? m_headers[0] : m_readLines;
    for (std::uint32_t line = 0; line < firstHeader; ++line)
        emit(line);
    // The added lines by section, each section's in the order added.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> added = m_addedLines;
    std::stable_sort(added.begin(), added.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto next = added.begin();
    for (std::uint32_t section = 0; section < m_headers.size(); ++section) {
        const std::uint32_t end = SectionEnd(section);
        auto adds = m_sectionAdds.find(section);
        const std::uint32_t keysEnd = adds == m_sectionAdds.end() ? end : adds->second.keysEnd;
        for (std::uint32_t line = SectionBegin(section); line < keysEnd; ++line)
            emit(line);
        for (; next != added.end() && next->first == section; ++next)
            emit(next->second);
        for (std::uint32_t line = keysEnd; line < end; ++line)
            emit(line);
    }
    return out;
}

bool ProfileFile::IsStorableSection(std::string_view section)
{
    if (HasLineBreakOrNul(section) || Trim(section).empty())
        return false;
    // The name must read back whole: no ']' outside double-byte
    // characters, and no lead byte at the end, which would take the closing
    // ']' as its trail byte.
    for (std::size_t i = 0; i < section.size(); i += SjisCharLength(section, i)) {
        if (section[i] == ']')
            return false;
        if (i + 1 == section.size() && IsDBCSLeadByte(static_cast<unsigned char>(section[i])))
            return false;
    }
    return true;
}

bool ProfileFile::IsStorableKey(std::string_view key)
{
    return IsPlainName(key) && key.find('=') == std::string_view::npos;
}

bool ProfileFile::IsStorableValue(std::string_view value)
{
    return !HasLineBreakOrNul(value);
}
