/*
 * Runs the send clock on steady_clock, with times and deadlines both in milliseconds from its
 * epoch, so NowMs() plus a delay is a deadline.
 */
#include "SendClock.h"

#include <chrono>

std::int64_t CSteadySendClock::NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void CSteadySendClock::SleepUntil(std::int64_t nDeadlineMs)
{
    using namespace std::chrono;
    m_wait.WaitUntil(steady_clock::time_point{milliseconds(nDeadlineMs)});
}

void CSteadySendClock::Wake()
{
    m_wait.Wake();
}
