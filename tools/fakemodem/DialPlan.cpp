/*
 * Turns a command line into the parts that its dial sends. The string that FindDialString cuts out
 * goes to DialBufferLength, for the check before the line runs, and to PlanDial, for the log and
 * the WAV file.
 */
#include "DialPlan.h"

#include <cctype>
#include <cstring>

namespace {

bool IsToneOnly(char ch)
{
    return (ch >= 'A' && ch <= 'D') || ch == '*' || ch == '#';
}

void AddDigit(std::vector<DialPart>& parts, DialPart::Kind kind, char ch)
{
    if (parts.empty() || parts.back().kind != kind)
        parts.push_back({kind, {}, 0});
    parts.back().digits += ch;
}

} // namespace

std::string FindDialString(const std::string& line)
{
    std::size_t at = line.find("AT");
    if (at == std::string::npos)
        return {};
    // Starting after "AT" means line[i - 1] always exists. "AT&D2DT5" passes over the D behind "&"
    // and gives "T5".
    for (std::size_t i = at + 2; i < line.size(); ++i) {
        if (line[i] == 'D' && line[i - 1] != '&')
            return line.substr(i + 1);
    }
    return {};
}

std::vector<DialPart> PlanDial(const std::string& dialString, bool pulseAtStart)
{
    std::vector<DialPart> parts;
    bool pulse = pulseAtStart;
    // From tone mode, "9,,P1*2" gives Tone "9", a Pause of 2 and Pulse "12": the dropped "*" does
    // not split the run.
    for (char ch : dialString) {
        if (std::isdigit(static_cast<unsigned char>(ch))) {
            AddDigit(parts, pulse ? DialPart::Pulse : DialPart::Tone, ch);
        } else if (IsToneOnly(ch)) {
            if (!pulse)
                AddDigit(parts, DialPart::Tone, ch);
        } else if (ch == ',') {
            if (parts.empty() || parts.back().kind != DialPart::Pause)
                parts.push_back({DialPart::Pause, {}, 0});
            ++parts.back().pauses;
        } else if (ch == 'T') {
            pulse = false;
        } else if (ch == 'P') {
            pulse = true;
        }
    }
    return parts;
}

std::size_t DialBufferLength(const std::string& dialString)
{
    std::size_t count = 0;
    for (char ch : dialString) {
        // Tone-only characters count even in pulse mode, where PlanDial drops them: "P1*2" counts
        // 3.
        if (std::isdigit(static_cast<unsigned char>(ch)) || IsToneOnly(ch) || ch == ',')
            ++count;
    }
    return count;
}
