/*
 * Copies the path into the settings' fixed buffer and loads from it, taking the reason for a
 * failure from capture.
 */
#include "SettingsFileLoad.h"

#include "MessageCapture.h"
#include "Settings.h"

#include <cstring>

bool LoadSettingsFile(const std::string& iniPath, const MessageCapture& capture, CSettings& settings,
                      std::string& error)
{
    if (iniPath.size() >= sizeof settings.m_szIniPath) {
        error = "the settings file's path is too long";
        return false;
    }
    // The check above leaves room for the terminating zero copied here.
    std::memcpy(settings.m_szIniPath, iniPath.c_str(), iniPath.size() + 1);
    if (!settings.Load()) {
        error = "the settings file cannot be read: " + capture.Text();
        return false;
    }
    return true;
}
