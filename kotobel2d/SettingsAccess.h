// The profile reader keeps the file it read last in one shared cache, so
// the listener and the worker take turns at the settings file: every
// settings read (a load, the [Ports] lookup of a port open) runs while
// holding this lock.
#pragma once

#include <mutex>

std::mutex& SettingsFileLock();
