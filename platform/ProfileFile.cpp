#include "ProfileFile.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

std::string_view Trim(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// The lead-byte ranges of code page 932, as IsDBCSLeadByte gives them;
// inline here because every byte of every name passes through it.
inline bool IsLeadByte(unsigned char ch)
{
    return (ch >= 0x81 && ch <= 0x9F) || (ch >= 0xE0 && ch <= 0xFC);
}

bool IsTrailByte(unsigned char ch)
{
    return (ch >= 0x40 && ch <= 0x7E) || (ch >= 0x80 && ch <= 0xFC);
}

// 2 when the bytes at i are one double-byte character, otherwise 1. A lead
// byte without a valid trail byte after it counts as a single byte, so a
// broken character never swallows the byte after it.
std::size_t CharLength(std::string_view text, std::size_t i)
{
    if (IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()
        && IsTrailByte(static_cast<unsigned char>(text[i + 1])))
        return 2;
    return 1;
}

unsigned char FoldAscii(char ch)
{
    unsigned char byte = static_cast<unsigned char>(ch);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

enum class LineKind { Blank, Comment, Section, Key, Other };

struct LineParts {
    LineKind kind;
    std::string_view name;  // the section or key name, trimmed
    std::size_t valueBegin; // for a key line: where the trimmed value starts
    std::size_t valueEnd;
};

LineParts ParseLine(std::string_view text)
{
    std::size_t first = 0;
    while (first < text.size() && IsBlank(text[first]))
        ++first;
    if (first == text.size())
        return {LineKind::Blank, {}, 0, 0};
    if (text[first] == ';')
        return {LineKind::Comment, {}, 0, 0};
    if (text[first] == '[') {
        // ']' can be the trail byte of a double-byte character, so the name
        // is scanned character by character.
        std::size_t i = first + 1;
        while (i < text.size() && text[i] != ']')
            i += CharLength(text, i);
        std::size_t end = std::min(i, text.size());
        return {LineKind::Section, Trim(text.substr(first + 1, end - first - 1)), 0, 0};
    }
    // '=' is never the trail byte of a double-byte character.
    std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return {LineKind::Other, {}, 0, 0};
    std::string_view key = Trim(text.substr(0, equals));
    if (key.empty())
        return {LineKind::Other, {}, 0, 0};
    std::size_t valueBegin = equals + 1;
    std::size_t valueEnd = text.size();
    while (valueBegin < valueEnd && IsBlank(text[valueBegin]))
        ++valueBegin;
    while (valueEnd > valueBegin && IsBlank(text[valueEnd - 1]))
        --valueEnd;
    return {LineKind::Key, key, valueBegin, valueEnd};
}

bool HasLineBreakOrNul(std::string_view text)
{
    for (char ch : text)
        if (ch == '\r' || ch == '\n' || ch == '\0')
            return true;
    return false;
}

// A name as it would read back: not empty, and its first byte does not make
// the line a comment or a section line.
bool IsPlainName(std::string_view name)
{
    std::string_view trimmed = Trim(name);
    return !trimmed.empty() && trimmed.front() != ';' && trimmed.front() != '[' && !HasLineBreakOrNul(name);
}

} // namespace

std::size_t ProfileNameHash::operator()(std::string_view name) const
{
    // The bytes with every ASCII capital folded, trail bytes included:
    // names that compare equal have equal folded bytes, and a rare
    // collision of two double-byte characters only costs a compare. Eight
    // bytes are folded and mixed at a time.
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ name.size();
    auto mix = [&](std::uint64_t word) {
        std::uint64_t low = word & ~kHigh;
        std::uint64_t atLeastA = low + (0x80 - 'A') * kOnes;
        std::uint64_t aboveZ = low + (0x80 - 'Z' - 1) * kOnes;
        std::uint64_t capital = atLeastA & ~aboveZ & ~word & kHigh;
        word |= capital >> 2;
        hash = (hash ^ word) * 0xff51afd7ed558ccdull;
        hash ^= hash >> 32;
    };
    std::size_t i = 0;
    for (; i + 8 <= name.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, name.data() + i, 8);
        mix(word);
    }
    if (i < name.size()) {
        std::uint64_t word = 0;
        std::memcpy(&word, name.data() + i, name.size() - i);
        mix(word);
    }
    // The key table probes by the low bits, so they must depend on every
    // byte; names often differ only in their last digits.
    hash ^= hash >> 33;
    hash *= 0xc4ceb9fe1a85ec53ull;
    hash ^= hash >> 33;
    return hash;
}

bool ProfileNameEqual::operator()(std::string_view a, std::string_view b) const
{
    if (a.size() != b.size())
        return false;
    // Names are mostly given in the case of the file.
    if (std::memcmp(a.data(), b.data(), a.size()) == 0)
        return true;
    for (std::size_t i = 0; i < a.size();) {
        std::size_t length = CharLength(a, i);
        if (length == 2) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1])
                return false;
        } else if (FoldAscii(a[i]) != FoldAscii(b[i])) {
            return false;
        }
        i += length;
    }
    return true;
}

ProfileFile::ProfileFile(std::string bytes)
    : m_bytes(std::move(bytes))
{
    Parse();
}

void ProfileFile::Parse()
{
    // Each section's lines are reserved up front from the lines left in
    // the file, so that a large section is not copied as it grows; a
    // section that turns out small gives the room back when it ends.
    m_linesLeft = static_cast<std::size_t>(std::count(m_bytes.begin(), m_bytes.end(), '\n')) + 1;
    m_sections.emplace_back().body.reserve(m_linesLeft); // the lines before the first section
    std::string_view rest(m_bytes);
    while (!rest.empty()) {
        std::size_t newline = rest.find('\n');
        if (newline == std::string_view::npos) {
            // A file cut after the CR of its last CR LF still ends that line.
            if (rest.back() == '\r')
                AddLine(rest.substr(0, rest.size() - 1), LineEnd::Cr);
            else
                AddLine(rest, LineEnd::None);
            break;
        }
        std::string_view text = rest.substr(0, newline);
        LineEnd end = LineEnd::Lf;
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
            end = LineEnd::CrLf;
        }
        AddLine(text, end);
        rest.remove_prefix(newline + 1);
    }
    EndSection(m_sections.back());
}

// Ends a section as read: the lines after its last key line move to its
// trailer, and its keys are indexed.
void ProfileFile::EndSection(Section& section)
{
    std::size_t keep = section.body.size();
    while (keep > 0 && section.body[keep - 1].keyLength == 0)
        --keep;
    section.trailer.assign(section.body.begin() + static_cast<std::ptrdiff_t>(keep), section.body.end());
    section.body.resize(keep);
    if (section.body.capacity() > 2 * section.body.size() + 16)
        section.body.shrink_to_fit();
    std::size_t keys = 0;
    ProfileNameHash hash;
    for (Line& line : section.body) {
        if (line.keyLength != 0) {
            line.hash = static_cast<std::uint32_t>(hash(line.Key()));
            ++keys;
        }
    }
    std::size_t size = 16;
    while (size < 2 * keys + 2)
        size *= 2;
    Rebuild(section, size);
}

ProfileFile::Line ProfileFile::MakeLine(std::string_view text, LineEnd end)
{
    LineParts parts = ParseLine(text);
    Line line{text, 0, 0, 0, 0, 0, end, false, false};
    if (parts.kind == LineKind::Key) {
        line.keyBegin = static_cast<std::uint32_t>(parts.name.data() - text.data());
        line.keyLength = static_cast<std::uint32_t>(parts.name.size());
        line.valueBegin = static_cast<std::uint32_t>(parts.valueBegin);
        line.valueEnd = static_cast<std::uint32_t>(parts.valueEnd);
    }
    return line;
}

// Adds one line as read, to the body of the current section or as the
// header of a new one.
void ProfileFile::AddLine(std::string_view text, LineEnd end)
{
    --m_linesLeft;
    std::size_t first = 0;
    while (first < text.size() && IsBlank(text[first]))
        ++first;
    if (first == text.size() || text[first] != '[') {
        m_sections.back().body.push_back(MakeLine(text, end));
        return;
    }
    EndSection(m_sections.back());
    Section& section = m_sections.emplace_back();
    section.body.reserve(m_linesLeft);
    section.header = Line{text, 0, 0, 0, 0, 0, end, false, false};
    section.name = ParseLine(text).name;
    m_sectionIndex.try_emplace(section.name, m_sections.size() - 1);
}

void ProfileFile::IndexKey(Section& section, std::uint32_t line)
{
    KeyTable& table = section.keys;
    if ((table.used + 1) * 2 > table.slots.size()) {
        Rebuild(section, std::max<std::size_t>(16, table.slots.size() * 2));
        return;
    }
    std::size_t mask = table.slots.size() - 1;
    std::size_t slot = section.body[line].hash & mask;
    while (table.slots[slot] != 0)
        slot = (slot + 1) & mask;
    table.slots[slot] = line + 1;
    ++table.used;
}

// Makes a table of size slots (a power of two) holding every live key line
// in line order, and marks each line that an earlier live line of the same
// key shadows.
void ProfileFile::Rebuild(Section& section, std::size_t size)
{
    KeyTable& table = section.keys;
    table.slots.assign(size, 0);
    table.used = 0;
    std::size_t mask = size - 1;
    ProfileNameEqual equal;
    for (std::uint32_t i = 0; i < section.body.size(); ++i) {
        Line& line = section.body[i];
        if (!line.IsLiveKey())
            continue;
        line.shadowed = false;
        std::size_t slot = line.hash & mask;
        for (; table.slots[slot] != 0; slot = (slot + 1) & mask) {
            const Line& other = section.body[table.slots[slot] - 1];
            if (other.hash == line.hash && equal(other.Key(), line.Key()))
                line.shadowed = true;
        }
        table.slots[slot] = i + 1;
        ++table.used;
    }
}

long ProfileFile::FindKey(const Section& section, std::string_view key)
{
    ProfileNameEqual equal;
    // The lines just after the last one found come first.
    std::size_t guessEnd = std::min<std::size_t>(section.body.size(), section.cursor + 4);
    for (std::size_t i = section.cursor; i < guessEnd; ++i) {
        const Line& line = section.body[i];
        if (line.IsLiveKey() && !line.shadowed && line.keyLength == key.size() && equal(line.Key(), key)) {
            section.cursor = static_cast<std::uint32_t>(i + 1);
            return static_cast<long>(i);
        }
    }
    const KeyTable& table = section.keys;
    if (table.slots.empty())
        return -1;
    std::uint32_t hash = static_cast<std::uint32_t>(ProfileNameHash{}(key));
    std::size_t mask = table.slots.size() - 1;
    for (std::size_t slot = hash & mask; table.slots[slot] != 0; slot = (slot + 1) & mask) {
        std::uint32_t index = table.slots[slot] - 1;
        const Line& line = section.body[index];
        if (!line.removed && line.hash == hash && equal(line.Key(), key)) {
            section.cursor = index + 1;
            return static_cast<long>(index);
        }
    }
    return -1;
}

std::string_view ProfileFile::Store(std::string text)
{
    m_addedBytes += text.size();
    return m_added.emplace_back(std::move(text));
}

ProfileFile::Section* ProfileFile::FindSection(std::string_view section)
{
    return const_cast<Section*>(std::as_const(*this).FindSection(section));
}

const ProfileFile::Section* ProfileFile::FindSection(std::string_view section) const
{
    section = Trim(section);
    // The section of the last lookup, found through the index, is the
    // first of its name.
    if (m_lastSection < m_sections.size() && m_sections[m_lastSection].header
        && ProfileNameEqual{}(m_sections[m_lastSection].name, section))
        return &m_sections[m_lastSection];
    auto found = m_sectionIndex.find(section);
    if (found == m_sectionIndex.end())
        return nullptr;
    m_lastSection = found->second;
    return &m_sections[found->second];
}

std::optional<std::string_view> ProfileFile::Find(std::string_view section, std::string_view key) const
{
    const Section* found = FindSection(section);
    if (found == nullptr)
        return std::nullopt;
    long index = FindKey(*found, Trim(key));
    if (index < 0)
        return std::nullopt;
    return found->body[static_cast<std::size_t>(index)].Value();
}

bool ProfileFile::Set(std::string_view section, std::string_view key, std::string_view value)
{
    Section* target = FindSection(section);
    if (target == nullptr) {
        std::string header = "[";
        header.append(section).append("]");
        std::string_view stored = Store(std::move(header));
        Section& added = m_sections.emplace_back();
        added.header = Line{stored, 0, 0, 0, 0, 0, LineEnd::CrLf, false, false};
        added.name = Trim(stored.substr(1, stored.size() - 2));
        m_sectionIndex.try_emplace(added.name, m_sections.size() - 1);
        target = &added;
    }

    long index = FindKey(*target, Trim(key));
    if (index >= 0) {
        Line& line = target->body[static_cast<std::size_t>(index)];
        if (line.Value() == value)
            return false;
        // The line keeps everything around its value: the key's name and
        // the blanks as they were.
        std::string text(line.text.substr(0, line.valueBegin));
        text.append(value).append(line.text.substr(line.valueEnd));
        Line changed = MakeLine(Store(std::move(text)), line.end);
        changed.hash = line.hash;
        changed.shadowed = line.shadowed;
        line = changed;
        return true;
    }

    std::string text(key);
    text.append("=").append(value);
    Line added = MakeLine(Store(std::move(text)), LineEnd::CrLf);
    added.hash = static_cast<std::uint32_t>(ProfileNameHash{}(added.Key()));
    target->body.push_back(added);
    IndexKey(*target, static_cast<std::uint32_t>(target->body.size() - 1));
    return true;
}

bool ProfileFile::Remove(std::string_view section, std::string_view key)
{
    Section* target = FindSection(section);
    if (target == nullptr)
        return false;
    std::string_view name = Trim(key);
    bool removed = false;
    for (long index; (index = FindKey(*target, name)) >= 0;) {
        target->body[static_cast<std::size_t>(index)].removed = true;
        removed = true;
    }
    return removed;
}

std::string ProfileFile::Serialize() const
{
    std::string out;
    out.reserve(m_bytes.size() + 64);
    // The last line of the file as read may lack its end, or the LF of it;
    // it gets a full CR LF as soon as another line follows it.
    std::string_view missingEnd;
    auto emit = [&](const Line& line) {
        if (line.removed)
            return;
        out.append(missingEnd);
        out.append(line.text);
        missingEnd = {};
        switch (line.end) {
        case LineEnd::None:
            missingEnd = "\r\n";
            break;
        case LineEnd::Cr:
            out.push_back('\r');
            missingEnd = "\n";
            break;
        case LineEnd::Lf:
            out.push_back('\n');
            break;
        case LineEnd::CrLf:
            out.append("\r\n");
            break;
        }
    };
    for (const Section& section : m_sections) {
        if (section.header)
            emit(*section.header);
        for (const Line& line : section.body)
            emit(line);
        for (const Line& line : section.trailer)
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
    for (std::size_t i = 0; i < section.size(); i += CharLength(section, i)) {
        if (section[i] == ']')
            return false;
        if (i + 1 == section.size() && IsLeadByte(static_cast<unsigned char>(section[i])))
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
