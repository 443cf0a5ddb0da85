/*
 * Watches the folder rather than the file, because a rename puts a new inode under the name and a
 * watch on the old one would miss it.
 */
#include "FileReplacements.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>

FileReplacements::FileReplacements(const std::string& directory, const std::string& name)
    : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), m_name(name)
{
    if (m_fd < 0 || inotify_add_watch(m_fd, directory.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO) < 0)
        ADD_FAILURE() << "cannot watch " << directory << ": " << std::strerror(errno);
}

FileReplacements::~FileReplacements()
{
    if (m_fd >= 0)
        close(m_fd);
}

// Drains the queued events without blocking and adds them to a running total: two writes, then one
// more, give 2, then 3.
int FileReplacements::Count()
{
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = m_fd < 0 ? -1 : read(m_fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // The kernel pads names with nulls, so the comparison stops at the first.
            if (event->len > 0 && m_name == event->name)
                ++m_count;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return m_count;
}
