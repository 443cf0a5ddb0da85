#include "ProfileFile.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace {

inline bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

// Inline: every lookup trims its section and key name.
inline std::string_view Trim(std::string_view text)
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

// The number of LF bytes in text, counted eight bytes at a time: the count
// sizes the line tables before the file is parsed.
std::size_t CountNewlines(std::string_view text)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kLow = 0x7F7F7F7F7F7F7F7Full;
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    std::size_t count = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        // A byte of x is zero exactly where the byte of word is LF; the
        // high bit of each byte of marked says so, with no carry between
        // bytes.
        std::uint64_t x = word ^ ('\n' * kOnes);
        std::uint64_t marked = ~(((x & kLow) + kLow) | x) & kHigh;
        // The marks moved to the low bit of each byte and summed into the
        // top byte by one multiplication; eight at most, so no byte carries.
        count += static_cast<std::size_t>(((marked >> 7) * kOnes) >> 56);
    }
    for (; i < text.size(); ++i)
        count += text[i] == '\n';
    return count;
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

// The bytes of name from i to its end (fewer than eight) as one word, the
// rest of it zero. A name of eight bytes or more gives them by one load of
// its last eight bytes, which is cheaper than copying a varying length.
std::uint64_t TailWord(std::string_view name, std::size_t i)
{
    std::size_t rest = name.size() - i;
    std::uint64_t word = 0;
    if (name.size() >= 8) {
        std::memcpy(&word, name.data() + name.size() - 8, 8);
        unsigned drop = static_cast<unsigned>(8 * (8 - rest));
        return std::endian::native == std::endian::little ? word >> drop : word << drop;
    }
    std::memcpy(&word, name.data() + i, rest);
    return word;
}

} // namespace

// What a line is, as the parser sees it.
struct ProfileFile::LineParts {
    enum Kind { Blank, Comment, Section, Key, Other };
    Kind kind;
    std::string_view name;  // the section or key name, trimmed
    std::size_t valueBegin; // for a key line: where the value starts
};

ProfileFile::LineParts ProfileFile::ParseLine(std::string_view text)
{
    std::size_t first = 0;
    while (first < text.size() && IsBlank(text[first]))
        ++first;
    if (first == text.size())
        return {LineParts::Blank, {}, 0};
    if (text[first] == ';')
        return {LineParts::Comment, {}, 0};
    if (text[first] == '[') {
        // ']' can be the trail byte of a double-byte character, so the name
        // is scanned character by character.
        std::size_t i = first + 1;
        while (i < text.size() && text[i] != ']')
            i += CharLength(text, i);
        std::size_t end = std::min(i, text.size());
        return {LineParts::Section, Trim(text.substr(first + 1, end - first - 1)), 0};
    }
    // '=' is never the trail byte of a double-byte character, and the
    // blanks before the first byte hold none.
    const void* found = std::memchr(text.data() + first, '=', text.size() - first);
    if (found == nullptr)
        return {LineParts::Other, {}, 0};
    std::size_t equals = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
    // The name starts at the first byte, which is no blank; it is empty
    // only when that byte is the '='.
    if (equals == first)
        return {LineParts::Other, {}, 0};
    std::size_t keyEnd = equals;
    while (IsBlank(text[keyEnd - 1]))
        --keyEnd;
    std::size_t valueBegin = equals + 1;
    while (valueBegin < text.size() && IsBlank(text[valueBegin]))
        ++valueBegin;
    return {LineParts::Key, text.substr(first, keyEnd - first), valueBegin};
}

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
    if (i < name.size())
        mix(TailWord(name, i));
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

namespace {

// The names are equal as ProfileNameEqual has it; inline, since names are
// mostly given in the case of the file and the plain compare settles them.
inline bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
        && (std::memcmp(a.data(), b.data(), a.size()) == 0 || ProfileNameEqual{}(a, b));
}

} // namespace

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
    m_linesLeft = CountNewlines(m_bytes) + 1;
    m_sections.emplace_back().body.reserve(m_linesLeft); // the lines before the first section
    const char* next = m_bytes.data();
    const char* end = next + m_bytes.size();
    while (next != end) {
        const char* newline = static_cast<const char*>(std::memchr(next, '\n', static_cast<std::size_t>(end - next)));
        if (newline == nullptr) {
            // A file cut after the CR of its last CR LF still ends that line.
            std::string_view text(next, static_cast<std::size_t>(end - next));
            if (text.back() == '\r')
                AddLine(text.substr(0, text.size() - 1), LineEnd::Cr);
            else
                AddLine(text, LineEnd::None);
            break;
        }
        std::string_view text(next, static_cast<std::size_t>(newline - next));
        LineEnd lineEnd = LineEnd::Lf;
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
            lineEnd = LineEnd::CrLf;
        }
        AddLine(text, lineEnd);
        next = newline + 1;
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
    std::size_t size = 16;
    while (size < 2 * section.pending.size() + 2)
        size *= 2;
    Rebuild(section, size, section.pending);
    std::vector<KeySlot>().swap(section.pending);
}

ProfileFile::Line ProfileFile::MakeLine(std::string_view text, LineEnd end)
{
    return MakeLine(text, end, ParseLine(text));
}

ProfileFile::Line ProfileFile::MakeLine(std::string_view text, LineEnd end, const LineParts& parts)
{
    Line line{text, 0, 0, 0, end, false, false};
    if (parts.kind == LineParts::Key) {
        line.keyBegin = static_cast<std::uint32_t>(parts.name.data() - text.data());
        line.keyLength = static_cast<std::uint32_t>(parts.name.size());
        line.valueBegin = static_cast<std::uint32_t>(parts.valueBegin);
    }
    return line;
}

// Adds one line as read, to the body of the current section or as the
// header of a new one.
void ProfileFile::AddLine(std::string_view text, LineEnd end)
{
    --m_linesLeft;
    LineParts parts = ParseLine(text);
    if (parts.kind != LineParts::Section) {
        Section& section = m_sections.back();
        if (parts.kind == LineParts::Key)
            section.pending.push_back({static_cast<std::uint32_t>(section.body.size()),
                                       static_cast<std::uint32_t>(ProfileNameHash{}(parts.name))});
        section.body.push_back(MakeLine(text, end, parts));
        return;
    }
    EndSection(m_sections.back());
    Section& section = m_sections.emplace_back();
    section.body.reserve(m_linesLeft);
    section.header = Line{text, 0, 0, 0, end, false, false};
    section.name = parts.name;
    m_sectionIndex.try_emplace(section.name, m_sections.size() - 1);
}

void ProfileFile::IndexKey(Section& section, std::uint32_t line, std::uint32_t hash)
{
    KeyTable& table = section.keys;
    if ((table.used + 1) * 2 > table.slots.size()) {
        Grow(section, line, hash);
        return;
    }
    std::size_t mask = table.slots.size() - 1;
    std::size_t slot = hash & mask;
    while (table.slots[slot].line != 0)
        slot = (slot + 1) & mask;
    table.slots[slot] = {line + 1, hash};
    ++table.used;
}

// Doubles the table of a section that has no room for the new key line
// line of hash. The hashes of the other live key lines come from the old
// table, which holds every one of them.
void ProfileFile::Grow(Section& section, std::uint32_t line, std::uint32_t hash)
{
    std::vector<std::uint32_t> hashes(section.body.size());
    for (const KeySlot& slot : section.keys.slots)
        if (slot.line != 0)
            hashes[slot.line - 1] = slot.hash;
    hashes[line] = hash;
    std::vector<KeySlot> keys;
    for (std::uint32_t i = 0; i < section.body.size(); ++i) {
        if (section.body[i].IsLiveKey()) {
            section.body[i].shadowed = false;
            keys.push_back({i, hashes[i]});
        }
    }
    Rebuild(section, std::max<std::size_t>(16, section.keys.slots.size() * 2), keys);
}

// Makes a table of size slots (a power of two) holding the key lines keys
// (body indices with their hashes, every live key line in line order), and
// marks each line that an earlier live line of the same key shadows. The
// marks of keys must be clear.
void ProfileFile::Rebuild(Section& section, std::size_t size, const std::vector<KeySlot>& keys)
{
    KeyTable& table = section.keys;
    table.slots.assign(size, KeySlot{0, 0});
    table.used = 0;
    std::size_t mask = size - 1;
    ProfileNameEqual equal;
    // The slots of a large section are reached in no order, so the slot of
    // a key some way ahead is fetched while this one is placed.
    constexpr std::size_t kAhead = 16;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (k + kAhead < keys.size())
            __builtin_prefetch(&table.slots[keys[k + kAhead].hash & mask], 1);
        std::uint32_t i = keys[k].line;
        std::uint32_t hash = keys[k].hash;
        std::size_t slot = hash & mask;
        // The slots hold the hashes, so only a likely match reads the
        // lines; the others are not touched at all.
        for (; table.slots[slot].line != 0; slot = (slot + 1) & mask) {
            const KeySlot& other = table.slots[slot];
            if (other.hash == hash && equal(section.body[other.line - 1].Key(), section.body[i].Key()))
                section.body[i].shadowed = true;
        }
        table.slots[slot] = {i + 1, hash};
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
        if (line.IsLiveKey() && !line.shadowed && SameName(line.Key(), key)) {
            section.cursor = static_cast<std::uint32_t>(i + 1);
            return static_cast<long>(i);
        }
    }
    const KeyTable& table = section.keys;
    if (table.slots.empty())
        return -1;
    std::uint32_t hash = static_cast<std::uint32_t>(ProfileNameHash{}(key));
    std::size_t mask = table.slots.size() - 1;
    for (std::size_t slot = hash & mask; table.slots[slot].line != 0; slot = (slot + 1) & mask) {
        if (table.slots[slot].hash != hash)
            continue;
        std::uint32_t index = table.slots[slot].line - 1;
        const Line& line = section.body[index];
        if (!line.removed && equal(line.Key(), key)) {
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
        && SameName(m_sections[m_lastSection].name, section))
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

namespace {

// True when text, zero-terminated, holds exactly the bytes of name. Its
// length is measured only up to one byte past the name's, so nothing past
// the end of text is read, and a long text is not measured to its end.
inline bool IsExactly(const char* text, std::string_view name)
{
    return strnlen(text, name.size() + 1) == name.size() && std::memcmp(text, name.data(), name.size()) == 0;
}

} // namespace

std::optional<std::string_view> ProfileFile::Find(const char* section, const char* key) const
{
    // A record is read in the order of its file, so this settles almost
    // every lookup. An exact name is trimmed already, and of the lines the
    // cursor looks at only one live, unshadowed line has a name equal to
    // it, so the answer is the one the general lookup gives.
    if (m_lastSection < m_sections.size()) {
        const Section& last = m_sections[m_lastSection];
        if (last.header && IsExactly(section, last.name)) {
            std::size_t guessEnd = std::min<std::size_t>(last.body.size(), last.cursor + 4);
            for (std::size_t i = last.cursor; i < guessEnd; ++i) {
                const Line& line = last.body[i];
                if (line.IsLiveKey() && !line.shadowed && IsExactly(key, line.Key())) {
                    last.cursor = static_cast<std::uint32_t>(i + 1);
                    return line.Value();
                }
            }
        }
    }
    return Find(std::string_view(section), std::string_view(key));
}

bool ProfileFile::Set(std::string_view section, std::string_view key, std::string_view value)
{
    Section* target = FindSection(section);
    if (target == nullptr) {
        std::string header = "[";
        header.append(section).append("]");
        std::string_view stored = Store(std::move(header));
        Section& added = m_sections.emplace_back();
        added.header = Line{stored, 0, 0, 0, LineEnd::CrLf, false, false};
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
        text.append(value).append(line.text.substr(line.ValueEnd()));
        Line changed = MakeLine(Store(std::move(text)), line.end);
        changed.shadowed = line.shadowed;
        line = changed;
        return true;
    }

    std::string text(key);
    text.append("=").append(value);
    Line added = MakeLine(Store(std::move(text)), LineEnd::CrLf);
    target->body.push_back(added);
    IndexKey(*target, static_cast<std::uint32_t>(target->body.size() - 1),
             static_cast<std::uint32_t>(ProfileNameHash{}(added.Key())));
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
