/*
 * Hands every caller the same mutex, built thread-safely on first use.
 */
#include "SettingsAccess.h"

std::mutex& SettingsFileLock()
{
    static std::mutex lock;
    return lock;
}
