#include "PtyLink.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/ioctl.h>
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

// A new pair, unlocked; its master, or -1 with errno set.
int OpenPair()
{
    int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master >= 0 && (grantpt(master) != 0 || unlockpt(master) != 0)) {
        const int err = errno;
        close(master);
        errno = err;
        return -1;
    }
    return master;
}

// Where linkPath leads, or empty.
std::string LinkTarget(const std::string& linkPath)
{
    char target[PATH_MAX];
    ssize_t length = readlink(linkPath.c_str(), target, sizeof(target) - 1);
    if (length < 0)
        return {};
    target[length] = '\0';
    return target;
}

} // namespace

PtyLink::~PtyLink()
{
    Close();
}

int PtyLink::OpenShared(std::string& slaveName, std::string& error) const
{
    int master = OpenPair();
    if (master < 0) {
        error = std::string("cannot open a pseudo-terminal: ") + std::strerror(errno);
        return -1;
    }
    const char* name = ptsname(master);
    if (!name) {
        error = std::string("cannot name the pseudo-terminal: ") + std::strerror(errno);
        close(master);
        return -1;
    }
    slaveName = name;
    if (m_group != static_cast<gid_t>(-1)
        && (chown(slaveName.c_str(), static_cast<uid_t>(-1), m_group) != 0 || chmod(slaveName.c_str(), 0660) != 0)) {
        error = "cannot give the terminal " + slaveName + " to group " + std::to_string(m_group) + ": "
                + std::strerror(errno);
        close(master);
        return -1;
    }
    return master;
}

bool PtyLink::Open(const std::string& linkPath, std::string& error)
{
    m_master = OpenShared(m_slaveName, error);
    if (m_master < 0)
        return false;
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
        if (LinkTarget(m_linkPath) == m_slaveName)
            unlink(m_linkPath.c_str());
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

bool PtyLink::ReleaseExclusiveMode(std::string& error)
{
    // The slave's own descriptor changes the slave's mode; the master's
    // would change only its own.
    int peer = ioctl(m_master, TIOCGPTPEER, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (peer >= 0) {
        ioctl(peer, TIOCNXCL);
        close(peer);
        return true;
    }
    // EBUSY is the exclusive mode itself, refused without the privilege;
    // any other failure leaves the pseudo-terminal as it is.
    if (errno != EBUSY) {
        error = std::string("cannot look at the pseudo-terminal's exclusive mode: ") + std::strerror(errno);
        return false;
    }
    return Renew(error);
}

bool PtyLink::Renew(std::string& error)
{
    // Another modem may have taken the path since; its link stays.
    if (!m_linked || LinkTarget(m_linkPath) != m_slaveName)
        return true;
    std::string slaveName;
    int master = OpenShared(slaveName, error);
    if (master < 0) {
        error = "cannot open a new pseudo-terminal: " + error;
        return false;
    }
    // The link changes in one step, so that a program never finds it
    // missing.
    const std::string newLink = m_linkPath + ".new" + std::to_string(getpid());
    unlink(newLink.c_str());
    if (symlink(slaveName.c_str(), newLink.c_str()) != 0 || rename(newLink.c_str(), m_linkPath.c_str()) != 0) {
        error = "cannot point the link " + m_linkPath + " at a new pseudo-terminal: " + std::strerror(errno);
        unlink(newLink.c_str());
        close(master);
        return false;
    }
    close(m_master);
    m_master = master;
    m_slaveName = slaveName;
    return true;
}
