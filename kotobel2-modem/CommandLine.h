// A command line as the modem's AT interpreter holds it when it runs it:
// "AT" (or "A/") and the commands, in upper case, printable characters
// only. It is split into its commands the way the interpreter reads them,
// so that the modem can tell which commands the interpreter knows, where
// the dial command starts, and which commands it answers itself.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct Command {
    enum Kind {
        Other,         // a command that the interpreter runs as it is
        ToneMode,      // "T"
        PulseMode,     // "P"
        Reset,         // "Z" or "&F": the registers go back to their defaults
        SetRegister,   // "Sn=v"
        QueryRegister, // "Sn?"
    };
    Kind kind;
    std::size_t pos;
    std::size_t length;
    int reg = -1;  // SetRegister, QueryRegister
    int value = 0; // SetRegister
    // Registers that the interpreter lacks are kept by the modem itself;
    // such commands are hidden from the interpreter.
    bool byModem = false;
};

struct CommandLine {
    // The commands before the dial, before the first unknown command, and
    // before anything the split cannot follow (an extended "+" command,
    // whose syntax the interpreter alone knows, or a command that the
    // interpreter refuses).
    std::vector<Command> commands;
    // Where the dial command "D" stands; it takes the rest of the line.
    std::optional<Command> dial;
    // Where the first command stands that the modem does not know; the
    // line is run up to it, and then answered with ERROR.
    std::optional<std::size_t> unknownAt;
    // Stretches of the line that the interpreter must not see (the
    // modem's own commands, and the profile number of "&F").
    std::vector<std::pair<std::size_t, std::size_t>> hidden;
};

CommandLine SplitCommandLine(const std::string& line);

// The register that the modem keeps itself, as the interpreter lacks it:
// S11, the duration of each tone and of the silence after it, in ms.
constexpr int kToneDurationRegister = 11;
