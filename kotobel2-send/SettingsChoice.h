// Which settings file kotobel2-send reads: the one given with --settings;
// else the per-user file that the launcher keeps
// ($XDG_DATA_HOME/kotobel2/KOTOBEL2.INI, else
// ~/.local/share/kotobel2/KOTOBEL2.INI) when it exists; else KOTOBEL2.INI
// beside the program.
#pragma once

#include <string>

struct SettingsChoice {
    std::string path;     // the file to read; empty when none was found
    std::string userPath; // the per-user file looked for, for messages
    std::string besidePath; // the file beside the program looked for
};

SettingsChoice ChooseSettingsFile(const std::string& given);

// One line for --help: the file that would be read, or where none was
// found.
std::string DescribeSettingsChoice(const SettingsChoice& choice);
