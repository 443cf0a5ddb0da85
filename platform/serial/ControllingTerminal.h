// Whether a terminal device is the controlling terminal of a running
// process: somebody's shell or login, never a modem port. The serial layer
// refuses such a device, so that a stale port mapping, or a link left by a
// virtual modem whose pseudo-terminal number went to a new terminal, never
// writes modem commands into a person's terminal.
#pragma once

#include <sys/types.h>

// True when some process that this user may see in /proc has the
// character device rdev as its controlling terminal.
bool IsControllingTerminal(dev_t rdev);
