// Test support: waiting for something that another process or the kernel
// does, by trying until it is true, within a generous bound. It sleeps
// between tries; window tests wait with DialogDriver's WaitUntil, which
// runs the event loop instead.
#pragma once

#include <chrono>
#include <thread>

// Tries done() every 10 ms until it gives true or limit has passed; the
// last answer.
template <typename Predicate>
bool PollUntil(std::chrono::milliseconds limit, Predicate done)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
