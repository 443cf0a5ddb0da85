/*
 * Reads the modem lines and their limits out of the loaded settings, and words those limits for
 * the log. Each key name is built from the line's number, so ReadLineSettings walks the numbers
 * upwards and has ReadReach fill in the carriers and prefixes. A fault in a further line costs
 * that line its place, while the first line stays in the list and only loses its limits. Every
 * fault adds one text to problems, and reading goes on after it.
 */
#include "LineSettings.h"

#include "ModemRules.h"
#include "Settings.h"
#include "SettingsWatch.h"
#include "Sjis.h"
#include "TrimBlanks.h"
#include "settings_texts.h"

#include <cstring>
#include <optional>

namespace {

// The comma-separated items of a value, blanks around each trimmed,
// empty items left out.
std::vector<std::string> Items(const std::string& value)
{
    // "020, ,030," gives 020 and 030: the blank item between the commas and the empty one after
    // the last comma are both dropped.
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = value.find(',', start);
        std::string item = TrimBlanks(value.substr(start, comma == std::string::npos ? std::string::npos
                                                                                      : comma - start));
        if (!item.empty())
            items.push_back(item);
        if (comma == std::string::npos)
            return items;
        start = comma + 1;
    }
}

// The match is exact, so a name in other letter case is no carrier.
std::optional<int> CarrierNamed(const std::string& name)
{
    if (name == settings_texts::VALUE_DOCOMO)
        return CARRIER_DOCOMO;
    if (name == settings_texts::VALUE_TOKYO)
        return CARRIER_TOKYO;
    return std::nullopt;
}

// The limits of line n; false with the reason when a key cannot be used.
bool ReadReach(const LoadedSettings& settings, const std::string& n, PageReach& reach, std::string& problem)
{
    // An absent key leaves the list empty, and so does a value of nothing but commas and blanks;
    // an empty list sets no limit.
    if (std::optional<std::string> carriers = settings.Value(kLinesSection, ("Line" + n + "Carriers").c_str())) {
        for (const std::string& item : Items(*carriers)) {
            std::optional<int> carrier = CarrierNamed(item);
            if (!carrier) {
                problem = "Line" + n + "Carriers: no such carrier: " + SjisToUtf8(item);
                return false;
            }
            reach.carriers.push_back(*carrier);
        }
    }
    if (std::optional<std::string> prefixes = settings.Value(kLinesSection, ("Line" + n + "Prefixes").c_str())) {
        for (const std::string& item : Items(*prefixes)) {
            // Only digits, # and * pass, so a prefix written 03-12 is refused for its hyphen.
            // Items has dropped empty entries, so no prefix is the empty string.
            if (item.find_first_not_of("0123456789#*") != std::string::npos) {
                problem = "Line" + n + "Prefixes: not a number's beginning: " + SjisToUtf8(item);
                return false;
            }
            reach.prefixes.push_back(item);
        }
    }
    return true;
}

} // namespace

std::vector<LineSettings> ReadLineSettings(const LoadedSettings* settings, std::vector<std::string>& problems)
{
    std::vector<LineSettings> lines;
    LineSettings first;
    first.name = "1";
    std::string problem;
    if (settings && !ReadReach(*settings, first.name, first.reach, problem)) {
        problems.push_back("[Lines] " + problem + "; the first line sends to every recipient");
        // ReadReach may have stored some items before it met the bad one; the reset keeps half a
        // limit from being applied.
        first.reach = {};
    }
    lines.push_back(first);
    if (!settings)
        return lines;
    for (int n = 2; n <= kMaxLines; ++n) {
        LineSettings line;
        line.name = std::to_string(n);
        std::optional<std::string> port = settings->Value(kLinesSection, ("Line" + line.name + "Port").c_str());
        if (!port)
            break;
        line.port = TrimBlanks(*port);
        std::optional<std::string> init = settings->Value(kLinesSection, ("Line" + line.name + "Init").c_str());
        line.init = init ? TrimBlanks(*init) : std::string();
        // The dialer takes the names that the window takes: those that
        // begin with COM1 to COM4 (COM2, COM12, COM31, ...).
        MODEMINFO modem{};
        // The copy is cut to the field's size, so the untrimmed length is tested as well;
        // otherwise a name that is too long could pass by its beginning. The >= keeps one byte for
        // the closing zero.
        CopySjisPrefix(modem.szPort, sizeof modem.szPort, line.port);
        if (line.port.size() >= sizeof modem.szPort || !IsModemPort(modem)) {
            problems.push_back("[Lines] Line" + line.name + "Port: " + SjisToUtf8(line.port)
                               + " is no port name that begins with COM1 to COM4 (such as COM2 or COM12); line "
                               + line.name + " is left out");
            continue;
        }
        // As with the port, a command that exactly fills the field has no room for its closing
        // zero.
        if (line.init.size() >= sizeof(MODEMINFO::szInitCommand)) {
            problems.push_back("[Lines] Line" + line.name + "Init: longer than a modem command may be; line "
                               + line.name + " is left out");
            continue;
        }
        if (!ReadReach(*settings, line.name, line.reach, problem)) {
            problems.push_back("[Lines] " + problem + "; line " + line.name + " is left out");
            continue;
        }
        lines.push_back(line);
    }
    // With kMaxLines at 16 this looks for Line17Port, the first number the loop never reaches.
    if (settings->Value(kLinesSection, ("Line" + std::to_string(kMaxLines + 1) + "Port").c_str()))
        problems.push_back("[Lines] at most " + std::to_string(kMaxLines) + " lines; the others are left out");
    return lines;
}

// For prefixes 020 and 030 without carriers the text is " (numbers 020, 030)"; the leading blank
// lets it follow a line's name directly.
std::string DescribeReach(const PageReach& reach)
{
    std::string text;
    for (int carrier : reach.carriers)
        text += (text.empty() ? "" : ", ")
              + std::string(carrier == CARRIER_TOKYO ? settings_texts::VALUE_TOKYO : settings_texts::VALUE_DOCOMO);
    if (!reach.prefixes.empty()) {
        text += text.empty() ? "numbers " : "; numbers ";
        for (std::size_t n = 0; n < reach.prefixes.size(); ++n)
            text += (n ? ", " : "") + reach.prefixes[n];
    }
    return text.empty() ? text : " (" + text + ")";
}
