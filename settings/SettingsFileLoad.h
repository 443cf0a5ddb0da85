// The settings file loaded by the programs for the shell and the network,
// with the same words for what keeps it from loading.
#pragma once

#include <string>

class CSettings;

// Loads the settings file at path into settings. False with the reason in
// error (UTF-8, one line): the file and the system's reason when it cannot
// be opened ("cannot read the settings file PATH: No such file or
// directory"), is no regular file or has a path too long for the record;
// else the messages of the load itself, such as "モデム情報がへんだよぉ。",
// which are not shown through the message boxes.
bool LoadSettingsFile(const std::string& path, CSettings& settings, std::string& error);
