/*
 * Keeps the claim on one held page alive from a thread of its own, and calls the lost callback
 * when the claim cannot be kept. Hold and Release only change the shared state under the mutex and
 * wake the thread; Run does the waiting and renewing. It lets go of the mutex around the renewal
 * and the callback, so neither blocks Hold or Release.
 */
#include "ClaimRenewer.h"

#include "Log.h"

#include <algorithm>

ClaimRenewer::ClaimRenewer(std::unique_ptr<PageQueue> queue, std::string claimer, std::function<void()> lost)
    : m_queue(std::move(queue)), m_claimer(std::move(claimer)), m_lost(std::move(lost)),
      m_lease(std::max<std::int64_t>(4, m_queue->ClaimLeaseMs()))
{
    m_thread = std::thread([this] { Run(); });
}

ClaimRenewer::~ClaimRenewer()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        m_wake.notify_one();
    }
    // A renewal or callback under way finishes before the join returns.
    m_thread.join();
}

void ClaimRenewer::Hold(std::int64_t id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_held = id;
    m_wasLost = false;
    m_heldFrom = Clock::now();
    m_wake.notify_one();
}

// True when the claim was lost since the last Hold. A renewal under way is not waited for; Run
// drops its result once m_held has changed.
bool ClaimRenewer::Release()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_held = 0;
    m_wake.notify_one();
    return m_wasLost;
}

void ClaimRenewer::Run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    bool failed = false;
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || (m_held != 0 && !m_wasLost); });
        if (m_stop)
            return;
        std::int64_t id = m_held;
        // With a lease of 60 s the renewal is due after 20 s, a retry 5 s after a failure, and the
        // page is given up at 45 s, while the claim still has a quarter of its time.
        Clock::time_point deadline = m_heldFrom + m_lease * 3 / 4;
        // A third of the lease after the claim or the last renewal; after a
        // failed one, a twelfth, but never past the deadline.
        Clock::time_point next = std::min(Clock::now() + (failed ? m_lease / 12 : m_lease / 3), deadline);
        if (m_wake.wait_until(lock, next, [&] { return m_stop || m_held != id; }))
            continue;
        if (Clock::now() >= deadline) {
            LogLine("page " + std::to_string(id)
                    + ": hung up, since its claim could not be renewed in time (another gateway may take it)");
            m_wasLost = true;
            lock.unlock();
            m_lost();
            lock.lock();
            continue;
        }
        Clock::time_point start = Clock::now();
        lock.unlock();
        bool renewed = m_queue->RenewClaim(id, m_claimer);
        bool mayPass = m_queue->LastErrorMayPass();
        std::string error = m_queue->LastError();
        lock.lock();
        if (m_held != id)
            continue;
        failed = !renewed;
        if (renewed) {
            // Counted from before the call, so a slow renewal cannot make the lease seem longer
            // than it is.
            m_heldFrom = start;
        } else {
            LogLine("page " + std::to_string(id) + ": " + error);
            if (!mayPass) {
                // Another gateway took the page back: stop at once.
                m_wasLost = true;
                lock.unlock();
                m_lost();
                lock.lock();
            }
        }
    }
}
