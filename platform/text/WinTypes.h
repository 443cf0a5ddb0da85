// Plain types and constants that the system's window and core code is
// written against: 16-bit integers, byte strings and the message-box and
// command ids. They carry the meaning the code expects; nothing here is
// tied to any other system.
#pragma once

#include <cstdint>

using BOOL = int;
using UINT = unsigned int;
using WORD = std::uint16_t;
using LPSTR = char*;
using LPCSTR = const char*;

// An opaque window handle. Only "no owner" (nullptr) is ever passed by the
// system's own code.
struct HWND__;
using HWND = HWND__*;

inline constexpr BOOL FALSE = 0;
inline constexpr BOOL TRUE = 1;

// Message-box styles and results.
inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_ICONHAND = 0x0010;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONMASK = 0x00F0;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
