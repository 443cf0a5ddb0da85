/*
 * Holds an flock on the lock file through m_fd and keeps two numbers in its text: the holder's pid
 * and the highest id handed out. Acquire takes the lock, reads the remembered id and only then
 * writes its own text; RecordIssued rewrites the text whenever the id grows. Closing m_fd in the
 * destructor lets the lock go.
 */
#include "QueueLock.h"

#include "QueuePath.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// "pid PID\nissued ID\n", padded with blanks to a fixed size so that every
// write replaces the whole text.
constexpr std::size_t kTextSize = 64;

struct LockText {
    long long pid = 0;
    long long issued = 0;
};

LockText ReadText(int fd)
{
    // The extra zero byte ends the string for sscanf, whose blanks also match the newlines. An
    // empty file leaves both values 0.
    char text[kTextSize + 1] = {};
    ssize_t got = pread(fd, text, kTextSize, 0);
    LockText values;
    if (got > 0)
        std::sscanf(text, "pid %lld issued %lld", &values.pid, &values.issued);
    return values;
}

} // namespace

QueueLock::~QueueLock()
{
    if (m_fd >= 0)
        close(m_fd);
}

bool QueueLock::Acquire(const std::string& queuePath, std::string& error)
{
    std::string path = PathFor(queuePath);
    if (!MakeParentFolders(queuePath)) {
        error = queuePath + ": cannot make its folder (" + std::strerror(errno) + ")";
        return false;
    }
    // No O_TRUNC: the lock is not yet held, and cutting the file would wipe the holder's pid and
    // the remembered id.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        error = path + ": not a regular file";
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since pread and close may change errno.
        int err = errno;
        LockText held = ReadText(fd);
        close(fd);
        if (err == EWOULDBLOCK)
            error = queuePath + ": another kotobel2d (pid " + std::to_string(held.pid)
                  + ") runs on this queue; one gateway per queue";
        else
            error = path + ": cannot be locked (" + std::strerror(err) + ")";
        return false;
    }
    fchmod(fd, 0600);
    m_fd = fd;
    // Must come before Write, which would otherwise store 0 over the remembered id.
    m_issued = ReadText(fd).issued;
    Write();
    return true;
}

void QueueLock::RecordIssued(std::int64_t id)
{
    // Makes the comparison and the write one step, so the stored id only grows: 7 followed by 5
    // stays 7.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (id <= m_issued.load())
        return;
    m_issued = id;
    Write();
}

void QueueLock::Write()
{
    if (m_fd < 0)
        return;
    char text[kTextSize + 1];
    int length = std::snprintf(text, sizeof text, "pid %lld\nissued %lld\n", static_cast<long long>(getpid()),
                               static_cast<long long>(m_issued.load()));
    // The longest text is 53 characters (two numbers of 20), so it fits in the 64.
    if (length < 0 || static_cast<std::size_t>(length) > kTextSize)
        return;
    std::memset(text + length, ' ', kTextSize - static_cast<std::size_t>(length));
    text[kTextSize - 1] = '\n';
    ssize_t ignored = pwrite(m_fd, text, kTextSize, 0);
    (void)ignored;
}
