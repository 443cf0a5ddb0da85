// The one clock that decides a queue's times: when a page was accepted,
// when it is due, when a try ended and when its next try is. Every time the
// queue stores comes from it, so that two connections of one gateway, or
// several gateways of one shared queue, agree on "now".
#pragma once

#include <cstdint>

class IQueueClock {
public:
    virtual ~IQueueClock() = default;
    // Milliseconds since the epoch.
    virtual std::int64_t NowMs() = 0;
};

// The system's wall clock, which a queue on one machine stores.
class SystemQueueClock final : public IQueueClock {
public:
    std::int64_t NowMs() override;
};
