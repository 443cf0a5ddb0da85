#include "PtyLink.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A link left behind by a modem that was killed points at a terminal that
// the system hands out again to somebody else; it is replaced. Anything
// that is not a link is somebody's file, and stays.
bool RemoveStaleLink(const std::string& linkPath, std::string& error)
{
    struct stat status {};
    if (lstat(linkPath.c_str(), &status) != 0)
        return true;
    if (S_ISLNK(status.st_mode)) {
        if (unlink(linkPath.c_str()) == 0 || errno == ENOENT)
            return true;
        error = "cannot replace the old link " + linkPath + ": " + std::strerror(errno);
        return false;
    }
    const char* what = S_ISDIR(status.st_mode) ? "a folder" : S_ISREG(status.st_mode) ? "a file" : "not a link";
    error = "cannot create the link " + linkPath + ": the path is " + what
            + ", which the modem never replaces; remove it or choose another path";
    return false;
}

} // namespace

PtyLink::~PtyLink()
{
    Close();
}

bool PtyLink::Open(const std::string& linkPath, std::string& error)
{
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
        error = std::string("cannot open a pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    const char* name = ptsname(m_master);
    if (!name) {
        error = std::string("cannot name the pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    m_slaveName = name;
    if (!RemoveStaleLink(linkPath, error))
        return false;
    if (symlink(m_slaveName.c_str(), linkPath.c_str()) != 0) {
        error = "cannot create the link " + linkPath + ": " + std::strerror(errno);
        return false;
    }
    m_linkPath = linkPath;
    m_linked = true;
    return true;
}

void PtyLink::Close()
{
    if (m_linked) {
        // Another modem may have taken the path since; leave its link alone.
        char target[PATH_MAX];
        ssize_t length = readlink(m_linkPath.c_str(), target, sizeof(target) - 1);
        if (length >= 0) {
            target[length] = '\0';
            if (m_slaveName == target)
                unlink(m_linkPath.c_str());
        }
        m_linked = false;
    }
    if (m_master >= 0)
        close(m_master);
    m_master = -1;
}

bool PtyLink::SlaveOpen() const
{
    struct pollfd pfd {m_master, 0, 0};
    return poll(&pfd, 1, 0) >= 0 && !(pfd.revents & POLLHUP);
}
