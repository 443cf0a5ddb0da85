// The serial-port layer: the six communications operations that the modem
// dialer uses, over POSIX terminals.
//
// A port is opened by name (see PortMap.h), gets a small device id of 0 or
// more, and is used through that id until CloseComm. While it is open the
// terminal is in raw mode, held exclusively, and every write is bounded in
// time, so that a modem that hangs or is pulled out can never stop the
// program: once the output of a port has stalled, no later call on it waits
// again.
#pragma once

#include "WinTypes.h"

#include <cstdint>

// Error codes of OpenComm.
inline constexpr std::int16_t IE_BADID = -1;     // no such device, or not a terminal
inline constexpr std::int16_t IE_OPEN = -2;      // already open, here or elsewhere
inline constexpr std::int16_t IE_NOPEN = -3;     // not open
inline constexpr std::int16_t IE_MEMORY = -4;    // out of memory or descriptors
inline constexpr std::int16_t IE_DEFAULT = -5;   // the line settings cannot be applied
inline constexpr std::int16_t IE_HARDWARE = -10; // locked against this user
inline constexpr std::int16_t IE_BYTESIZE = -11;
inline constexpr std::int16_t IE_BAUDRATE = -12;

// Communication errors reported by GetCommError.
inline constexpr int CE_TXFULL = 0x0100; // a write gave up because the output did not drain
inline constexpr int CE_IOE = 0x0400;    // device error or hang-up (device gone)
inline constexpr int CE_MODE = 0x8000;   // the id is no open port

// Events of SetCommEventMask.
inline constexpr UINT EV_RXCHAR = 0x0001;

// Functions of EscapeCommFunction.
inline constexpr int SETDTR = 5;
inline constexpr int CLRDTR = 6;

// Opens the port of lpszName, mapped to its device by the [Ports] section
// of the settings file lpszIniPath (see PortMap.h). The queue sizes are
// accepted for the caller's sake; the terminal keeps its own buffers.
// Gives the device id (0 or more) or one of the IE_ codes; a port that
// another program holds, by its lock or by exclusive mode, and a device
// that is the controlling terminal of a running process give IE_OPEN.
std::int16_t OpenComm(LPCSTR lpszName, UINT cbInQueue, UINT cbOutQueue, LPCSTR lpszIniPath);

// The communication errors since the last call (CE_ flags), then cleared;
// a hang-up or a vanished device is reported on every call. 0 when no error
// is pending. lpStat must be null: no status record is kept.
int GetCommError(std::int16_t idComDev, void* lpStat);

// Records the events of interest and gives the address of the event word,
// or null for an id that is no open port. Events are never raised: the
// dialer never reads.
WORD* SetCommEventMask(std::int16_t idComDev, UINT fuEvtMask);

// SETDTR raises and CLRDTR lowers DTR; CLRDTR first waits a bounded time
// for the output to leave the port. 0 on success, negative on failure. A
// terminal without modem-control lines (a pseudo-terminal) counts as
// success.
int EscapeCommFunction(std::int16_t idComDev, int nFunction);

// Writes cbWrite bytes. Gives the number written, or a negative number on
// failure: a device error, a vanished device, or output that did not drain
// within 2 seconds (at once, on a port whose output has already stalled).
int WriteComm(std::int16_t idComDev, const void* lpBuf, int cbWrite);

// Waits a bounded time for the output to drain, discards output that
// stalled, restores the terminal's former settings, releases the lock and
// the exclusive mode that it set, and closes the device. 0 on success,
// negative when the id is no open port or the close failed.
int CloseComm(std::int16_t idComDev);
