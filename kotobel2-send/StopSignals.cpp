#include "StopSignals.h"

#include <csignal>
#include <pthread.h>

namespace {

// The stop signals that this program was not told to ignore: a signal
// ignored by whoever started it (nohup, a shell's background job) stays
// ignored, as with any other program.
sigset_t StopSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (int nSignal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action;
        if (sigaction(nSignal, nullptr, &action) == 0 && action.sa_handler != SIG_IGN)
            sigaddset(&set, nSignal);
    }
    return set;
}

} // namespace

StopSignals::StopSignals(CSendRun& run)
    : m_run(run)
{
    m_set = StopSet();
    pthread_sigmask(SIG_BLOCK, &m_set, nullptr);
    if (sigisemptyset(&m_set))
        return;
    pthread_t thread;
    // The thread lives as long as the program, blocked in sigwait.
    if (pthread_create(&thread, nullptr, &StopSignals::Wait, this) == 0)
        pthread_detach(thread);
}

void* StopSignals::Wait(void* self)
{
    auto* signals = static_cast<StopSignals*>(self);
    for (;;) {
        int nSignal = 0;
        if (sigwait(&signals->m_set, &nSignal) != 0)
            continue;
        // The first signal decides the exit code; later ones find the stop
        // already under way.
        int nNone = 0;
        signals->m_nSignal.compare_exchange_strong(nNone, nSignal);
        signals->m_run.RequestStop();
    }
    return nullptr;
}
