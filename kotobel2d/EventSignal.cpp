/*
 * Wraps a non-blocking eventfd: writes add to its counter and one read empties it, so several
 * Raise calls before a Clear make one wake.
 */
#include "EventSignal.h"

#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

EventSignal::EventSignal() : m_fd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

EventSignal::~EventSignal()
{
    if (m_fd >= 0)
        close(m_fd);
}

void EventSignal::Raise()
{
    std::uint64_t one = 1;
    ssize_t ignored = write(m_fd, &one, sizeof one);
    (void)ignored;
}

void EventSignal::Clear()
{
    std::uint64_t count = 0;
    ssize_t ignored = read(m_fd, &count, sizeof count);
    (void)ignored;
}
