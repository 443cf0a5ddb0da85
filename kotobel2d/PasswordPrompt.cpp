/*
 * Takes a password as one line of standard input, switching the terminal's echo off for that read
 * and comparing a second reading when a person is typing. The prompts go to stderr, which keeps
 * them out of whatever stdout is used for.
 */
#include "PasswordPrompt.h"

#include <cstdio>
#include <iostream>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr std::size_t kMaxPasswordBytes = 256;

std::optional<std::string> ReadLine(bool noEcho)
{
    struct termios old {};
    bool restore = false;
    if (noEcho && tcgetattr(STDIN_FILENO, &old) == 0) {
        struct termios quiet = old;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // ECHONL still shows the Enter key's newline, so the next prompt starts on a line of its
        // own.
        quiet.c_lflag |= ECHONL;
        restore = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    }
    std::string line;
    bool ok = static_cast<bool>(std::getline(std::cin, line));
    // Put back before the result is looked at, so a failed read also leaves the terminal echoing.
    if (restore)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &old);
    if (!ok)
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

} // namespace

std::optional<std::string> ReadNewPassword(const std::string& user, std::string& error)
{
    bool terminal = isatty(STDIN_FILENO);
    if (terminal) {
        std::fprintf(stderr, "Password for %s: ", user.c_str());
        std::fflush(stderr);
    }
    std::optional<std::string> first = ReadLine(terminal);
    if (!first) {
        error = "no password given";
        return std::nullopt;
    }
    if (terminal) {
        std::fprintf(stderr, "Again: ");
        std::fflush(stderr);
        std::optional<std::string> second = ReadLine(true);
        if (!second || *second != *first) {
            error = "the two passwords differ";
            return std::nullopt;
        }
    }
    // Counted in bytes, so a UTF-8 character may take several of the 256.
    if (first->empty() || first->size() > kMaxPasswordBytes) {
        error = "a password is 1 to " + std::to_string(kMaxPasswordBytes) + " bytes";
        return std::nullopt;
    }
    return first;
}
