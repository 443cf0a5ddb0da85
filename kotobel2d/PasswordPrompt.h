// Reads a password for --add-user: from the terminal without echo, asked
// twice; from standard input's first line when it is no terminal (for
// scripts). The bytes are read without stdio's buffers and every buffer
// that held them is cleared.
#pragma once

#include <optional>
#include <string>

std::optional<std::string> ReadNewPassword(const std::string& user, std::string& error);

// Overwrites a secret's bytes with zeros (where the compiler may not leave
// the write out) and empties it.
void ClearSecret(std::string& secret);
