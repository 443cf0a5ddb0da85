/*
 * Turns a dial string into parts and the parts into timed steps. PlanDial groups neighbouring
 * characters by how they are dialled, and ScheduleDial expands the groups again into one step per
 * digit or comma. DialBufferLength counts characters on its own, without a plan.
 */
#include "DialPlan.h"

#include "CommandLine.h"

#include <cctype>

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

std::string DialStringOf(const CommandLine& commands, const std::string& line)
{
    return commands.dial ? line.substr(commands.dial->pos + 1) : std::string();
}

std::string FindDialString(const std::string& line)
{
    return DialStringOf(SplitCommandLine(line), line);
}

std::vector<DialPart> PlanDial(const std::string& dialString, bool pulseAtStart)
{
    std::vector<DialPart> parts;
    bool pulse = pulseAtStart;
    for (char ch : dialString) {
        if (std::isdigit(static_cast<unsigned char>(ch))) {
            AddDigit(parts, pulse ? DialPart::Pulse : DialPart::Tone, ch);
        } else if (IsToneOnly(ch)) {
            // Dropped in pulse mode without splitting the part: "P1*2" gives one pulse part "12".
            if (!pulse)
                AddDigit(parts, DialPart::Tone, ch);
        } else if (ch == ',') {
            // A run of commas shares one part, which starts at 0 because the increment below
            // counts the first comma too: ",," gives 2.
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
    // The dial mode is ignored, so "*" counts even where PlanDial would drop it; the result is an
    // upper bound.
    std::size_t count = 0;
    for (char ch : dialString) {
        if (std::isdigit(static_cast<unsigned char>(ch)) || IsToneOnly(ch) || ch == ',')
            ++count;
    }
    return count;
}

std::vector<DialStep> ScheduleDial(const std::vector<DialPart>& parts, const DialTiming& timing)
{
    std::vector<DialStep> steps;
    // The wait comes first even when parts is empty; PlaceCall relies on this when it erases the
    // first step.
    steps.push_back({DialStep::DialToneWait, 0, timing.dialToneWaitMs});
    for (const DialPart& part : parts) {
        switch (part.kind) {
        case DialPart::Tone:
            for (char digit : part.digits)
                steps.push_back({DialStep::Tone, digit, 2 * timing.toneMs});
            break;
        case DialPart::Pulse:
            for (char digit : part.digits) {
                // Zero is sent as ten pulses, so "0" takes 10 * 100 + 750 = 1750 ms and "3" takes
                // 1050 ms.
                int pulses = digit == '0' ? 10 : digit - '0';
                steps.push_back({DialStep::Pulse, digit, pulses * kPulseMs + kInterDigitMs});
            }
            break;
        case DialPart::Pause:
            for (int i = 0; i < part.pauses; ++i)
                steps.push_back({DialStep::Pause, 0, timing.commaMs});
            break;
        }
    }
    return steps;
}
