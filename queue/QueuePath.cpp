/*
 * Works out the default queue path and makes the folders above a path.
 */
#include "QueuePath.h"

#include "UserFolders.h"

#include <cerrno>
#include <sys/stat.h>

std::string DefaultQueuePath()
{
    const std::string state = XdgBaseFolder("XDG_STATE_HOME", ".local/state");
    return state.empty() ? std::string() : state + "/kotobel2/queue.db";
}

bool MakeParentFolders(const std::string& path)
{
    // Starts past a leading slash: /a/b/q.db makes /a, then /a/b; the last part is never made.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}
