// Reads a password for --add-user: from the terminal without echo, asked
// twice; from standard input's first line when it is no terminal (for
// scripts).
#pragma once

#include <optional>
#include <string>

std::optional<std::string> ReadNewPassword(const std::string& user, std::string& error);
