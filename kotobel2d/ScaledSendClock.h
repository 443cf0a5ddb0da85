// A send clock whose time runs F⁻¹ times as fast as the steady clock, so that
// --time-scale F shortens the send's 2 s and (30 + wait) s in a test.
#pragma once

#include "SendClock.h"
#include "WakeableWait.h"

#include <chrono>

class ScaledSendClock final : public ISendClock {
public:
    explicit ScaledSendClock(double scale) : m_scale(scale) {}

    std::int64_t NowMs() override;
    void SleepUntil(std::int64_t nDeadlineMs) override;
    void Wake() override;

private:
    double m_scale;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    CWakeableWait m_wait;
};
