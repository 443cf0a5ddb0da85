// What a dial command dials, part by part: digits by tone, digits by pulse,
// and pauses. It follows the rules of the modem's AT interpreter: digits
// are always dialled, A to D, "*" and "#" only by tone, "," is a pause, and
// the modifiers "T" and "P" switch to tone and to pulse dialling.
#pragma once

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
// it): what follows the first "D" after "AT" that is not the "&D" command.
// Empty when the line has no dial command.
std::string FindDialString(const std::string& line);

// The parts of dialString, starting in pulse mode when pulseAtStart.
std::vector<DialPart> PlanDial(const std::string& dialString, bool pulseAtStart);

// The number of characters that the interpreter copies into its dial
// buffer for dialString, at most: digits, A to D, "*", "#" and ",".
std::size_t DialBufferLength(const std::string& dialString);
