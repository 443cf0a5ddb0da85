// When a failed send is tried again: 30 s after the first failure, 2 min
// after the second, 10 min after the third and every later one, for as
// many retries as --retries allows (3 unless told), and never later than
// --expire seconds after the page was accepted (0: no such limit).
#pragma once

#include <cstdint>
#include <optional>

struct RetrySchedule {
    static constexpr int kDefaultRetries = 3;
    int retries = kDefaultRetries;
    std::int64_t expireMs = 0;
    // The delays are multiplied by this (tests run them fast).
    double timeScale = 1.0;

    // The time of the next try after the failure of try number tries (1
    // for the first), or nothing when the page has failed for good.
    std::optional<std::int64_t> NextTry(int tries, std::int64_t nowMs, std::int64_t createdMs) const;
};
