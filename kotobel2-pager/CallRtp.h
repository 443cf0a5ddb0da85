// What a call's RTP packets give: G.711 audio (PCMU, PCMA) and RFC 4733
// telephone-events, each placed on the call's sample clock (the RTP
// timestamps from the first packet) and handed to the call's digits. A
// packet of another payload type, one too short or too long, and the
// repeats of an event are passed over; nothing in a packet can stop the
// call.
#pragma once

#include "CallDigits.h"

#include <cstddef>
#include <cstdint>
#include <deque>

class CallRtp {
public:
    static constexpr std::uint8_t kPcmu = 0;
    static constexpr std::uint8_t kPcma = 8;
    // The longest audio payload taken: what fits in an Ethernet frame.
    static constexpr std::size_t kMaxAudioBytes = 1500;

    // eventType is the payload type of telephone-events that the call
    // agreed on, or -1 for none.
    CallRtp(CallDigits& digits, int eventType) : m_digits(digits), m_eventType(eventType) {}

    void Take(std::uint8_t payloadType, std::uint32_t timestamp, const std::uint8_t* payload, std::size_t length);

private:
    // Event start timestamps remembered to tell a new event from the
    // repeats of one already taken.
    static constexpr std::size_t kRememberedEvents = 16;

    CallDigits& m_digits;
    int m_eventType;
    bool m_haveBase = false;
    std::uint32_t m_base = 0;
    std::deque<std::uint32_t> m_events;
};
