#include "ClaimRenewer.h"

#include "Log.h"

#include <chrono>

ClaimRenewer::ClaimRenewer(std::unique_ptr<PageQueue> queue, std::string claimer)
    : m_queue(std::move(queue)), m_claimer(std::move(claimer)), m_everyMs(std::max<std::int64_t>(1, m_queue->ClaimLeaseMs() / 3))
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
    m_thread.join();
}

void ClaimRenewer::Hold(std::int64_t id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_held = id;
    m_wake.notify_one();
}

void ClaimRenewer::Release()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_held = 0;
    m_wake.notify_one();
}

void ClaimRenewer::Run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || m_held != 0; });
        if (m_stop)
            return;
        std::int64_t id = m_held;
        // A third of the lease after the claim or the last renewal; a new
        // Hold or a Release starts the wait afresh.
        if (m_wake.wait_for(lock, std::chrono::milliseconds(m_everyMs), [&] { return m_stop || m_held != id; }))
            continue;
        lock.unlock();
        bool renewed = m_queue->RenewClaim(id, m_claimer);
        std::string error = m_queue->LastError();
        lock.lock();
        if (!renewed && m_held == id) {
            LogLine("page " + std::to_string(id) + ": " + error);
            // A claim that another gateway took back is not renewed again;
            // a database out of reach is tried again at the next third.
            if (!m_queue->LastErrorMayPass())
                m_held = 0;
        }
    }
}
