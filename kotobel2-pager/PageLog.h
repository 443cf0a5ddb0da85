// The pages received, the latest ones kept in memory for the web page,
// shared between the thread that receives pages and the web server's
// threads. A waiter is woken by every new page and by Close.
#pragma once

#include "Page.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

class PageLog {
public:
    // The most pages kept; older ones are forgotten.
    static constexpr std::size_t kKept = 500;

    // Gives the page its id and keeps it; returns the page as kept.
    Page Add(Page page);

    // The pages kept, oldest first.
    std::vector<Page> Pages() const;
    // The pages with an id above after, oldest first; waits up to timeout
    // for one when there is none. Empty after a timeout or Close.
    std::vector<Page> WaitAfter(std::uint64_t after, std::chrono::milliseconds timeout) const;
    std::uint64_t LastId() const;

    // Wakes every waiter for good, for the end of the program.
    void Close();
    bool Closed() const;

private:
    std::vector<Page> After(std::uint64_t after) const;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::deque<Page> m_pages;
    std::uint64_t m_lastId = 0;
    bool m_closed = false;
};
