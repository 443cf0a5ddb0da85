#include "WakeableWait.h"

void CWakeableWait::WaitUntil(std::chrono::steady_clock::time_point deadline)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wake.wait_until(lock, deadline, [&] { return m_bWoken; });
    // A wake is used up by the wait it ended, or by the next one when it
    // came while none ran, so a stop is never missed.
    m_bWoken = false;
}

void CWakeableWait::Wake()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bWoken = true;
    }
    m_wake.notify_all();
}
