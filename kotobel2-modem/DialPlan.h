// What a dial command dials, part by part: digits by tone, digits by pulse,
// and pauses, and how long each of them keeps the line. It follows the rules
// of the modem's AT interpreter: digits are always dialled, A to D, "*" and
// "#" only by tone, "," is a pause, and the modifiers "T" and "P" switch to
// tone and to pulse dialling.
#pragma once

#include "CommandLine.h"

#include <cstddef>
#include <string>
#include <vector>

struct DialPart {
    enum Kind { Tone, Pulse, Pause };
    Kind kind;
    std::string digits; // Tone and Pulse
    int pauses = 0;     // Pause: the number of commas in a row
};

// The dial string of a command line (upper case, as the interpreter holds
// it): what follows the dial command "D". Empty when the line has no dial
// command. The second form takes the line already split into commands.
std::string FindDialString(const std::string& line);
std::string DialStringOf(const CommandLine& commands, const std::string& line);

// The parts of dialString, starting in pulse mode when pulseAtStart.
std::vector<DialPart> PlanDial(const std::string& dialString, bool pulseAtStart);

// The number of characters that the interpreter copies into its dial
// buffer for dialString, at most: digits, A to D, "*", "#" and ",".
std::size_t DialBufferLength(const std::string& dialString);

// The times that the modem's registers set for a dial, in milliseconds.
struct DialTiming {
    int dialToneWaitMs; // S6: off hook before the first digit
    int toneMs;         // S11: each tone, and the silence after it
    int commaMs;        // S8: each comma
};

// One step of a dial on the line, in the order the modem takes them.
struct DialStep {
    enum Kind { DialToneWait, Tone, Pulse, Pause };
    Kind kind;
    char digit = 0; // Tone and Pulse
    int ms = 0;
};

// A pulse is 100 ms (10 pulses a second), and a pulse digit is followed by
// the pause between digits that exchanges expect.
constexpr int kPulseMs = 100;
constexpr int kInterDigitMs = 750;

// The steps of the parts: the wait for the dial tone, then each digit and
// each comma on its own.
std::vector<DialStep> ScheduleDial(const std::vector<DialPart>& parts, const DialTiming& timing);
