// Port names to serial devices. "COMn" names the n-th serial port of the
// machine, /dev/ttyS(n-1), unless the section [Ports] of the settings file
// maps the name to another device, for example "COM1=/dev/ttyUSB0".
#pragma once

#include "WinTypes.h"

#include <cstddef>

// Writes the device path of the port name into lpszDevice (size bytes,
// always terminated), reading the [Ports] section of the settings file
// lpszIniPath; a null or empty path means that only the default names
// apply. FALSE, with an empty lpszDevice, when the name has no mapping and
// is not a "COMn" name with n of 1 or more, or when the device path does
// not fit.
BOOL ResolvePortDevice(LPCSTR lpszName, LPCSTR lpszIniPath, LPSTR lpszDevice, std::size_t size);
