#include "timers/TimerService.h"

#include "timers/Clock.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

struct TimerKey {
    const void* owner;
    UINT id;

    bool operator==(const TimerKey&) const = default;
};

struct TimerEntry {
    TimerKey key;
    std::int64_t periodMs;
    std::int64_t dueMs;
    // Order of setting, so that timers due at the same time fire in the
    // order they were set.
    std::uint64_t order;
    // Shared so that a callback that kills or resets its own timer keeps
    // running on a live function object.
    std::shared_ptr<TimerCallback> onFire;
};

// The one table of all windows' timers. It is the clock's observer: each
// wake delivers at most one due timer and then asks for the next wake, so
// other events of the loop run between two timer events.
class TimerTable final : public IClockObserver {
public:
    static TimerTable& Instance()
    {
        static TimerTable table;
        return table;
    }

    UINT Set(TimerKey key, UINT elapseMs, TimerCallback onFire)
    {
        if (!key.owner || key.id == 0 || !onFire)
            return 0;
        std::int64_t period = std::max<std::int64_t>(1, elapseMs);
        TimerEntry entry{key, period, CurrentClock().NowMs() + period, m_nextOrder++,
                         std::make_shared<TimerCallback>(std::move(onFire))};
        if (TimerEntry* running = Find(key))
            *running = std::move(entry);
        else
            m_entries.push_back(std::move(entry));
        Rearm();
        return key.id;
    }

    BOOL Kill(TimerKey key)
    {
        auto it = std::find_if(m_entries.begin(), m_entries.end(),
                               [&](const TimerEntry& e) { return e.key == key; });
        if (it == m_entries.end())
            return FALSE;
        m_entries.erase(it);
        Rearm();
        return TRUE;
    }

    void KillAll(const void* owner)
    {
        std::erase_if(m_entries, [&](const TimerEntry& e) { return e.key.owner == owner; });
        Rearm();
    }

    bool IsSet(TimerKey key) { return Find(key) != nullptr; }

    void OnClockDue() override
    {
        std::int64_t now = CurrentClock().NowMs();
        TimerEntry* due = EarliestDeliverable();
        if (!due || due->dueMs > now) {
            Rearm();
            return;
        }
        TimerKey key = due->key;
        std::shared_ptr<TimerCallback> onFire = due->onFire;
        // The next period counts from this due time, so the timer keeps its
        // pace; after a long stall it fires once and counts from now.
        due->dueMs += due->periodMs;
        if (due->dueMs <= now)
            due->dueMs = now + due->periodMs;

        // Other timers stay live while the callback runs (it may open a
        // message box with its own loop); this one waits until it returns.
        m_delivering.push_back(key);
        Rearm();
        (*onFire)(key.id);
        m_delivering.erase(std::find(m_delivering.begin(), m_delivering.end(), key));
        Rearm();
    }

    void OnClockReplaced(IClock& oldClock, IClock& newClock) override
    {
        std::int64_t shift = newClock.NowMs() - oldClock.NowMs();
        for (TimerEntry& entry : m_entries)
            entry.dueMs += shift;
        Rearm();
    }

private:
    TimerTable() { SetClockObserver(this); }
    ~TimerTable() override { SetClockObserver(nullptr); }

    TimerEntry* Find(TimerKey key)
    {
        for (TimerEntry& entry : m_entries)
            if (entry.key == key)
                return &entry;
        return nullptr;
    }

    bool IsDelivering(TimerKey key) const
    {
        return std::find(m_delivering.begin(), m_delivering.end(), key) != m_delivering.end();
    }

    // The timer that is due first and whose callback is not running now.
    TimerEntry* EarliestDeliverable()
    {
        TimerEntry* best = nullptr;
        for (TimerEntry& entry : m_entries) {
            if (IsDelivering(entry.key))
                continue;
            if (!best || entry.dueMs < best->dueMs ||
                (entry.dueMs == best->dueMs && entry.order < best->order))
                best = &entry;
        }
        return best;
    }

    void Rearm()
    {
        if (TimerEntry* next = EarliestDeliverable())
            CurrentClock().RequestWake(next->dueMs);
        else
            CurrentClock().CancelWake();
    }

    std::vector<TimerEntry> m_entries;
    std::vector<TimerKey> m_delivering;
    std::uint64_t m_nextOrder = 0;
};

} // namespace

UINT TimerService::SetTimer(const void* owner, UINT nIDEvent, UINT nElapseMs, TimerCallback onFire)
{
    return TimerTable::Instance().Set({owner, nIDEvent}, nElapseMs, std::move(onFire));
}

BOOL TimerService::KillTimer(const void* owner, UINT nIDEvent)
{
    return TimerTable::Instance().Kill({owner, nIDEvent});
}

void TimerService::KillAllTimers(const void* owner)
{
    TimerTable::Instance().KillAll(owner);
}

bool TimerService::IsTimerSet(const void* owner, UINT nIDEvent)
{
    return TimerTable::Instance().IsSet({owner, nIDEvent});
}
