#include "AtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

AtomicWriteFault g_fault = nullptr;

bool Faulted(AtomicWriteStep step)
{
    if (g_fault != nullptr && g_fault(step)) {
        errno = EIO;
        return true;
    }
    return false;
}

long long Nanoseconds(const timespec& time)
{
    return static_cast<long long>(time.tv_sec) * 1000000000LL + time.tv_nsec;
}

std::string DirectoryOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file that a write really replaces: the target of a symbolic link, or
// the path itself when it does not exist yet.
std::string ResolveTarget(const char* path)
{
    char resolved[PATH_MAX];
    if (realpath(path, resolved) != nullptr)
        return resolved;
    return path;
}

// Creates a new file beside target with a name of its own; -1 on failure.
int CreateTemporary(const std::string& target, mode_t mode, std::string* name)
{
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        unsigned salt = static_cast<unsigned>(now.tv_nsec) ^ (static_cast<unsigned>(getpid()) << 16) ^ ++counter;
        *name = target + ".tmp" + std::to_string(salt % 1000000u);
        int fd = open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool WriteAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        ssize_t written = write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The rename is only durable once the folder itself is on the disk.
void SyncDirectory(const std::string& directory)
{
    int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

} // namespace

bool StampFile(const char* path, FileStamp* stamp)
{
    struct stat info{};
    if (stat(path, &info) != 0)
        return false;
    stamp->device = info.st_dev;
    stamp->inode = info.st_ino;
    stamp->size = info.st_size;
    stamp->mtimeNs = Nanoseconds(info.st_mtim);
    stamp->ctimeNs = Nanoseconds(info.st_ctim);
    return true;
}

BOOL WriteFileAtomically(const char* path, std::string_view data, FileStamp* stamp)
{
    if (path == nullptr || *path == '\0')
        return FALSE;
    std::string target = ResolveTarget(path);

    struct stat old{};
    bool exists = stat(target.c_str(), &old) == 0;
    if (exists && (!S_ISREG(old.st_mode) || (old.st_mode & 0222) == 0))
        return FALSE;

    std::string temporary;
    int fd = Faulted(AtomicWriteStep::Create) ? -1 : CreateTemporary(target, 0666, &temporary);
    if (fd < 0)
        return FALSE;
    if (exists) {
        // The new file takes the old one's permissions; the umask no longer
        // applies to an explicit change of mode.
        fchmod(fd, old.st_mode & 07777);
        if (old.st_uid != geteuid() || old.st_gid != getegid()) {
            [[maybe_unused]] int ignored = fchown(fd, old.st_uid, old.st_gid);
        }
    }

    bool ok = !Faulted(AtomicWriteStep::Write) && WriteAll(fd, data);
    ok = ok && !Faulted(AtomicWriteStep::Sync) && fsync(fd) == 0;
    bool closed = close(fd) == 0 && !Faulted(AtomicWriteStep::Close);
    ok = ok && closed && !Faulted(AtomicWriteStep::Rename) && rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        int saved = errno;
        unlink(temporary.c_str());
        errno = saved;
        return FALSE;
    }
    SyncDirectory(DirectoryOf(target));
    if (stamp != nullptr && !StampFile(target.c_str(), stamp))
        *stamp = FileStamp{};
    return TRUE;
}

AtomicWriteFault SetAtomicWriteFault(AtomicWriteFault fault)
{
    AtomicWriteFault previous = g_fault;
    g_fault = fault;
    return previous;
}
