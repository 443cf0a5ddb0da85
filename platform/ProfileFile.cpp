#include "ProfileFile.h"

#include "Sjis.h"

#include <algorithm>
#include <cstring>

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

bool IsTrailByte(unsigned char ch)
{
    return (ch >= 0x40 && ch <= 0x7E) || (ch >= 0x80 && ch <= 0xFC);
}

// 2 when the bytes at i are one double-byte character, otherwise 1. A lead
// byte without a valid trail byte after it counts as a single byte, so a
// broken character never swallows the byte after it.
std::size_t CharLength(std::string_view text, std::size_t i)
{
    if (IsDBCSLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()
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
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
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
    // FNV-1a over the folded bytes.
    std::size_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < name.size();) {
        std::size_t length = CharLength(name, i);
        unsigned char first = length == 2 ? static_cast<unsigned char>(name[i]) : FoldAscii(name[i]);
        hash = (hash ^ first) * 1099511628211ull;
        if (length == 2)
            hash = (hash ^ static_cast<unsigned char>(name[i + 1])) * 1099511628211ull;
        i += length;
    }
    return hash;
}

bool ProfileNameEqual::operator()(std::string_view a, std::string_view b) const
{
    if (a.size() != b.size())
        return false;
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
    m_sections.emplace_back(); // the lines before the first section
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
    SplitTrailer(m_sections.back());
}

// Moves the lines after the section's last key line to its trailer.
void ProfileFile::SplitTrailer(Section& section)
{
    std::size_t keep = section.body.size();
    while (keep > 0 && ParseLine(section.body[keep - 1].text).kind != LineKind::Key)
        --keep;
    section.trailer.assign(section.body.begin() + static_cast<std::ptrdiff_t>(keep), section.body.end());
    section.body.resize(keep);
}

// Adds one line as read, to the body of the current section or as the
// header of a new one.
void ProfileFile::AddLine(std::string_view text, LineEnd end)
{
    LineParts parts = ParseLine(text);
    Section& current = m_sections.back();
    if (parts.kind == LineKind::Section) {
        SplitTrailer(current);
        Section& section = m_sections.emplace_back();
        section.header = Line{text, end, false};
        m_sectionIndex.try_emplace(parts.name, m_sections.size() - 1);
        return;
    }
    current.body.push_back(Line{text, end, false});
    if (parts.kind == LineKind::Key) {
        auto [slot, added] = current.keys.try_emplace(parts.name, KeySlot{static_cast<std::uint32_t>(current.body.size() - 1), false});
        if (!added)
            slot->second.hasDuplicates = true;
    }
}

std::string_view ProfileFile::Store(std::string text)
{
    return m_added.emplace_back(std::move(text));
}

ProfileFile::Section* ProfileFile::FindSection(std::string_view section)
{
    auto found = m_sectionIndex.find(Trim(section));
    return found == m_sectionIndex.end() ? nullptr : &m_sections[found->second];
}

const ProfileFile::Section* ProfileFile::FindSection(std::string_view section) const
{
    auto found = m_sectionIndex.find(Trim(section));
    return found == m_sectionIndex.end() ? nullptr : &m_sections[found->second];
}

std::optional<std::string_view> ProfileFile::Find(std::string_view section, std::string_view key) const
{
    const Section* found = FindSection(section);
    if (found == nullptr)
        return std::nullopt;
    auto slot = found->keys.find(Trim(key));
    if (slot == found->keys.end())
        return std::nullopt;
    std::string_view text = found->body[slot->second.line].text;
    LineParts parts = ParseLine(text);
    return text.substr(parts.valueBegin, parts.valueEnd - parts.valueBegin);
}

bool ProfileFile::Set(std::string_view section, std::string_view key, std::string_view value)
{
    Section* target = FindSection(section);
    if (target == nullptr) {
        std::string header = "[";
        header.append(section).append("]");
        std::string_view stored = Store(std::move(header));
        Section& added = m_sections.emplace_back();
        added.header = Line{stored, LineEnd::CrLf, false};
        m_sectionIndex.try_emplace(Trim(stored.substr(1, stored.size() - 2)), m_sections.size() - 1);
        target = &added;
    }

    auto slot = target->keys.find(Trim(key));
    if (slot != target->keys.end()) {
        Line& line = target->body[slot->second.line];
        LineParts parts = ParseLine(line.text);
        if (line.text.substr(parts.valueBegin, parts.valueEnd - parts.valueBegin) == value)
            return false;
        std::string text(line.text.substr(0, parts.valueBegin));
        text.append(value).append(line.text.substr(parts.valueEnd));
        line.text = Store(std::move(text));
        return true;
    }

    std::string text(key);
    text.append("=").append(value);
    std::string_view stored = Store(std::move(text));
    target->body.push_back(Line{stored, LineEnd::CrLf, false});
    target->keys.try_emplace(ParseLine(stored).name,
                             KeySlot{static_cast<std::uint32_t>(target->body.size() - 1), false});
    return true;
}

bool ProfileFile::Remove(std::string_view section, std::string_view key)
{
    Section* target = FindSection(section);
    if (target == nullptr)
        return false;
    auto slot = target->keys.find(Trim(key));
    if (slot == target->keys.end())
        return false;
    KeySlot removed = slot->second;
    target->keys.erase(slot);
    target->body[removed.line].removed = true;
    if (removed.hasDuplicates) {
        ProfileNameEqual equal;
        for (std::size_t i = removed.line + 1; i < target->body.size(); ++i) {
            LineParts parts = ParseLine(target->body[i].text);
            if (parts.kind == LineKind::Key && equal(parts.name, Trim(key)))
                target->body[i].removed = true;
        }
    }
    return true;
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
