/*
 * Requests and answers pass between the event loop and one checking thread through two lists under
 * m_mutex. The condition variable wakes the thread for a request, and the eventfd wakes the loop
 * for an answer.
 */
#include "LoginVerifier.h"

#include <sys/eventfd.h>
#include <unistd.h>

LoginVerifier::LoginVerifier(Check check) : m_check(std::move(check))
{
    m_fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // Started last, since Run uses the other members at once.
    m_thread = std::thread([this] { Run(); });
}

LoginVerifier::~LoginVerifier()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    // Waits for a check in progress; requests still queued get no answer. The descriptor is closed
    // only afterwards, because Run writes to it.
    m_thread.join();
    close(m_fd);
}

void LoginVerifier::Submit(std::uint64_t client, std::string user, std::string password)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back({client, std::move(user), std::move(password)});
    }
    m_wake.notify_one();
}

std::vector<std::pair<std::uint64_t, bool>> LoginVerifier::TakeResults()
{
    std::uint64_t count = 0;
    // The counter is reset before the answers are taken. The other way round, an answer arriving
    // in between would lose its signal and lie unnoticed.
    ssize_t ignored = read(m_fd, &count, sizeof count);
    (void)ignored;
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::exchange(m_results, {});
}

void LoginVerifier::Run()
{
    for (;;) {
        Request request;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_requests.empty(); });
            if (m_stop)
                return;
            request = std::move(m_requests.front());
            m_requests.pop_front();
        }
        // Runs without the lock, so that Submit and TakeResults need not wait for the slow hash.
        bool ok = m_check(request.user, request.password);
        // The password is not kept once it is checked.
        std::fill(request.password.begin(), request.password.end(), '\0');
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_results.emplace_back(request.client, ok);
        }
        std::uint64_t one = 1;
        ssize_t ignored = write(m_fd, &one, sizeof one);
        (void)ignored;
    }
}
