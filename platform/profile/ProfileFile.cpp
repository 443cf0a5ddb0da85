#include "ProfileFile.h"

#include "Sjis.h"

#include <algorithm>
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

std::uint32_t Length(std::string_view text)
{
    return static_cast<std::uint32_t>(text.size());
}

} // namespace

std::size_t ProfileFile::NameHash::operator()(std::string_view name) const
{
    // FNV-1a over the bytes with the Latin letters folded to capitals. The
    // trail bytes of double-byte characters are folded too: names that
    // compare equal still hash alike, and two that differ only there merely
    // share a bucket.
    constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull;
    constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t hash = kOffsetBasis;
    for (char ch : name) {
        unsigned char byte = static_cast<unsigned char>(ch);
        if (byte >= 'a' && byte <= 'z')
            byte = static_cast<unsigned char>(byte - 'a' + 'A');
        hash = (hash ^ byte) * kPrime;
    }
    return static_cast<std::size_t>(hash);
}

std::size_t ProfileFile::NameHash::operator()(const KeyName& key) const
{
    return (*this)(key.name) * 31 + key.section;
}

bool ProfileFile::NameEqual::operator()(std::string_view a, std::string_view b) const
{
    // Names are mostly given in the case of the file.
    return a.size() == b.size() && (a == b || SjisCompareNoCase(a, b) == 0);
}

bool ProfileFile::NameEqual::operator()(const KeyName& a, const KeyName& b) const
{
    return a.section == b.section && (*this)(a.name, b.name);
}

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

void ProfileFile::Parse()
{
    m_sections.push_back({0, 0, 0, kNoLine}); // the lines before the first section
    std::string_view bytes = m_bytes;
    std::size_t begin = 0;
    while (begin < bytes.size()) {
        std::size_t newline = bytes.find('\n', begin);
        std::size_t next = newline == std::string_view::npos ? bytes.size() : newline + 1;
        std::size_t textEnd = newline == std::string_view::npos ? bytes.size() : newline;
        // The CRs before the LF, or at the very end, belong to the line end.
        while (textEnd > begin && bytes[textEnd - 1] == '\r')
            --textEnd;
        if (m_lineEnd.empty() && newline != std::string_view::npos)
            m_lineEnd = newline > 0 && bytes[newline - 1] == '\r' ? "\r\n" : "\n";
        AddLine(bytes.substr(begin, next - begin), textEnd - begin);
        begin = next;
    }
    m_sections.back().end = static_cast<std::uint32_t>(m_lines.size());

    // The index is built once the lines are known, at its final size: a
    // table that grew key by key would be rebuilt a dozen times.
    std::size_t keyLines = 0;
    for (const Line& line : m_lines)
        keyLines += line.kind == Kind::Key;
    m_keys.reserve(keyLines);
    for (std::uint32_t section = 0; section < m_sections.size(); ++section)
        for (std::uint32_t line = m_sections[section].begin; line < m_sections[section].end; ++line)
            if (m_lines[line].kind == Kind::Key)
                AddKey(section, line);
}

// Adds one line as read: piece is the line with its end, of which the first
// textLength bytes are its text.
void ProfileFile::AddLine(std::string_view piece, std::size_t textLength)
{
    Line line;
    line.text = piece.substr(0, textLength);
    line.endLength = static_cast<std::uint32_t>(piece.size() - textLength);
    line.kind = PiecesOf(line.text).kind;
    if (line.kind == Kind::Header) {
        m_sections.back().end = static_cast<std::uint32_t>(m_lines.size());
        AddSection(line);
        return;
    }
    if (line.kind == Kind::Key) {
        m_sections.back().keysEnd = static_cast<std::uint32_t>(m_lines.size() + 1);
        m_lines.push_back(line);
        return;
    }
    // A run of other lines is one piece of text: a file of blank lines or
    // comments costs a few bytes whatever its length.
    if (!m_lines.empty() && m_lines.back().kind == Kind::Run) {
        Line& run = m_lines.back();
        run.text = std::string_view(run.text.data(), run.text.size() + piece.size());
        return;
    }
    line.text = piece;
    line.endLength = 0;
    m_lines.push_back(line);
}

void ProfileFile::AddKey(std::uint32_t section, std::uint32_t line)
{
    KeyName key{section, PiecesOf(m_lines[line].text).name};
    auto [found, added] = m_keys.try_emplace(key, KeyLines{line, line});
    if (!added) {
        m_lines[found->second.last].nextSame = line;
        found->second.last = line;
    }
}

std::uint32_t ProfileFile::AddSection(const Line& header)
{
    auto line = static_cast<std::uint32_t>(m_lines.size());
    m_lines.push_back(header);
    auto section = static_cast<std::uint32_t>(m_sections.size());
    m_sections.push_back({line, line + 1, line + 1, kNoLine});
    m_sectionIndex.try_emplace(PiecesOf(header.text).name, section);
    return section;
}

// A line of text followed by end, kept in the object's own storage.
ProfileFile::Line ProfileFile::StoreLine(const std::string& text, std::string_view end)
{
    std::string& stored = m_added.emplace_back(text);
    stored.append(end);
    m_addedBytes += stored.size();
    Line line;
    line.text = std::string_view(stored).substr(0, text.size());
    line.endLength = Length(end);
    line.kind = PiecesOf(line.text).kind;
    return line;
}

std::string_view ProfileFile::DefaultLineEnd() const
{
    return m_lineEnd.empty() ? std::string_view("\r\n") : m_lineEnd;
}

// The end for a new line that follows line: LF or CR LF as that line ends,
// the file's own where it has no end.
std::string_view ProfileFile::LineEndAfter(std::uint32_t line) const
{
    if (line == kNoLine)
        return DefaultLineEnd();
    const Line& before = m_lines[line];
    std::string_view whole(before.text.data(), before.text.size() + before.endLength);
    if (!whole.ends_with('\n'))
        return DefaultLineEnd();
    return whole.ends_with("\r\n") ? "\r\n" : "\n";
}

// The last line of a section as it is written; kNoLine when it has none.
std::uint32_t ProfileFile::LastLineOf(const Section& section) const
{
    if (section.end > section.keysEnd)
        return section.end - 1;
    if (section.lastAdded != kNoLine)
        return section.lastAdded;
    return section.end > section.begin ? section.end - 1 : kNoLine;
}

std::uint32_t ProfileFile::FindSection(std::string_view name) const
{
    auto found = m_sectionIndex.find(Trim(name));
    return found == m_sectionIndex.end() ? kNoLine : found->second;
}

std::optional<std::string_view> ProfileFile::Find(std::string_view section, std::string_view key) const
{
    std::uint32_t index = FindSection(section);
    if (index == kNoLine)
        return std::nullopt;
    auto found = m_keys.find(KeyName{index, Trim(key)});
    if (found == m_keys.end())
        return std::nullopt;
    return PiecesOf(m_lines[found->second.first].text).value;
}

bool ProfileFile::Set(std::string_view section, std::string_view key, std::string_view value)
{
    std::uint32_t index = FindSection(section);
    if (index == kNoLine) {
        std::string header = "[";
        header.append(section).append("]");
        index = AddSection(StoreLine(header, LineEndAfter(LastLineOf(m_sections.back()))));
    }

    auto found = m_keys.find(KeyName{index, Trim(key)});
    if (found != m_keys.end()) {
        Line& line = m_lines[found->second.first];
        std::string_view old = PiecesOf(line.text).value;
        if (old == value)
            return false;
        // The line keeps everything around its value: the key's name, the
        // blanks and its line end as they were.
        std::size_t valueBegin = static_cast<std::size_t>(old.data() - line.text.data());
        std::string text(line.text.substr(0, valueBegin));
        text.append(value).append(line.text.substr(valueBegin + old.size()));
        Line changed = StoreLine(text, std::string_view(line.text.data() + line.text.size(), line.endLength));
        changed.nextSame = line.nextSame;
        line = changed;
        return true;
    }

    Section& target = m_sections[index];
    std::uint32_t before = target.lastAdded != kNoLine ? target.lastAdded : target.keysEnd - 1;
    std::string text(key);
    text.append("=").append(value);
    auto line = static_cast<std::uint32_t>(m_lines.size());
    m_lines.push_back(StoreLine(text, LineEndAfter(before)));
    target.lastAdded = line;
    m_addedLines.emplace_back(index, line);
    AddKey(index, line);
    return true;
}

bool ProfileFile::Remove(std::string_view section, std::string_view key)
{
    std::uint32_t index = FindSection(section);
    if (index == kNoLine)
        return false;
    auto found = m_keys.find(KeyName{index, Trim(key)});
    if (found == m_keys.end())
        return false;
    for (std::uint32_t line = found->second.first; line != kNoLine; line = m_lines[line].nextSame)
        m_lines[line].removed = true;
    m_keys.erase(found);
    return true;
}

std::string ProfileFile::Serialize() const
{
    std::string out;
    out.reserve(m_bytes.size() + m_addedBytes);
    auto emit = [&](std::uint32_t index) {
        const Line& line = m_lines[index];
        if (line.removed)
            return;
        // The last line of the file as read may lack its end, or the LF of
        // it; it gets one as soon as another line follows it.
        if (!out.empty() && out.back() != '\n')
            out.append(out.back() == '\r' ? std::string_view("\n") : DefaultLineEnd());
        out.append(line.text.data(), line.text.size() + line.endLength);
    };
    // The added lines by section, each section's in the order added.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> added = m_addedLines;
    std::stable_sort(added.begin(), added.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto next = added.begin();
    for (std::uint32_t index = 0; index < m_sections.size(); ++index) {
        const Section& section = m_sections[index];
        for (std::uint32_t line = section.begin; line < section.keysEnd; ++line)
            emit(line);
        for (; next != added.end() && next->first == index; ++next)
            emit(next->second);
        for (std::uint32_t line = section.keysEnd; line < section.end; ++line)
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
