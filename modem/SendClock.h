// The clock that paces a send outside the window: the command-line sender
// and the gateway wait on it, and tests put one in its place that moves
// only when the send waits.
#pragma once

#include "WakeableWait.h"

#include <cstdint>

class ISendClock {
public:
    virtual ~ISendClock() = default;
    // Milliseconds on a clock that never goes back.
    virtual std::int64_t NowMs() = 0;
    // Waits until NowMs() reaches nDeadlineMs, or returns earlier after a
    // Wake; the caller looks at the time again.
    virtual void SleepUntil(std::int64_t nDeadlineMs) = 0;
    // Makes the wait in SleepUntil, or the next one if none runs, return at
    // once. Safe from any thread, not from a signal handler.
    virtual void Wake() = 0;
};

// The system's monotonic clock.
class CSteadySendClock final : public ISendClock {
public:
    std::int64_t NowMs() override;
    void SleepUntil(std::int64_t nDeadlineMs) override;
    void Wake() override;

private:
    CWakeableWait m_wait;
};
