// The window timers on the manual clock: due order, periods, restarts,
// kills from inside callbacks, delivery through the loop and timers that
// keep firing inside a nested loop.
#include "ManualClock.h"
#include "host/MessageLoop.h"
#include "TestApplication.h"
#include "timers/TimerService.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMetaObject>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// One timer event as a test sees it: which window, which id, at what time.
struct Fired {
    int window;
    UINT id;
    std::int64_t atMs;

    bool operator==(const Fired&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Fired& f)
{
    return out << "{window " << f.window << ", id " << f.id << ", at " << f.atMs << "}";
}

class TimerServiceTest : public ::testing::Test {
protected:
    // The application exists before anything else of the fixture.
    QApplication& m_app = TestApplication();


    void TearDown() override
    {
        for (const int& window : m_windows)
            TimerService::KillAllTimers(&window);
    }

    const void* Window(int n) const { return &m_windows.at(n); }

    // A callback that only records the event, with the time of the clock
    // in use.
    TimerCallback Recorder(int window)
    {
        return [this, window](UINT id) { m_fired.push_back({window, id, CurrentClock().NowMs()}); };
    }

    UINT Set(int window, UINT id, UINT ms) { return TimerService::SetTimer(Window(window), id, ms, Recorder(window)); }

    ManualClock m_clock;
    std::vector<Fired> m_fired;

private:
    // Stand-ins for windows: only their addresses are used as owners.
    std::vector<int> m_windows = std::vector<int>(3);
};

struct TimerSetting {
    int window;
    UINT id;
    UINT ms;
};

struct DueOrderCase {
    const char* name;
    std::vector<TimerSetting> timers; // set in this order at time 0
    std::int64_t advanceMs;
    std::vector<Fired> expected;
};

class TimerDueOrderTest : public TimerServiceTest, public ::testing::WithParamInterface<DueOrderCase> {};

TEST_P(TimerDueOrderTest, FiresInDueOrderAndRepeats)
{
    for (const TimerSetting& timer : GetParam().timers)
        ASSERT_EQ(Set(timer.window, timer.id, timer.ms), timer.id);
    m_clock.Advance(GetParam().advanceMs);
    EXPECT_EQ(m_fired, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TimerDueOrderTest,
    ::testing::Values(
        DueOrderCase{"nothing_before_due", {{0, 1, 100}}, 99, {}},
        DueOrderCase{"exactly_at_due", {{0, 1, 100}}, 100, {{0, 1, 100}}},
        DueOrderCase{"earliest_first", {{0, 1, 30}, {0, 2, 10}, {1, 3, 20}}, 30,
                     {{0, 2, 10}, {0, 2, 20}, {1, 3, 20}, {0, 1, 30}, {0, 2, 30}}},
        DueOrderCase{"equal_due_in_order_set", {{1, 7, 50}, {0, 2, 50}, {2, 1, 50}}, 50,
                     {{1, 7, 50}, {0, 2, 50}, {2, 1, 50}}},
        DueOrderCase{"periodic_until_killed", {{0, 1124, 100}}, 350,
                     {{0, 1124, 100}, {0, 1124, 200}, {0, 1124, 300}}},
        DueOrderCase{"two_periods_interleave", {{0, 1, 30}, {0, 2, 20}}, 60,
                     {{0, 2, 20}, {0, 1, 30}, {0, 2, 40}, {0, 1, 60}, {0, 2, 60}}},
        DueOrderCase{"same_id_of_two_windows", {{0, 5, 20}, {1, 5, 10}}, 20,
                     {{1, 5, 10}, {0, 5, 20}, {1, 5, 20}}},
        DueOrderCase{"zero_period_taken_as_one_ms", {{0, 1, 0}}, 3,
                     {{0, 1, 1}, {0, 1, 2}, {0, 1, 3}}}),
    [](const ::testing::TestParamInfo<DueOrderCase>& info) { return info.param.name; });

TEST_F(TimerServiceTest, RefusesANullOwnerAZeroIdOrNoCallback)
{
    EXPECT_EQ(TimerService::SetTimer(nullptr, 1, 10, Recorder(0)), 0u);
    EXPECT_EQ(TimerService::SetTimer(Window(0), 0, 10, Recorder(0)), 0u);
    EXPECT_EQ(TimerService::SetTimer(Window(0), 1, 10, TimerCallback()), 0u);
    m_clock.Advance(100);
    EXPECT_TRUE(m_fired.empty());
    EXPECT_FALSE(TimerService::IsTimerSet(Window(0), 1));
}

TEST_F(TimerServiceTest, SettingARunningIdRestartsItWithTheNewPeriodAndCallback)
{
    Set(0, 1, 100);
    m_clock.Advance(60);
    std::vector<std::int64_t> newCallback;
    ASSERT_EQ(TimerService::SetTimer(Window(0), 1, 50, [&](UINT) { newCallback.push_back(m_clock.NowMs()); }), 1u);
    m_clock.Advance(100);
    EXPECT_TRUE(m_fired.empty()) << "the old callback must be gone";
    EXPECT_EQ(newCallback, (std::vector<std::int64_t>{110, 160}));
}

TEST_F(TimerServiceTest, KillStopsOnlyThatTimerAndTellsWhetherItRan)
{
    Set(0, 1, 10);
    Set(0, 2, 10);
    EXPECT_EQ(TimerService::KillTimer(Window(0), 1), TRUE);
    EXPECT_EQ(TimerService::KillTimer(Window(0), 1), FALSE);
    EXPECT_EQ(TimerService::KillTimer(Window(1), 2), FALSE) << "another window's id";
    m_clock.Advance(20);
    EXPECT_EQ(m_fired, (std::vector<Fired>{{0, 2, 10}, {0, 2, 20}}));
}

TEST_F(TimerServiceTest, CallbackKillsItsOwnTimer)
{
    int calls = 0;
    BOOL killed = FALSE;
    TimerService::SetTimer(Window(0), 1134, 10, [&](UINT id) {
        ++calls;
        killed = TimerService::KillTimer(Window(0), id);
    });
    m_clock.Advance(100);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(killed, TRUE);
    EXPECT_FALSE(TimerService::IsTimerSet(Window(0), 1134));
}

TEST_F(TimerServiceTest, CallbackReplacesItselfAndStillUsesWhatItCaptured)
{
    // The running callback's function object must outlive its own
    // replacement; the captured string is read after the reset.
    std::string seen;
    std::string captured(64, 'x');
    TimerService::SetTimer(Window(0), 1, 10, [&, captured](UINT id) {
        TimerService::SetTimer(Window(0), id, 30, Recorder(0));
        seen = captured;
    });
    m_clock.Advance(70);
    EXPECT_EQ(seen, captured);
    EXPECT_EQ(m_fired, (std::vector<Fired>{{0, 1, 40}, {0, 1, 70}}));
}

TEST_F(TimerServiceTest, CallbackSetsAnotherTimer)
{
    TimerService::SetTimer(Window(0), 1, 10, [&](UINT id) {
        TimerService::KillTimer(Window(0), id);
        Set(1, 2, 5);
    });
    m_clock.Advance(25);
    EXPECT_EQ(m_fired, (std::vector<Fired>{{1, 2, 15}, {1, 2, 20}, {1, 2, 25}}));
}

TEST_F(TimerServiceTest, KillAllTimersStopsEveryTimerOfOneWindowOnly)
{
    Set(0, 1, 10);
    Set(0, 2, 15);
    Set(1, 1, 20);
    TimerService::KillAllTimers(Window(0));
    m_clock.Advance(40);
    EXPECT_EQ(m_fired, (std::vector<Fired>{{1, 1, 20}, {1, 1, 40}}));
}

TEST_F(TimerServiceTest, KillAllTimersFromInsideOneOfThem)
{
    // A window destroyed from its own timer handler: the sibling due at the
    // same time must not fire afterwards.
    TimerService::SetTimer(Window(0), 1, 10, [&](UINT id) {
        m_fired.push_back({0, id, m_clock.NowMs()});
        TimerService::KillAllTimers(Window(0));
    });
    Set(0, 2, 10);
    Set(1, 3, 10);
    m_clock.Advance(30);
    EXPECT_EQ(m_fired, (std::vector<Fired>{{0, 1, 10}, {1, 3, 10}, {1, 3, 20}, {1, 3, 30}}));
}

TEST_F(TimerServiceTest, EventsAreDeliveredThroughTheLoopOneAtATime)
{
    // Two timers due together: the second fires only after the first has
    // returned, and an event that the first posts is handled in between.
    std::vector<std::string> order;
    bool insideFirst = false;
    TimerService::SetTimer(Window(0), 1, 10, [&](UINT id) {
        TimerService::KillTimer(Window(0), id);
        insideFirst = true;
        order.push_back("first");
        QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { order.push_back("posted"); },
                                  Qt::QueuedConnection);
        insideFirst = false;
    });
    TimerService::SetTimer(Window(1), 2, 10, [&](UINT id) {
        TimerService::KillTimer(Window(1), id);
        EXPECT_FALSE(insideFirst);
        order.push_back("second");
    });
    m_clock.Advance(10);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "posted", "second"}));
}

TEST_F(TimerServiceTest, OtherTimersFireInsideANestedLoopButNotTheOneRunningIt)
{
    // Window 0's handler runs a nested loop, as a message box does; while
    // it waits, the test advances the clock from inside that loop.
    int nestedRuns = 0;
    TimerService::SetTimer(Window(0), 1, 10, [&](UINT id) {
        m_fired.push_back({0, id, m_clock.NowMs()});
        if (nestedRuns++ > 0)
            return;
        bool done = false;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [&] {
                m_clock.Advance(50);
                done = true;
            },
            Qt::QueuedConnection);
        RunNestedLoop(done);
    });
    Set(1, 2, 25);
    m_clock.Advance(10);
    EXPECT_EQ(m_fired, (std::vector<Fired>{{0, 1, 10}, {1, 2, 25}, {1, 2, 50}}))
        << "window 0's timer is overdue but must not fire inside its own handler";

    // Once the handler has returned, the overdue timer fires once, not once
    // for each period it missed, and keeps its period from then on.
    m_fired.clear();
    m_clock.Advance(15);
    EXPECT_EQ(m_fired, (std::vector<Fired>{{0, 1, 60}, {0, 1, 70}, {1, 2, 75}}));
}

struct WaitingHandlerCase {
    const char* name;
    // What window 1's handler does to window 0's timer while window 0's
    // handler waits in a nested loop.
    std::function<void(const void* waitingWindow, TimerCallback recorder)> act;
    std::vector<Fired> expectedAfterwards;
};

class TimerChangedWhileItsHandlerWaitsTest : public TimerServiceTest,
                                             public ::testing::WithParamInterface<WaitingHandlerCase> {};

TEST_P(TimerChangedWhileItsHandlerWaitsTest, TheChangeHoldsOnceTheHandlerReturns)
{
    // Window 0's handler waits once; any later event of its timer is
    // recorded, so that a timer that should be gone shows up.
    bool waited = false;
    TimerService::SetTimer(Window(0), 1, 10, [&](UINT id) {
        if (waited) {
            m_fired.push_back({0, id, m_clock.NowMs()});
            return;
        }
        waited = true;
        bool done = false;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [&] {
                m_clock.Advance(5);
                done = true;
            },
            Qt::QueuedConnection);
        RunNestedLoop(done);
    });
    TimerService::SetTimer(Window(1), 2, 15, [&](UINT id) {
        TimerService::KillTimer(Window(1), id);
        GetParam().act(Window(0), Recorder(0));
    });
    m_clock.Advance(10);
    m_clock.Advance(60);
    EXPECT_EQ(m_fired, GetParam().expectedAfterwards);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TimerChangedWhileItsHandlerWaitsTest,
    ::testing::Values(
        WaitingHandlerCase{"killed",
                           [](const void* window, TimerCallback) { TimerService::KillTimer(window, 1); },
                           {}},
        WaitingHandlerCase{"restarted_with_a_new_callback",
                           [](const void* window, TimerCallback recorder) {
                               TimerService::SetTimer(window, 1, 20, std::move(recorder));
                           },
                           {{0, 1, 35}, {0, 1, 55}, {0, 1, 75}}}),
    [](const ::testing::TestParamInfo<WaitingHandlerCase>& info) { return info.param.name; });

TEST_F(TimerServiceTest, ReplacingTheClockKeepsWhatIsLeftOfEachPeriod)
{
    Set(0, 1, 100);
    m_clock.Advance(40);
    {
        ManualClock later(5000);
        later.Advance(59);
        EXPECT_TRUE(m_fired.empty());
        later.Advance(1);
        EXPECT_EQ(m_fired, (std::vector<Fired>{{0, 1, 5060}}));
        m_fired.clear();
        later.Advance(30);
    }
    // Back on the first clock at 40, with 70 ms of the period left.
    m_clock.Advance(69);
    EXPECT_TRUE(m_fired.empty());
    m_clock.Advance(1);
    EXPECT_EQ(m_fired, (std::vector<Fired>{{0, 1, 110}}));
}

} // namespace
