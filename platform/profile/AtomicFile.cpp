#include "AtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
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

constexpr std::string_view kTemporaryMark = ".tmp";
constexpr std::size_t kTemporaryDigits = 6;

std::string_view BaseName(std::string_view path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// True when name is that of a new file for the file base: base, ".tmp" and
// digits. Up to six digits are taken, as earlier writers did not pad them.
bool IsTemporaryName(std::string_view name, std::string_view base)
{
    if (!name.starts_with(base) || !name.substr(base.size()).starts_with(kTemporaryMark))
        return false;
    std::string_view digits = name.substr(base.size() + kTemporaryMark.size());
    if (digits.empty() || digits.size() > kTemporaryDigits)
        return false;
    for (char ch : digits)
        if (ch < '0' || ch > '9')
            return false;
    return true;
}

bool SameFile(int fd, const std::string& path)
{
    struct stat opened{};
    struct stat named{};
    return fstat(fd, &opened) == 0 && lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev
        && opened.st_ino == named.st_ino;
}

// Removes the new files that killed writers left beside target: regular
// files of the name pattern whose lock no one holds. A live writer holds
// the lock on its file, so its file stays.
void RemoveLeftovers(const std::string& target)
{
    std::string directory = DirectoryOf(target);
    std::string_view base = BaseName(target);
    DIR* folder = opendir(directory.c_str());
    if (folder == nullptr)
        return;
    while (const dirent* entry = readdir(folder)) {
        if (!IsTemporaryName(entry->d_name, base))
            continue;
        std::string path = directory + "/" + entry->d_name;
        int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info{};
        // The name is checked again once the lock is ours: the writer may
        // have renamed its file in the meantime.
        if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0
            && SameFile(fd, path))
            unlink(path.c_str());
        close(fd);
    }
    closedir(folder);
}

// Creates a new file beside target with a name of its own, open for
// writing, and takes its lock through a second, read-only descriptor, which
// stays open until the file has been renamed: closing it then does not
// count as a write of the renamed file. -1 on failure.
int CreateTemporary(const std::string& target, mode_t mode, std::string* name, int* lock)
{
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        unsigned salt = static_cast<unsigned>(now.tv_nsec) ^ (static_cast<unsigned>(getpid()) << 16) ^ ++counter;
        char digits[kTemporaryDigits + 1];
        std::snprintf(digits, sizeof digits, "%06u", salt % 1000000u);
        *name = target + std::string(kTemporaryMark) + digits;
        int fd = open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return -1;
        // Another writer's clean-up may have taken the file for a leftover
        // between its creation and the lock; then it is gone, and the next
        // name is tried.
        *lock = open(name->c_str(), O_RDONLY | O_CLOEXEC);
        if (*lock >= 0 && flock(*lock, LOCK_EX) == 0 && SameFile(*lock, *name) && SameFile(fd, *name))
            return fd;
        if (*lock >= 0)
            close(*lock);
        close(fd);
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

FileStamp StampOf(const struct stat& info)
{
    return {info.st_dev, info.st_ino, info.st_size, Nanoseconds(info.st_mtim), Nanoseconds(info.st_ctim)};
}

bool StampFile(const char* path, FileStamp* stamp)
{
    struct stat info{};
    if (stat(path, &info) != 0)
        return false;
    *stamp = StampOf(info);
    return true;
}

BOOL WriteFileAtomically(const char* path, std::string_view data, FileStamp* stamp)
{
    if (path == nullptr || *path == '\0')
        return FALSE;
    std::string target = ResolveTarget(path);

    struct stat old{};
    bool exists = stat(target.c_str(), &old) == 0;
    // A file without write bits is read-only by the user's choice, even for
    // root; a file that this user may not write is not ours to replace,
    // though the folder would let a new file take its place.
    if (exists
        && (!S_ISREG(old.st_mode) || (old.st_mode & 0222) == 0
            || faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0))
        return FALSE;

    RemoveLeftovers(target);
    std::string temporary;
    int lock = -1;
    int fd = Faulted(AtomicWriteStep::Create) ? -1 : CreateTemporary(target, 0666, &temporary, &lock);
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
        close(lock);
        errno = saved;
        return FALSE;
    }
    close(lock);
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
