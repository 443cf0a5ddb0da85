/*
 * Splits the bytes of a settings file into lines, each with its section and, where it has one, its
 * key and value, so that tests can check the file with a simple reader. The constructor does all
 * the parsing; the other methods only search the stored lines.
 */
#include "PlainIni.h"

#include "SjisLiteral.h"

#include <gtest/gtest.h>

PlainIni::PlainIni(const std::string& sjisBytes)
{
    // Converted before splitting, because the second byte of a Shift-JIS character can equal '['
    // or ']'.
    const std::string text = U(sjisBytes);
    std::string section;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string raw = text.substr(start, end - start);
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        // For a last line without a line end this is one past the size, which ends the loop.
        start = end + 1;

        PlainIniLine line;
        line.raw = raw;
        if (raw.size() >= 2 && raw.front() == '[' && raw.back() == ']') {
            section = raw.substr(1, raw.size() - 2);
        } else if (!raw.empty() && raw.front() != ';') {
            // The first equals sign divides the line, so "a=b=c" gives key "a" and value "b=c";
            // spaces are kept.
            const std::size_t equals = raw.find('=');
            if (equals != std::string::npos) {
                line.isKey = true;
                line.key = raw.substr(0, equals);
                line.value = raw.substr(equals + 1);
            }
        }
        line.section = section;
        m_lines.push_back(std::move(line));
    }
}

std::optional<std::string> PlainIni::Value(const std::string& section, const std::string& key) const
{
    std::optional<std::string> found;
    for (const PlainIniLine& line : m_lines) {
        if (!line.isKey || line.section != section || line.key != key)
            continue;
        // A repeated key fails the test but does not stop it; the last value is returned.
        EXPECT_FALSE(found.has_value()) << "[" << section << "] " << key << " stands twice";
        found = line.value;
    }
    return found;
}

std::vector<std::string> PlainIni::Keys(const std::string& section) const
{
    std::vector<std::string> keys;
    for (const PlainIniLine& line : m_lines)
        if (line.isKey && line.section == section)
            keys.push_back(line.key);
    return keys;
}

std::vector<std::string> PlainIni::RawLines() const
{
    std::vector<std::string> lines;
    for (const PlainIniLine& line : m_lines)
        lines.push_back(line.raw);
    return lines;
}
