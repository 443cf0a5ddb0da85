/*
 * Takes a new password from standard input and hands it back as one string, or nothing with the
 * reason in error. ReadNewPassword prompts on stderr and has ReadLine fill a SecretLine, a second
 * time when the input is a terminal; the length is checked only after both lines agree. Each
 * SecretLine wipes itself when it leaves its scope, on the error returns too.
 */
#include "PasswordPrompt.h"

#include <cerrno>
#include <cstdio>
#include <sodium.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr std::size_t kMaxPasswordBytes = 256;

// A password's bytes in one buffer that is cleared when it goes, read
// straight from the descriptor (no stdio buffer keeps a copy).
struct SecretLine {
    // Two bytes above the limit: a password of 256 bytes still fits with the '\r' of a CRLF line,
    // and one of 257 is stored whole and refused by its size.
    char bytes[kMaxPasswordBytes + 2] = {};
    std::size_t size = 0;
    bool tooLong = false;
    ~SecretLine() { sodium_memzero(bytes, sizeof bytes); }
};

bool ReadLine(bool noEcho, SecretLine& line)
{
    struct termios old {};
    bool restore = false;
    if (noEcho && tcgetattr(STDIN_FILENO, &old) == 0) {
        struct termios quiet = old;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        quiet.c_lflag |= ECHONL;
        restore = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    }
    bool any = false;
    for (;;) {
        char c = 0;
        ssize_t got = read(STDIN_FILENO, &c, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        any = true;
        if (c == '\n')
            break;
        if (line.size < sizeof line.bytes)
            line.bytes[line.size++] = c;
        else
            line.tooLong = true;
        c = 0;
    }
    if (restore)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &old);
    if (line.size > 0 && line.bytes[line.size - 1] == '\r')
        line.bytes[--line.size] = '\0';
    // True for an empty line, false only when the input ends or fails before its first byte; the
    // caller gives the two cases different errors.
    return any;
}

} // namespace

std::optional<std::string> ReadNewPassword(const std::string& user, std::string& error)
{
    bool terminal = isatty(STDIN_FILENO);
    if (terminal) {
        std::fprintf(stderr, "Password for %s: ", user.c_str());
        std::fflush(stderr);
    }
    SecretLine first;
    if (!ReadLine(terminal, first)) {
        error = "no password given";
        return std::nullopt;
    }
    if (terminal) {
        std::fprintf(stderr, "Again: ");
        std::fflush(stderr);
        SecretLine second;
        // The sizes must match first, since sodium_memcmp compares first.size bytes of both
        // buffers.
        if (!ReadLine(true, second) || second.size != first.size
            || sodium_memcmp(second.bytes, first.bytes, first.size) != 0) {
            error = "the two passwords differ";
            return std::nullopt;
        }
    }
    if (first.size == 0 || first.size > kMaxPasswordBytes || first.tooLong) {
        error = "a password is 1 to " + std::to_string(kMaxPasswordBytes) + " bytes";
        return std::nullopt;
    }
    // Made at its full size at once, so that no growing leaves a copy
    // behind; the caller wipes it.
    std::optional<std::string> password(std::in_place, first.bytes, first.size);
    return password;
}
