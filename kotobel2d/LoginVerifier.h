// Checks LOGI passwords away from the event loop: a password hash takes
// about a tenth of a second to check, on purpose, and no client may hold
// up the others that long. One thread checks the requests in turn; the
// event loop polls Fd() and collects the answers with TakeResults. A
// password is cleared from memory once it is checked.
#pragma once

#include "EventSignal.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class LoginVerifier {
public:
    using Check = std::function<bool(const std::string& user, const std::string& password)>;

    explicit LoginVerifier(Check check);
    ~LoginVerifier();
    LoginVerifier(const LoginVerifier&) = delete;
    LoginVerifier& operator=(const LoginVerifier&) = delete;

    // Readable while answers wait to be taken.
    int Fd() const { return m_signal.Fd(); }
    // Takes the password over and clears the caller's copy.
    void Submit(std::uint64_t client, const std::string& user, std::string& password);
    // The answers so far: which client, and whether its login holds.
    std::vector<std::pair<std::uint64_t, bool>> TakeResults();

private:
    struct Request {
        std::uint64_t client = 0;
        std::string user;
        std::string password;
    };
    void Run();

    Check m_check;
    EventSignal m_signal;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Request> m_requests;
    std::vector<std::pair<std::uint64_t, bool>> m_results;
    bool m_stop = false;
    std::thread m_thread;
};
