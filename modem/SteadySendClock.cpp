#include "SendClock.h"

#include <chrono>

std::int64_t CSteadySendClock::NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void CSteadySendClock::SleepUntil(std::int64_t nDeadlineMs)
{
    using namespace std::chrono;
    const steady_clock::time_point deadline{milliseconds(nDeadlineMs)};
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wake.wait_until(lock, deadline, [&] { return m_bWoken; });
    // A wake is used up by the wait it ended, or by the next one when it
    // came while none ran, so a stop is never missed.
    m_bWoken = false;
}

void CSteadySendClock::Wake()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bWoken = true;
    }
    m_wake.notify_all();
}
