// Keeps the worker's claim of the page it sends alive in a queue whose
// claims are leases: a thread with a connection of its own renews the
// claim every third of the lease, for as long as the send runs, so that
// the lease runs out only when the gateway no longer runs (or no longer
// reaches the database).
//
// A gateway that cannot renew in time must not go on sending: once its
// lease may run out, another gateway may take the page and dial it. When
// three quarters of the lease have passed since the start of the last
// renewal that held (the database's lease runs from a moment after that
// start), or the claim turned out to be another's, the renewer calls
// lost, which hangs up the send.
#pragma once

#include "PageQueue.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class ClaimRenewer {
public:
    // queue is the renewer's own connection; claimer the worker's name;
    // lost is called on the renewer's thread.
    ClaimRenewer(std::unique_ptr<PageQueue> queue, std::string claimer, std::function<void()> lost);
    ~ClaimRenewer();
    ClaimRenewer(const ClaimRenewer&) = delete;
    ClaimRenewer& operator=(const ClaimRenewer&) = delete;

    // Renews the claim of page id, just taken (it holds a whole lease from
    // a moment before this call), from now on.
    void Hold(std::int64_t id);
    // The try ended: no more renewals. True when the claim was lost during
    // it (and lost was called).
    bool Release();

private:
    using Clock = std::chrono::steady_clock;
    void Run();

    std::unique_ptr<PageQueue> m_queue;
    std::string m_claimer;
    std::function<void()> m_lost;
    std::chrono::milliseconds m_lease;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::int64_t m_held = 0; // 0: none
    bool m_wasLost = false;
    Clock::time_point m_heldFrom; // the start of the last renewal that held
    bool m_stop = false;
    std::thread m_thread;
};
