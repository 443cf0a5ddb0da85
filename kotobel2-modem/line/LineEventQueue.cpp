/*
 * Passes events from a line's threads to the modem's poll loop: the mutex guards the list, the
 * eventfd only signals it.
 */
#include "line/LineEventQueue.h"

#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

LineEventQueue::LineEventQueue() : m_fd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

LineEventQueue::~LineEventQueue()
{
    if (m_fd >= 0)
        close(m_fd);
}

void LineEventQueue::Post(LineEvent::Kind kind, const std::string& name, const std::string& argument)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back({kind, name, argument});
    }
    std::uint64_t one = 1;
    ssize_t ignored = write(m_fd, &one, sizeof(one));
    (void)ignored;
}

std::vector<LineEvent> LineEventQueue::Take()
{
    std::uint64_t count = 0;
    // The counter is reset before the swap: an event posted in between leaves the eventfd
    // readable, so at worst a later Take is empty.
    ssize_t ignored = read(m_fd, &count, sizeof(count));
    (void)ignored;
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<LineEvent> taken;
    taken.swap(m_events);
    return taken;
}
