// SIGINT, SIGTERM and SIGHUP during a send: they stop the run, which hangs
// up (the hang-up command, DTR down, close) before the command exits with
// 128 and the signal's number. The signals are blocked and taken by a
// thread of their own with sigwait, so no code runs in a signal handler.
#pragma once

#include "SendRun.h"

#include <atomic>
#include <csignal>

class StopSignals {
public:
    // Must be made before any other thread starts, so that every thread
    // has the signals blocked.
    explicit StopSignals(CSendRun& run);
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The first signal taken, 0 when none came.
    int Signal() const { return m_nSignal.load(); }

private:
    static void* Wait(void* self);

    CSendRun& m_run;
    sigset_t m_set;
    std::atomic<int> m_nSignal{0};
};
