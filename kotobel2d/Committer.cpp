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
}

void Committer::Submit(std::uint64_t client, const PageRequest& request)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.emplace_back(client, request);
    }
    m_wake.notify_one();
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
        std::deque<std::pair<std::uint64_t, PageRequest>> batch;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_requests.empty(); });
            if (m_stop)
                return;
            batch.swap(m_requests);
        }
        std::vector<const PageRequest*> requests;
        for (const auto& [client, request] : batch)
            requests.push_back(&request);
        std::vector<IntakeResult> results = m_commit(requests);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (std::size_t i = 0; i < batch.size(); ++i)
                m_results.emplace_back(batch[i].first, std::move(results[i]));
        }
        m_signal.Raise();
    }
}
