// The clock that drives the window timers.
//
// The timer table asks the clock for the time and to be woken when the
// earliest timer falls due. The running program uses the real clock (an
// elapsed-time counter and one precise Qt timer armed for the earliest due
// time); tests install a manual clock that only moves when they advance it.
#pragma once

#include <cstdint>

class IClock {
public:
    virtual ~IClock() = default;

    // Milliseconds since an arbitrary start; never goes backwards. The real
    // clock counts whole milliseconds of std::chrono::steady_clock.
    virtual std::int64_t NowMs() const = 0;

    // Asks for one call of NotifyClockDue from the event loop once NowMs()
    // has reached dueMs. A new request replaces the earlier one.
    virtual void RequestWake(std::int64_t dueMs) = 0;

    // Withdraws the pending wake request, if any.
    virtual void CancelWake() = 0;
};

// What a clock wakes. The timer table registers itself as the one observer.
class IClockObserver {
public:
    virtual ~IClockObserver() = default;
    // The requested wake time has been reached.
    virtual void OnClockDue() = 0;
    // Another clock has been installed; due times read on the old clock
    // must be moved to the new one.
    virtual void OnClockReplaced(IClock& oldClock, IClock& newClock) = 0;
};

// The clock in use: the real one unless a test installed another.
IClock& CurrentClock();

// Installs a clock and returns the previous one (nullptr when that was the
// real clock). nullptr puts the real clock back. The caller keeps ownership.
IClock* SetClock(IClock* pClock);

// Sets the observer that clocks wake (nullptr for none).
void SetClockObserver(IClockObserver* pObserver);

// Called by a clock implementation, from the event loop, when the wake time
// it was asked for has been reached.
void NotifyClockDue();
