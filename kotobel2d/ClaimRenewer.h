// Keeps the worker's claim of the page it sends alive in a queue whose
// claims are leases: a thread with a connection of its own renews the
// claim every third of the lease, for as long as the send runs, so that
// the lease runs out only when the gateway no longer runs (or no longer
// reaches the database).
#pragma once

#include "PageQueue.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class ClaimRenewer {
public:
    // queue is the renewer's own connection; claimer the worker's name.
    ClaimRenewer(std::unique_ptr<PageQueue> queue, std::string claimer);
    ~ClaimRenewer();
    ClaimRenewer(const ClaimRenewer&) = delete;
    ClaimRenewer& operator=(const ClaimRenewer&) = delete;

    // Renews the claim of page id from now on (a claim just taken holds a
    // whole lease already).
    void Hold(std::int64_t id);
    // The try ended: no more renewals.
    void Release();

private:
    void Run();

    std::unique_ptr<PageQueue> m_queue;
    std::string m_claimer;
    std::int64_t m_everyMs;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::int64_t m_held = 0; // 0: none
    bool m_stop = false;
    std::thread m_thread;
};
