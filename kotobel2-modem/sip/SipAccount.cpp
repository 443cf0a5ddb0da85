/*
 * Reads an account file of "key = value" lines into a SipAccount and builds the SIP addresses that
 * come from it. ReadSipAccount checks the open file, reads it into one string, cuts that into
 * views and lets SetField copy the values into a local account, which reaches the caller only when
 * every check has passed. Since the text holds the password, WipeSecret clears strings that are
 * done with and WipeStackBelow the stack that earlier calls used.
 */
#include "sip/SipAccount.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An account file is a few lines; a larger one is not an account.
constexpr off_t kMaxAccountFile = 64 * 1024;
constexpr const char kNumberField[] = "{number}";

// Views, never copies: the text holds the password, and every copy of it
// would be one more to clear.
std::string_view Trim(std::string_view text)
{
    // The carriage return is among the blanks so that a file with CRLF line ends reads the same.
    const char* blanks = " \t\r";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// The whole file into text, which has room for it from the start, so that
// no growing leaves a copy of the password behind in freed memory.
bool ReadWhole(int fd, std::string& text)
{
    text.reserve(static_cast<std::size_t>(kMaxAccountFile) + 1);
    char buffer[4096];
    ssize_t count;
    bool ok = true;
    while (ok && (count = read(fd, buffer, sizeof(buffer))) > 0) {
        // Checked before the append, so text never grows past its reserve: 65536 bytes are taken,
        // one more is refused.
        if (text.size() + static_cast<std::size_t>(count) > static_cast<std::size_t>(kMaxAccountFile))
            ok = false;
        else
            text.append(buffer, static_cast<std::size_t>(count));
    }
    explicit_bzero(buffer, sizeof(buffer));
    // A count of 0 is the end of the file; a read error leaves -1 and fails.
    return ok && count == 0;
}

// False for an unknown key and also for an unknown transport value, since the value is part of
// that condition. A key given twice keeps its last value.
bool SetField(SipAccount& account, std::string_view key, std::string_view value)
{
    if (key == "registrar")
        account.registrar = value;
    else if (key == "proxy")
        account.proxy = value;
    else if (key == "user")
        account.user = value;
    else if (key == "auth_user")
        account.authUser = value;
    else if (key == "password")
        account.password = value;
    else if (key == "domain")
        account.domain = value;
    else if (key == "uri")
        account.uriPattern = value;
    else if (key == "transport" && value == "udp")
        account.transport = SipAccount::Transport::Udp;
    else if (key == "transport" && value == "tcp")
        account.transport = SipAccount::Transport::Tcp;
    else if (key == "transport" && value == "tls")
        account.transport = SipAccount::Transport::Tls;
    else
        return false;
    return true;
}

bool IsSipUri(const std::string& text)
{
    return text.rfind("sip:", 0) == 0 || text.rfind("sips:", 0) == 0;
}

} // namespace

std::string HostPortOf(const std::string& uri)
{
    std::size_t colon = uri.find(':');
    if (colon == std::string::npos)
        return {};
    // From "sip:u@host:5070;transport=tcp" the scheme goes first, then all from the semicolon on,
    // then the user, which leaves "host:5070".
    std::string rest = uri.substr(colon + 1);
    rest = rest.substr(0, rest.find_first_of(";?>"));
    std::size_t at = rest.rfind('@');
    return at == std::string::npos ? rest : rest.substr(at + 1);
}

const char* TransportName(SipAccount::Transport transport)
{
    switch (transport) {
    case SipAccount::Transport::Tcp:
        return "tcp";
    case SipAccount::Transport::Tls:
        return "tls";
    case SipAccount::Transport::Udp:
        break;
    }
    return "udp";
}

std::string SipAccount::AddressOfRecord() const
{
    return "sip:" + user + "@" + domain;
}

std::string SipAccount::UriOf(const std::string& number) const
{
    std::string user;
    // A bare # is not allowed in the user part of a SIP URI, so 12# in "sip:{number}@host" gives
    // "sip:12%23@host".
    for (char ch : number) {
        if (ch == '#')
            user += "%23";
        else
            user += ch;
    }
    std::string uri = uriPattern;
    std::size_t at = uri.find(kNumberField);
    if (at != std::string::npos)
        uri.replace(at, std::strlen(kNumberField), user);
    return uri;
}

bool ReadSipAccount(const std::string& path, SipAccount& account, std::string& error)
{
    int fd = open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    std::string text;
    // fstat looks at the open descriptor, not at the path again, so the checks hold for the very
    // file that is then read.
    bool ok = fstat(fd, &info) == 0;
    if (ok && !S_ISREG(info.st_mode)) {
        error = path + ": not a regular file";
        ok = false;
    } else if (ok && (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        // Any group or other bit brings the refusal: 0640 is too open, 0600 and 0400 pass.
        char mode[8];
        std::snprintf(mode, sizeof(mode), "%04o", static_cast<unsigned>(info.st_mode & 07777));
        error = path + ": permissions " + mode + " are too open: the file holds a password; chmod 600 it";
        ok = false;
    } else if (ok && !ReadWhole(fd, text)) {
        error = path + ": cannot be read whole";
        ok = false;
    }
    close(fd);
    if (!ok) {
        WipeSecret(text);
        WipeStackBelow();
        return false;
    }

    SipAccount read;
    std::size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line = Trim(std::string_view(text).substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        if (line.empty() || line[0] == '#')
            continue;
        // Only the first equals sign divides, so "password = a=b" gives "a=b"; a # starts a
        // comment only at the start of a line.
        std::size_t equals = line.find('=');
        std::string_view key = equals == std::string_view::npos ? line : Trim(line.substr(0, equals));
        std::string_view value = equals == std::string_view::npos ? std::string_view() : Trim(line.substr(equals + 1));
        // The line is named by its number alone: it may hold the password.
        if (equals == std::string_view::npos || !SetField(read, key, value)) {
            error = path + ":" + std::to_string(lineNumber) + ": not a known \"key = value\" line";
            WipeSecret(text);
            WipeSecret(read.password);
            return false;
        }
    }
    // The views into text are done with here; from now on read.password is the copy that the
    // failing returns below must clear.
    WipeSecret(text);
    if (read.authUser.empty())
        read.authUser = read.user;
    if (read.domain.empty() && !read.registrar.empty())
        read.domain = HostPortOf(read.registrar);
    // Tested after the defaults are filled in, so a registrar alone can supply the domain, port
    // included.
    if (read.user.empty() || read.domain.empty()) {
        error = path + ": needs user, and domain or registrar";
        WipeSecret(read.password);
        return false;
    }
    if (!IsSipUri(read.uriPattern) || read.uriPattern.find(kNumberField) == std::string::npos) {
        error = path + ": uri must be a sip: URI holding {number}";
        WipeSecret(read.password);
        return false;
    }
    for (const std::string* uri : {&read.registrar, &read.proxy}) {
        if (!uri->empty() && !IsSipUri(*uri)) {
            error = path + ": registrar and proxy must be sip: URIs";
            WipeSecret(read.password);
            return false;
        }
    }
    // The old password is cleared before the assignment, which may free its buffer or overwrite
    // only a part of it.
    WipeSecret(account.password);
    account = read;
    WipeSecret(read.password);
    WipeStackBelow();
    return true;
}

// Not inlined, so that its array lies below the caller's frame, where calls that have returned
// kept their locals. It reaches 16 KiB down and leaves the caller's own locals alone.
__attribute__((noinline)) void WipeStackBelow()
{
    static const char zeros[16384] = {};
    char below[sizeof(zeros)];
    // The C library's own copy, not one that the compiler writes inline:
    // copies of every size up to 4 KiB, which it makes through the vector
    // registers (a larger one it leaves to the processor's string copy).
    void* (*volatile copy)(void*, const void*, std::size_t) = &std::memcpy;
    for (std::size_t size = 16; size <= 4096; size *= 2)
        copy(below, zeros, size);
    explicit_bzero(below, sizeof(below));
    // Makes the compiler assume that below is read here, so that the writes to it are not dropped.
    asm volatile("" : : "r"(below) : "memory");
}

void WipeSecret(std::string& secret)
{
    // The whole of the buffer: a string that was moved from keeps its
    // bytes in its own short buffer.
    secret.resize(secret.capacity());
    // Growing to the capacity does not reallocate, so these are the same bytes that held the
    // secret; clear then leaves an empty string that can be used again.
    explicit_bzero(secret.data(), secret.size());
    secret.clear();
}
