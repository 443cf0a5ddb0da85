// Reads a password for --add-user: from the terminal without echo, asked
// twice; from standard input's first line when it is no terminal (for
// scripts). The bytes are read without stdio's buffers and every buffer
// that held them is cleared; the caller wipes the password it gets
// (WipeString).
#pragma once

#include <optional>
#include <string>

std::optional<std::string> ReadNewPassword(const std::string& user, std::string& error);
