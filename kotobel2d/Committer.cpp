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
    // Whoever still waits is told that nothing was committed.
    for (Entry& entry : m_requests) {
        if (entry.waiter != nullptr)
            entry.waiter->set_value(IntakeResult::Refused(IntakeStatus::Unavailable, "the gateway is stopping"));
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

IntakeResult Committer::SubmitAndWait(const PageRequest& request)
{
    std::promise<IntakeResult> waiter;
    std::future<IntakeResult> result = waiter.get_future();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stop)
            return IntakeResult::Refused(IntakeStatus::Unavailable, "the gateway is stopping");
        m_requests.push_back(Entry{0, request, &waiter});
    }
    m_wake.notify_one();
    return result.get();
}

std::vector<std::pair<std::uint64_t, IntakeResult>> Committer::TakeResults()
{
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
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (std::size_t i = 0; i < batch.size(); ++i) {
                if (batch[i].waiter != nullptr) {
                    batch[i].waiter->set_value(std::move(results[i]));
                } else {
                    m_results.emplace_back(batch[i].client, std::move(results[i]));
                    forLoop = true;
                }
            }
        }
        if (forLoop)
            m_signal.Raise();
    }
}
