// When a failed page is tried again.
#include "RetrySchedule.h"

#include <gtest/gtest.h>

namespace {

struct RetryRow {
    int retries;
    long long expireMs;
    int tries;
    long long nowMs;
    std::optional<long long> next;
};

const RetryRow kRows[] = {
    {3, 0, 1, 1000, 31'000},       // 30 s after the first failure
    {3, 0, 2, 1000, 121'000},      // 2 min after the second
    {3, 0, 3, 1000, 601'000},      // 10 min after the third
    {3, 0, 4, 1000, std::nullopt}, // then failed
    {5, 0, 5, 1000, 601'000},      // more retries keep 10 min
    {5, 0, 6, 1000, std::nullopt},
    {0, 0, 1, 1000, std::nullopt}, // no retries
    {3, 60'000, 1, 1000, 31'000},  // within the expiry
    {3, 60'000, 2, 1000, std::nullopt},
    {3, 0, 0, 1000, std::nullopt},
};

TEST(RetryScheduleTest, DelaysOf30sTwoAndTenMinutesThenFailed)
{
    for (const RetryRow& row : kRows) {
        RetrySchedule schedule;
        schedule.retries = row.retries;
        schedule.expireMs = row.expireMs;
        std::optional<std::int64_t> next = schedule.NextTry(row.tries, row.nowMs, 0);
        ASSERT_EQ(next.has_value(), row.next.has_value()) << "tries " << row.tries << " retries " << row.retries;
        if (next) {
            EXPECT_EQ(*next, *row.next) << "tries " << row.tries;
        }
    }
}

TEST(RetryScheduleTest, TheTimeScaleShortensEveryDelay)
{
    RetrySchedule schedule;
    schedule.timeScale = 0.01;
    EXPECT_EQ(schedule.NextTry(1, 0, 0), 300);
    EXPECT_EQ(schedule.NextTry(3, 0, 0), 6000);
}

} // namespace
