/*
 * Hands pages from a receiving thread to readers, with one mutex over the queue, the last id and
 * the closed flag. Ids rise by one from 1, so a reader passes the last id it saw and gets what
 * came later, as far as the queue still holds it.
 */
#include "PageLog.h"

Page PageLog::Add(Page page)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        page.id = ++m_lastId;
        m_pages.push_back(page);
        // One removal is enough, as a call adds one page.
        if (m_pages.size() > kKept)
            m_pages.pop_front();
    }
    m_changed.notify_all();
    return page;
}

std::vector<Page> PageLog::Pages() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return {m_pages.begin(), m_pages.end()};
}

// The caller must hold m_mutex; WaitAfter calls this with it locked, so locking here as well would
// deadlock.
std::vector<Page> PageLog::After(std::uint64_t after) const
{
    std::vector<Page> pages;
    for (const Page& page : m_pages) {
        if (page.id > after)
            pages.push_back(page);
    }
    return pages;
}

std::vector<Page> PageLog::WaitAfter(std::uint64_t after, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The condition is tested under the lock before waiting, so a page added earlier is not
    // missed, and again after a wake-up without cause.
    m_changed.wait_for(lock, timeout, [&] { return m_closed || m_lastId > after; });
    if (m_closed)
        return {};
    return After(after);
}

std::uint64_t PageLog::LastId() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastId;
}

void PageLog::Close()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closed = true;
    }
    m_changed.notify_all();
}

bool PageLog::Closed() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_closed;
}
