/*
 * Computes the next try from the failure count, giving up once the retries or the page's lifetime
 * run out.
 */
#include "RetrySchedule.h"

namespace {

constexpr std::int64_t kDelaysMs[] = {30'000, 120'000, 600'000};

} // namespace

std::optional<std::int64_t> RetrySchedule::NextTry(int tries, std::int64_t nowMs, std::int64_t createdMs) const
{
    if (tries < 1 || tries > retries)
        return std::nullopt;
    constexpr int kCount = static_cast<int>(sizeof kDelaysMs / sizeof kDelaysMs[0]);
    // tries 2 takes index 1, 120,000 ms; tries 5 is held at the last index, 600,000 ms.
    std::int64_t delay = kDelaysMs[tries <= kCount ? tries - 1 : kCount - 1];
    std::int64_t next = nowMs + static_cast<std::int64_t>(static_cast<double>(delay) * timeScale);
    if (expireMs > 0 && next > createdMs + expireMs)
        return std::nullopt;
    return next;
}
