// Commits the pages of SENDs away from the event loop, so that a commit
// that waits (for the disk, or for another program's write lock on the
// queue) holds up no client that does not commit. One thread takes every
// submission that waits and commits them all in one transaction (a group
// commit): many clients at once cost one disk flush a round. The event
// loop polls Fd() and collects the outcomes with TakeResults; a client
// gets its 250 only once its pages are on disk. Front ends with a thread
// for each request (the HTTP API) wait for their own outcome instead, in
// the same group commits.
#pragma once

#include "EventSignal.h"
#include "PageIntake.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

class Committer {
public:
    // Commits the requests in one transaction, a result for each.
    using Commit = std::function<std::vector<IntakeResult>(const std::vector<const PageRequest*>&)>;

    explicit Committer(Commit commit);
    // Waits for the commit under way; submissions not yet begun are
    // dropped (their clients never got a 250).
    ~Committer();
    Committer(const Committer&) = delete;
    Committer& operator=(const Committer&) = delete;

    int Fd() const { return m_signal.Fd(); }
    void Submit(std::uint64_t client, const PageRequest& request);
    std::vector<std::pair<std::uint64_t, IntakeResult>> TakeResults();
    // Commits requests with the others that wait and gives their results,
    // in order; for any thread but the committer's own.
    std::vector<IntakeResult> SubmitAndWait(const std::vector<PageRequest>& requests);

private:
    struct Entry {
        std::uint64_t client = 0;
        PageRequest request;
        // SubmitAndWait's promise and the place of this request's result
        // in it, or none.
        std::promise<std::vector<IntakeResult>>* waiter = nullptr;
        std::size_t place = 0;
        std::size_t count = 0;
    };
    void Run();

    Commit m_commit;
    EventSignal m_signal;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Entry> m_requests;
    std::vector<std::pair<std::uint64_t, IntakeResult>> m_results;
    bool m_stop = false;
    std::thread m_thread;
};
