// Test support: an INI file read back line by line
// with nothing but the standard library, independent of the profile code
// that wrote it.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct PlainIniLine {
    std::string section; // UTF-8, the section the line stands in
    std::string raw;     // UTF-8, the whole line without its line end
    bool isKey = false;
    std::string key;     // UTF-8
    std::string value;   // UTF-8
};

class PlainIni {
public:
    // Reads Shift-JIS bytes with CR LF or LF line ends.
    explicit PlainIni(const std::string& sjisBytes);

    // The value of the one line key=value in section; nothing when absent.
    // A key that stands twice in its section fails the test.
    std::optional<std::string> Value(const std::string& section, const std::string& key) const;
    // The keys of section, in file order.
    std::vector<std::string> Keys(const std::string& section) const;
    // The raw lines, in file order.
    std::vector<std::string> RawLines() const;

private:
    std::vector<PlainIniLine> m_lines;
};
