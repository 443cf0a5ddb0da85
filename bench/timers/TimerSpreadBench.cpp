// Runs window timers of several periods at once on the real clock and
// prints how late each event came: the time it was delivered minus the time
// it was due, in milliseconds, as minimum, median, 99th percentile and
// maximum per period.
//
// The real clock counts whole milliseconds of std::chrono::steady_clock, so
// a due time of d ms is the instant the steady clock reaches d ms exactly,
// and the lateness is measured against it to the nanosecond.
//
// Usage: bench_timers [seconds]   (default 15)
#include "timers/Clock.h"
#include "timers/TimerService.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double SteadyNowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

struct PeriodRun {
    UINT periodMs = 0;
    // Due time of event number 0 of the current run of events; a stall of a
    // whole period makes the table count the period afresh from the late
    // event, and the run starts again from there.
    std::int64_t anchorDueMs = 0;
    std::int64_t sinceAnchor = 0;
    std::int64_t stalls = 0;
    std::vector<double> latenessMs;
};

// Sets the timer and notes the due time of its first event. The table reads
// the clock itself, so the reading is repeated until it is the same before
// and after the call.
void Start(PeriodRun& run, UINT id)
{
    for (;;) {
        std::int64_t before = CurrentClock().NowMs();
        TimerService::SetTimer(&run, id, run.periodMs, [&run](UINT) {
            double now = SteadyNowMs();
            double due = static_cast<double>(run.anchorDueMs + run.sinceAnchor * run.periodMs);
            run.latenessMs.push_back(now - due);
            ++run.sinceAnchor;
            if (now - due >= run.periodMs) {
                ++run.stalls;
                run.anchorDueMs = CurrentClock().NowMs() + run.periodMs;
                run.sinceAnchor = 0;
            }
        });
        if (CurrentClock().NowMs() == before) {
            run.anchorDueMs = before + run.periodMs;
            return;
        }
    }
}

double Percentile(const std::vector<double>& sorted, double p)
{
    std::size_t index = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)];
}

void Print(PeriodRun& run)
{
    std::vector<double>& v = run.latenessMs;
    if (v.empty()) {
        std::printf("%6u ms  no events\n", run.periodMs);
        return;
    }
    std::sort(v.begin(), v.end());
    std::printf("%6u ms %8zu %9.3f %9.3f %9.3f %9.3f %7lld\n", run.periodMs, v.size(), v.front(),
                Percentile(v, 0.5), Percentile(v, 0.99), v.back(), static_cast<long long>(run.stalls));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

    std::vector<PeriodRun> runs(3);
    runs[0].periodMs = 10;
    runs[1].periodMs = 50;
    runs[2].periodMs = 100;
    UINT id = 1;
    for (PeriodRun& run : runs)
        Start(run, id++);
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();
    for (PeriodRun& run : runs)
        TimerService::KillAllTimers(&run);

    std::printf("Window timers on the real clock, %d s, all periods at once.\n", seconds);
    std::printf("Lateness = delivery time - due time, in ms.\n");
    std::printf("Stalls: events a whole period late, after which the period counts afresh.\n");
    std::printf("%9s %8s %9s %9s %9s %9s %7s\n", "period", "events", "min", "median", "p99", "max", "stalls");
    for (PeriodRun& run : runs)
        Print(run);
    return 0;
}
