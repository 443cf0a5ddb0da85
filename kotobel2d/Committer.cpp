/*
 * Callers append entries under one mutex; the worker swaps the whole queue out, commits it with
 * the mutex released and matches results to entries by position. Outcomes of Submit go to
 * m_results and raise the signal, those of SubmitAndWait go through a promise on the caller's
 * stack. m_stop is tested before a batch is taken, so what is still queued then is left to the
 * destructor.
 */
#include "Committer.h"

Committer::Committer(Commit commit) : m_commit(std::move(commit))
{
    m_thread = std::thread([this] { Run(); });
}

Committer::~Committer()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    m_thread.join();
    // Whoever still waits is told that nothing was committed; a waiter's
    // requests are all in the queue together, the first of them once.
    for (Entry& entry : m_requests) {
        if (entry.waiter != nullptr && entry.place == 0)
            entry.waiter->set_value(std::vector<IntakeResult>(
                entry.count, IntakeResult::Refused(IntakeStatus::Unavailable, "the gateway is stopping")));
    }
}

void Committer::Submit(std::uint64_t client, const PageRequest& request)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(Entry{client, request, nullptr});
    }
    m_wake.notify_one();
}

std::vector<IntakeResult> Committer::SubmitAndWait(const std::vector<PageRequest>& requests)
{
    // With no entry to carry the last place, the promise would never be set and get() would block
    // for ever.
    if (requests.empty())
        return {};
    std::promise<std::vector<IntakeResult>> waiter;
    std::future<std::vector<IntakeResult>> results = waiter.get_future();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Tested under the lock that guards the push: entries are either in before m_stop, and the
        // destructor answers them, or refused here.
        if (m_stop)
            return std::vector<IntakeResult>(
                requests.size(), IntakeResult::Refused(IntakeStatus::Unavailable, "the gateway is stopping"));
        for (std::size_t i = 0; i < requests.size(); ++i)
            m_requests.push_back(Entry{0, requests[i], &waiter, i, requests.size()});
    }
    m_wake.notify_one();
    return results.get();
}

std::vector<std::pair<std::uint64_t, IntakeResult>> Committer::TakeResults()
{
    // Cleared first: a Raise that follows leaves the descriptor readable, at worst for an empty
    // take. Clearing last could swallow the wake for results still in m_results.
    m_signal.Clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::exchange(m_results, {});
}

void Committer::Run()
{
    for (;;) {
        std::deque<Entry> batch;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_requests.empty(); });
            if (m_stop)
                return;
            batch.swap(m_requests);
        }
        std::vector<const PageRequest*> requests;
        for (const Entry& entry : batch)
            requests.push_back(&entry.request);
        std::vector<IntakeResult> results = m_commit(requests);
        bool forLoop = false;
        std::vector<IntakeResult> waited;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (std::size_t i = 0; i < batch.size(); ++i) {
                if (batch[i].waiter == nullptr) {
                    m_results.emplace_back(batch[i].client, std::move(results[i]));
                    forLoop = true;
                    continue;
                }
                // A waiter's requests follow one another in the batch.
                waited.push_back(std::move(results[i]));
                // Three requests have the places 0, 1 and 2, and 2 + 1 == 3 releases the waiter;
                // the exchange leaves waited empty for the next one.
                if (batch[i].place + 1 == batch[i].count)
                    batch[i].waiter->set_value(std::exchange(waited, {}));
            }
        }
        if (forLoop)
            m_signal.Raise();
    }
}
