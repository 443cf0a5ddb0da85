// The settings file read afresh for one request of the gateway.
#pragma once

#include <string>

class CSettings;
class MessageCapture;

// Loads the settings file iniPath into settings. False with the reason
// (UTF-8) in error: a path too long for the settings, or the messages of
// the failed load, which capture collects.
bool LoadSettingsFile(const std::string& iniPath, const MessageCapture& capture, CSettings& settings,
                      std::string& error);
