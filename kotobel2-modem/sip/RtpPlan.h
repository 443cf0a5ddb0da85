// What the SIP line sends after the answer, sample by sample at 8000 Hz:
// the G.711 audio with the in-band tones, and the RFC 4733 telephone-event
// packets of the same digits. A tone step of S11 * 2 ms is an event of S11
// ms and as long a gap; a comma is silence.
//
// An event is reported once it has lasted a packet time: a packet every 20
// ms that gives the duration so far, and the end packet three times from
// the event's end on, 20 ms apart (RFC 4733, 2.5.1.4: at the interval of
// the updates). Each packet's time is where it is sent, counted in samples
// from the answer. The gap after a tone (at least 50 ms) holds all three.
#pragma once

#include "DialPlan.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr std::size_t kRtpPacketSamples = 160; // 20 ms
constexpr int kEndPacketCopies = 3;

struct EventPacket {
    std::size_t sendAt;
    char digit;
    std::size_t start; // the event's RTP timestamp, from the answer
    std::uint16_t duration;
    bool marker;
    bool end;
};

struct EventStart {
    std::size_t at;
    char digit;
    int ms;
};

struct RtpPlan {
    std::vector<std::int16_t> audio;   // the in-band audio; silence after it
    std::vector<EventPacket> packets;  // in the order they are sent
    std::vector<EventStart> starts;    // each event as it starts, for the log
    std::size_t end = 0;               // where the last step ends
};

RtpPlan PlanRtp(const std::vector<DialStep>& steps);

// The telephone-event code of a digit (0-9, *, #, A-D), or -1.
int TelephoneEventCode(char digit);

// The 4 bytes of a telephone-event payload: event, end bit and volume
// (-dBm0), duration in samples.
std::array<std::uint8_t, 4> TelephoneEventPayload(char digit, std::uint16_t duration, bool end);
