#include "ManualClock.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <memory>

ManualClock::ManualClock(std::int64_t startMs)
    : m_previous(nullptr)
    , m_now(startMs)
{
    m_previous = SetClock(this);
}

ManualClock::~ManualClock()
{
    SetClock(m_previous);
}

void ManualClock::Advance(std::int64_t ms)
{
    std::int64_t target = m_now + std::max<std::int64_t>(0, ms);
    // A nested Advance (from a handler) may already have gone past the
    // target; the time never goes back.
    while (m_wakeAt && *m_wakeAt <= target) {
        m_now = std::max(m_now, *m_wakeAt);
        m_wakeAt.reset();
        DeliverWakeThroughLoop();
    }
    m_now = std::max(m_now, target);
    QCoreApplication::processEvents();
}

void ManualClock::DeliverWakeThroughLoop()
{
    // The wake is posted like any other event and the loop runs until it
    // has been handled, so events already pending are processed first, as
    // in the program. The flag is shared so that it stays valid whichever
    // loop ends up delivering the event.
    auto delivered = std::make_shared<bool>(false);
    bool posted = QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [delivered] {
            *delivered = true;
            NotifyClockDue();
        },
        Qt::QueuedConnection);
    if (!posted) {
        NotifyClockDue();
        return;
    }
    while (!*delivered)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}
