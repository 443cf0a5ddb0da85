// Whether this user may open the modem's port at all, asked before the
// send: a user outside the port's group (a monitoring system's user, a
// mail system's pipe) is told which device it is, the system's error and
// how to get access, instead of a reason that speaks of a lock.
#pragma once

#include "Settings.h"

#include <string>

// The empty text when the device of the settings' port may be opened for
// reading and writing, or when the port name has no device (the dialer
// reports that itself); otherwise one line without the program's name:
// "cannot open the port COM1 (/dev/ttyS0): Permission denied; ...", with a
// hint at the device's group.
std::string PortAccessProblem(CSettings& settings);
