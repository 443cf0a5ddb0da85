// The values of the modem information that mean something: the port
// names, the line types and the form of the initialisation command. The
// modem setup dialog offers these, the dialer checks them, and the
// programs for the shell and the network check them before a send.
#pragma once

#include "Settings.h"

#include <cstddef>

// The ports that the modem setup offers, in its order.
inline constexpr const char* const MODEM_PORT_NAMES[] = {"COM1", "COM2", "COM3", "COM4"};
inline constexpr std::size_t MODEM_PORT_COUNT = sizeof MODEM_PORT_NAMES / sizeof MODEM_PORT_NAMES[0];

// The two line types that the modem setup writes.
inline constexpr const char LINE_TYPE_TONE[] = "TONE";
inline constexpr const char LINE_TYPE_PULSE[] = "PULSE";

// True when the port's first four bytes name one of MODEM_PORT_NAMES: only
// they are checked, so "COM10" passes as "COM1" and is opened under its own
// name.
bool IsModemPort(const MODEMINFO& info);

// True when the initialisation command begins with "AT".
bool HasInitPrefix(const MODEMINFO& info);

// Only the exact "TONE" dials the number by tone; every other line type,
// "tone" or an empty one included, dials it by pulse.
bool DialsByTone(const MODEMINFO& info);

// Only the exact "PULSE" switches to tone ("T") for the code after the
// number: a tone line needs no switch, and any other line type dials the
// code by pulse as well.
bool SwitchesToToneForCode(const MODEMINFO& info);
