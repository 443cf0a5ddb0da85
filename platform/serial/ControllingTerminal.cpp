#include "ControllingTerminal.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// /proc/PID/stat is one line; its second field, the command name in
// parentheses, may itself hold blanks and parentheses, so the fields are
// counted from the last ')'. Field 7, the fifth after it, is the
// controlling terminal as the kernel encodes a device number: the major in
// bits 8 to 15, the minor in bits 0 to 7 and 20 to 31.
bool ReadTerminalOf(const char* pid, unsigned& major, unsigned& minor)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%s/stat", pid);
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char line[1024];
    ssize_t length = read(fd, line, sizeof line - 1);
    close(fd);
    if (length <= 0)
        return false;
    line[length] = '\0';
    const char* field = std::strrchr(line, ')');
    if (field == nullptr)
        return false;
    ++field;
    for (int skip = 0; skip < 4; ++skip) {
        while (*field == ' ')
            ++field;
        while (*field != ' ' && *field != '\0')
            ++field;
    }
    char* end = nullptr;
    const long long tty = std::strtoll(field, &end, 10);
    if (end == field || tty <= 0)
        return false;
    const auto encoded = static_cast<unsigned long long>(tty);
    major = static_cast<unsigned>((encoded >> 8) & 0xfff);
    minor = static_cast<unsigned>((encoded & 0xff) | ((encoded >> 12) & 0xfff00));
    return true;
}

bool IsProcessId(const char* name)
{
    if (*name == '\0')
        return false;
    for (; *name != '\0'; ++name) {
        if (!std::isdigit(static_cast<unsigned char>(*name)))
            return false;
    }
    return true;
}

} // namespace

bool IsControllingTerminal(dev_t rdev)
{
    DIR* proc = opendir("/proc");
    if (proc == nullptr)
        return false;
    bool found = false;
    while (!found) {
        const struct dirent* entry = readdir(proc);
        if (entry == nullptr)
            break;
        unsigned major = 0;
        unsigned minor = 0;
        if (IsProcessId(entry->d_name) && ReadTerminalOf(entry->d_name, major, minor))
            found = major == ::major(rdev) && minor == ::minor(rdev);
    }
    closedir(proc);
    return found;
}
