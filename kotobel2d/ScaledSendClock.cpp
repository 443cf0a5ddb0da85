/*
 * Counts milliseconds from construction, dividing real time by the scale in NowMs and multiplying
 * it back in SleepUntil: with scale 0.1, deadline 2000 falls 200 real ms after m_start.
 */
#include "ScaledSendClock.h"

std::int64_t ScaledSendClock::NowMs()
{
    auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start);
    return static_cast<std::int64_t>(elapsed.count() / m_scale);
}

void ScaledSendClock::SleepUntil(std::int64_t nDeadlineMs)
{
    auto deadline = m_start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double, std::milli>(static_cast<double>(nDeadlineMs) * m_scale));
    m_wait.WaitUntil(deadline);
}

void ScaledSendClock::Wake()
{
    m_wait.Wake();
}
