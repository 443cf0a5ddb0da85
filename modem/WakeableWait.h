// The wait of a send clock: until a time on the steady clock, or less when
// another thread wakes it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

class CWakeableWait {
public:
    // Waits until deadline, or returns earlier after a Wake.
    void WaitUntil(std::chrono::steady_clock::time_point deadline);
    // Makes the wait in WaitUntil, or the next one if none runs, return at
    // once. Safe from any thread, not from a signal handler.
    void Wake();

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_bWoken = false;
};
