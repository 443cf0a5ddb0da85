/*
 * Builds the default path of the queue database from the environment, or from the user's password
 * entry, and creates the folders above a path.
 */
#include "QueuePath.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

std::string DefaultQueuePath()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/')
        return std::string(state) + "/kotobel2/queue.db";
    const char* home = std::getenv("HOME");
    std::string base;
    if (home && home[0] == '/') {
        base = home;
    } else if (const struct passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') {
        base = pw->pw_dir;
    } else {
        return {};
    }
    return base + "/.local/state/kotobel2/queue.db";
}

bool MakeParentFolders(const std::string& path)
{
    // Starting at index 1 skips the root slash. For "/a/b/q.db" this makes "/a", then "/a/b", and
    // leaves the file name alone.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}
