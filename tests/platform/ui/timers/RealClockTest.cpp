// The window timers on the real clock, as the running program uses them.
// Nothing here depends on how fast the machine is: each test waits, with a
// bound, until the events it expects have arrived.
#include "DialogDriver.h"
#include "TestApplication.h"
#include "timers/TimerService.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <vector>

namespace {

class RealClockTest : public ::testing::Test {
protected:
    // The application exists before anything else of the fixture.
    QApplication& m_app = TestApplication();

    void TearDown() override { TimerService::KillAllTimers(&m_window); }

    int m_window = 0;
};

TEST_F(RealClockTest, PeriodicTimerKeepsFiring)
{
    int calls = 0;
    TimerService::SetTimer(&m_window, 1, 2, [&](UINT) { ++calls; });
    EXPECT_TRUE(WaitUntil([&] { return calls >= 3; }));
}

TEST_F(RealClockTest, ShorterTimerSetLaterFiresFirst)
{
    std::vector<UINT> order;
    auto record = [&](UINT id) {
        order.push_back(id);
        TimerService::KillTimer(&m_window, id);
    };
    TimerService::SetTimer(&m_window, 1, 40, record);
    TimerService::SetTimer(&m_window, 2, 5, record);
    ASSERT_TRUE(WaitUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<UINT>{2, 1}));
}

} // namespace
