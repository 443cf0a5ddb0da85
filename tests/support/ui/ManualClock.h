// Test support: a clock that moves only when the test advances it.
//
// While it exists it replaces the real clock of the window timers; the
// destructor puts the previous clock back. Advance(ms) moves the time step
// by step to each due timer in turn (timers due at the same time in the
// order they were set) and delivers each one from the event loop,
// processing pending events between two deliveries, so that the handlers
// run as they do in the program. A handler may itself advance the clock,
// for example from inside the loop of a message box it opened.
#pragma once

#include "timers/Clock.h"

#include <cstdint>
#include <optional>

class ManualClock final : public IClock {
public:
    explicit ManualClock(std::int64_t startMs = 0);
    ~ManualClock() override;
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    std::int64_t NowMs() const override { return m_now; }
    void RequestWake(std::int64_t dueMs) override { m_wakeAt = dueMs; }
    void CancelWake() override { m_wakeAt.reset(); }

    // Moves the time forward by ms, firing every timer that falls due on
    // the way, then processes pending events once more.
    void Advance(std::int64_t ms);

private:
    void DeliverWakeThroughLoop();

    IClock* m_previous;
    std::int64_t m_now;
    std::optional<std::int64_t> m_wakeAt;
};
