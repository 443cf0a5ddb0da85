/*
 * Reads the system's wall clock as whole milliseconds since the epoch.
 */
#include "QueueClock.h"

#include <chrono>

std::int64_t SystemQueueClock::NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}
