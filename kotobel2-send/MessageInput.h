// The message of a send from standard input: a mail body or the output of
// a program. Its lines are joined by a blank; empty lines go.
#pragma once

#include <cstdio>
#include <string>

// The largest input read; more is refused as too long, since the encoder
// takes 127 bytes.
inline constexpr std::size_t MESSAGE_INPUT_MAX = 64 * 1024;

// Reads stream to its end. False when it holds more than MESSAGE_INPUT_MAX
// bytes, or a read fails (error says why).
bool ReadMessage(std::FILE* stream, std::string& message, std::string& error);

// The lines of text (LF or CR LF ends) joined by one blank, empty lines
// left out.
std::string JoinLines(const std::string& text);
