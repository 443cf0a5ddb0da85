/*
 * Finds the user's home folder and XDG base folders from the environment, with the password
 * database as second source for the home folder; a value that is not an absolute path counts as
 * unset, and an empty string means that nothing was found.
 */
#include "UserFolders.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

bool IsAbsolute(const char* path)
{
    return path != nullptr && path[0] == '/';
}

// The home folder of the password database's entry for this user. The
// buffer grows while the entry does not fit, as getpwuid_r asks.
std::string HomeFromPasswordDatabase()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it knows no size; the buffer then starts at 1024 bytes and, doubled
    // after each ERANGE, has 131072 at the eighth and last try.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 1024);
    for (int tries = 0; tries < 8; ++tries) {
        struct passwd entry {};
        struct passwd* found = nullptr;
        const int error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found);
        if (error == ERANGE) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (error != 0 || found == nullptr || !IsAbsolute(found->pw_dir))
            return std::string();
        return found->pw_dir;
    }
    return std::string();
}

} // namespace

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (IsAbsolute(home))
        return home;
    return HomeFromPasswordDatabase();
}

std::string XdgBaseFolder(const char* variable, const char* underHome)
{
    const char* base = std::getenv(variable);
    if (IsAbsolute(base))
        return base;
    const std::string home = HomeFolder();
    if (home.empty())
        return std::string();
    // A home of "/" gives "/.local/share", not "//.local/share".
    return home + (home.back() == '/' ? "" : "/") + underHome;
}
