// Window timers: a table of each window's timers, driven by one clock.
//
// A timer fires every nElapseMs milliseconds until it is killed. Each event
// is delivered from the event loop, one at a time, so a timer never fires
// inside another handler except through a nested loop that the handler runs
// (a message box, a modal dialog). A callback may kill or set any timer, its
// own included, and may run nested loops; while its callback runs, the same
// timer is not delivered again.
#pragma once

#include "WinTypes.h"

#include <functional>

using TimerCallback = std::function<void(UINT nIDEvent)>;

class TimerService {
public:
    // Sets timer nIDEvent of owner, or restarts it with the new period and
    // callback when it is already running. Returns nIDEvent, or 0 when the
    // owner is null, the id is 0 or there is no callback. A period of 0 is
    // taken as 1 ms.
    static UINT SetTimer(const void* owner, UINT nIDEvent, UINT nElapseMs, TimerCallback onFire);

    // Stops timer nIDEvent of owner; FALSE when it was not running.
    static BOOL KillTimer(const void* owner, UINT nIDEvent);

    // Stops every timer of owner, for a window that is being destroyed.
    static void KillAllTimers(const void* owner);

    // Whether timer nIDEvent of owner is running (for tests and checks).
    static bool IsTimerSet(const void* owner, UINT nIDEvent);
};
