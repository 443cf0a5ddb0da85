#include "QueueFile.h"

#include "QueuePath.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Why(const std::string& path, const char* what)
{
    return path + ": " + what;
}

void FsyncFolder(const std::string& path)
{
    std::string folder = path.substr(0, path.rfind('/') == std::string::npos ? 0 : path.rfind('/'));
    int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

} // namespace

QueuePathState CheckQueuePath(const std::string& path, std::string& error)
{
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT)
            return QueuePathState::Missing;
        error = Why(path, std::strerror(errno));
        return QueuePathState::Refused;
    }
    if (S_ISLNK(st.st_mode)) {
        error = Why(path, "a symbolic link, refused: give the queue's own file");
        return QueuePathState::Refused;
    }
    if (!S_ISREG(st.st_mode)) {
        error = Why(path, "not a regular file, refused");
        return QueuePathState::Refused;
    }
    if (st.st_size == 0) {
        error = Why(path, "an empty file, not a queue (a queue cut to nothing?): refused; "
                          "move it away to start a new queue");
        return QueuePathState::Refused;
    }
    return QueuePathState::Queue;
}

bool MakeNewQueueFile(const std::string& path, std::string& error)
{
    if (!MakeParentFolders(path)) {
        error = Why(path, "cannot make its folder") + " (" + std::strerror(errno) + ")";
        return false;
    }
    std::string temp = path + ".new";
    // A leftover of a start that stopped while making the queue.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        unlink((temp + suffix).c_str());
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = Why(temp, std::strerror(errno));
        return false;
    }
    // open's mode passes through the umask, which may take away more but
    // never adds; fchmod makes it exactly 0600. SQLite gives the journal
    // and the side files the mode of the database file.
    bool ok = fchmod(fd, 0600) == 0;
    ok = close(fd) == 0 && ok;
    if (!ok) {
        error = Why(temp, std::strerror(errno));
        unlink(temp.c_str());
    }
    return ok;
}

bool PlaceNewQueue(const std::string& path, std::string& error)
{
    std::string temp = path + ".new";
    int fd = open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    bool ok = fd >= 0 && fsync(fd) == 0;
    if (fd >= 0)
        close(fd);
    // link fails when another file took the path meanwhile, where rename
    // would replace it.
    // A file system without hard links (vfat) gets the rename; the lock of
    // the gateway keeps a second maker away there.
    if (ok && link(temp.c_str(), path.c_str()) != 0)
        ok = (errno == EPERM || errno == ENOTSUP) && rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        error = Why(path, "cannot be made") + " (" + std::strerror(errno) + ")";
        unlink(temp.c_str());
        return false;
    }
    unlink(temp.c_str());
    FsyncFolder(path);
    return true;
}

void KeepOwnerOnly(const std::string& path)
{
    // By name, never through a descriptor of its own: closing one would drop
    // the POSIX locks that this process's SQLite connections hold on the
    // file.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::string file = path + suffix;
        struct stat st {};
        if (lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) != 0)
            chmod(file.c_str(), st.st_mode & 0700);
    }
}
