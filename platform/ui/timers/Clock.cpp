#include "timers/Clock.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <limits>

namespace {

// The real clock: the monotonic clock in whole milliseconds for the time,
// and one precise, single-shot Qt timer armed for the earliest due time.
class RealClock final : public IClock {
public:
    std::int64_t NowMs() const override
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }

    void RequestWake(std::int64_t dueMs) override
    {
        QTimer* timer = WakeTimer();
        if (!timer)
            return;
        std::int64_t wait = std::max<std::int64_t>(0, dueMs - NowMs());
        timer->start(static_cast<int>(std::min<std::int64_t>(wait, std::numeric_limits<int>::max())));
    }

    void CancelWake() override
    {
        if (m_timer)
            m_timer->stop();
    }

private:
    // The wake timer belongs to the application object, so it goes when the
    // application goes; a later application gets a new one.
    QTimer* WakeTimer()
    {
        if (!m_timer) {
            QCoreApplication* app = QCoreApplication::instance();
            if (!app)
                return nullptr;
            m_timer = new QTimer(app);
            m_timer->setSingleShot(true);
            m_timer->setTimerType(Qt::PreciseTimer);
            QObject::connect(m_timer, &QTimer::timeout, [] { NotifyClockDue(); });
        }
        return m_timer;
    }

    QPointer<QTimer> m_timer;
};

RealClock& TheRealClock()
{
    static RealClock clock;
    return clock;
}

IClock* g_clock = nullptr;
IClockObserver* g_observer = nullptr;

} // namespace

IClock& CurrentClock()
{
    return g_clock ? *g_clock : TheRealClock();
}

IClock* SetClock(IClock* pClock)
{
    IClock* previous = g_clock;
    IClock& oldClock = CurrentClock();
    g_clock = pClock;
    IClock& newClock = CurrentClock();
    if (&oldClock != &newClock) {
        oldClock.CancelWake();
        if (g_observer)
            g_observer->OnClockReplaced(oldClock, newClock);
    }
    return previous;
}

void SetClockObserver(IClockObserver* pObserver)
{
    g_observer = pObserver;
}

void NotifyClockDue()
{
    if (g_observer)
        g_observer->OnClockDue();
}
