// The private profile (INI file) reader and writer: sections in square
// brackets, key=value lines, Shift-JIS bytes compared and stored as they are.
#pragma once

#include "WinTypes.h"

// Copies the value of key in section of file into buffer (at most size - 1
// bytes, always terminated), or lpDefault when the file, the section or the
// key is absent. Returns the number of bytes copied.
int GetPrivateProfileString(LPCSTR lpSection, LPCSTR lpKey, LPCSTR lpDefault, LPSTR lpBuffer,
                            int nSize, LPCSTR lpFile);

// The key's value as a number, or nDefault when the file, the section or the
// key is absent.
int GetPrivateProfileInt(LPCSTR lpSection, LPCSTR lpKey, int nDefault, LPCSTR lpFile);

// Stores value under key in section of file, creating the file and the
// section when they are absent; a null value removes the key. Returns TRUE
// when the file was written.
BOOL WritePrivateProfileString(LPCSTR lpSection, LPCSTR lpKey, LPCSTR lpValue, LPCSTR lpFile);
