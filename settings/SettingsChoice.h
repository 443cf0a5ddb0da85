// Where the settings file is: beside the running program, as the window
// keeps it, or the per-user copy that the launcher of the installed
// program keeps ($XDG_DATA_HOME/kotobel2/KOTOBEL2.INI, else
// ~/.local/share/kotobel2/KOTOBEL2.INI). The programs for the shell and the
// network read the one given with --settings; else the per-user file when
// it exists; else the one beside the program.
#pragma once

#include <string>

enum class IniPathProblem { None, TooLong, Unknown };

// KOTOBEL2.INI in the folder of the running executable (the real one,
// after symbolic links), in path; or why there is none.
IniPathProblem FindSettingsBesideProgram(std::string& path);

// The per-user settings file; empty when the user has no home folder.
std::string UserSettingsPath();

struct SettingsChoice {
    std::string path;       // the file to read; empty when none was found
    std::string userPath;   // the per-user file looked for, for messages
    std::string besidePath; // the file beside the program looked for
};

SettingsChoice ChooseSettingsFile(const std::string& given);

// One line for --help: the file that would be read, or where none was
// found.
std::string DescribeSettingsChoice(const SettingsChoice& choice);
