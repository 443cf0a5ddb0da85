#include "DiskReserve.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

DiskReserve::DiskReserve(std::string queuePath, std::int64_t bytes)
    : m_path(std::move(queuePath) + ".reserve"), m_bytes(bytes)
{
}

void DiskReserve::ReleaseAtStart()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    unlink(m_path.c_str());
    m_whole = false;
}

bool DiskReserve::Allocate()
{
    int fd = open(m_path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // posix_fallocate takes the blocks for real (a file of holes would not
    // keep the room); where the file system cannot, the blocks are written.
    bool ok = posix_fallocate(fd, 0, m_bytes) == 0;
    if (!ok) {
        static const char zeros[4096] = {};
        ok = true;
        for (std::int64_t at = 0; ok && at < m_bytes; at += sizeof zeros)
            ok = pwrite(fd, zeros, sizeof zeros, at) == static_cast<ssize_t>(sizeof zeros);
        ok = ok && fdatasync(fd) == 0;
    }
    close(fd);
    if (!ok)
        unlink(m_path.c_str()); // a part of the room is no reserve
    return ok;
}

bool DiskReserve::Whole()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_lent)
        return false;
    if (m_whole) {
        // Someone may have removed it by hand.
        struct stat st {};
        if (stat(m_path.c_str(), &st) == 0 && st.st_blocks * 512 >= m_bytes)
            return true;
    }
    m_whole = Allocate();
    return m_whole;
}

void DiskReserve::Lend()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    unlink(m_path.c_str());
    m_whole = false;
    m_lent = true;
}

void DiskReserve::Returned()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lent = false;
}
