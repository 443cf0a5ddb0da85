/*
 * Passes login checks to a single worker thread and brings the answers back by client number.
 * Submit queues a request and wakes Run, which stores each answer and raises the signal for
 * TakeResults. One mutex guards both queues and the stop flag.
 */
#include "LoginVerifier.h"

#include "SecretWipe.h"

LoginVerifier::LoginVerifier(Check check) : m_check(std::move(check))
{
    m_thread = std::thread([this] { Run(); });
}

// A check already running is waited for, while queued requests are dropped unanswered. After the
// join no other thread touches the queue, so it is wiped without the lock.
LoginVerifier::~LoginVerifier()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    m_thread.join();
    for (Request& request : m_requests)
        WipeString(request.password);
}

void LoginVerifier::Submit(std::uint64_t client, const std::string& user, std::string& password)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Request& request = m_requests.emplace_back();
        request.client = client;
        request.user = user;
        // Copied into a buffer of its own (a move could leave the bytes of
        // a short string behind), then the caller's cleared.
        request.password.reserve(password.size());
        request.password.assign(password);
        WipeString(password);
    }
    m_wake.notify_one();
}

std::vector<std::pair<std::uint64_t, bool>> LoginVerifier::TakeResults()
{
    // Cleared before the answers are taken: one that arrives in between raises the signal again.
    // In the other order its signal could be lost and the answer left lying.
    m_signal.Clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::exchange(m_results, {});
}

void LoginVerifier::Run()
{
    for (;;) {
        std::uint64_t client = 0;
        std::string user;
        std::string password;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_requests.empty(); });
            if (m_stop)
                return;
            Request& request = m_requests.front();
            client = request.client;
            user = request.user;
            password.reserve(request.password.size());
            password.assign(request.password);
            WipeString(request.password);
            m_requests.pop_front();
        }
        // Runs without the lock, so Submit and TakeResults need not wait for a slow check.
        bool ok = m_check(user, password);
        WipeString(password);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_results.emplace_back(client, ok);
        }
        m_signal.Raise();
    }
}
