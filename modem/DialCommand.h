// The dial command of a send, byte for byte: "AT", "DT" or "DP", the pager
// number, one comma a dial pause, "T" where a pulse line switches to tone,
// the code, the carriage return.
#pragma once

#include "Settings.h"
#include "WinTypes.h"

#include <cstddef>

// The size of the buffer that the dial command is built in.
inline constexpr std::size_t DIAL_COMMAND_SIZE = 256;

// Builds the dial command for entry with lpszCode into szCommand, zero-
// terminated. Gives its length, or 0 when it does not fit: a command cut
// short would dial a wrong code, so it is never sent.
std::size_t BuildDialCommand(const MODEMINFO& info, const SENDINFO& sendInfo, const PHONEENTRY& entry,
                             LPCSTR lpszCode, char (&szCommand)[DIAL_COMMAND_SIZE]);

// The part of a dial command that the modem dials: without "ATDT" or
// "ATDP" and the carriage return, for showing it to a person.
const char* DialledPart(const char* szCommand, std::size_t nLength, std::size_t& nPartLength);
