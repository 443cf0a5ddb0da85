// Clearing memory that held a password, so that it is not left behind in
// freed memory or a core: the compiler may not leave out sodium_memzero.
#pragma once

#include <sodium.h>
#include <string>

// Clears every byte the string owns, its spare capacity included, and
// empties it.
inline void WipeString(std::string& text)
{
    sodium_memzero(text.data(), text.capacity());
    text.clear();
}

// Clears the stack below the caller: the functions it called (a read, a
// copy, the dynamic linker) may have left the bytes of a line there, in
// buffers or in saved vector registers.
[[gnu::noinline]] inline void WipeStackBelow()
{
    char area[16384];
    sodium_memzero(area, sizeof area);
}
