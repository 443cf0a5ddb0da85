// The message shown when the serial port cannot be opened: the message
// PI-0004-E, then the reason for the open's error code in brackets.
#pragma once

#include "WinTypes.h"

#include <cstddef>
#include <cstdint>

// The size of the buffer that the dialer builds the message in.
inline constexpr std::size_t kOpenMessageSize = 256;

// Writes the message for the open's error code nError into lpszText (size
// bytes, always terminated). A code without a reason gives empty brackets.
void BuildOpenFailureText(std::int16_t nError, LPSTR lpszText, std::size_t size);
