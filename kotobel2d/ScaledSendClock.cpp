#include "ScaledSendClock.h"

std::int64_t ScaledSendClock::NowMs()
{
    auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start);
    return static_cast<std::int64_t>(elapsed.count() / m_scale);
}

void ScaledSendClock::SleepUntil(std::int64_t nDeadlineMs)
{
    auto deadline = m_start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double, std::milli>(static_cast<double>(nDeadlineMs) * m_scale));
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wake.wait_until(lock, deadline, [&] { return m_woken; });
    m_woken = false;
}

void ScaledSendClock::Wake()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_woken = true;
    }
    m_wake.notify_all();
}
