#include "sip/RtpPlan.h"

#include "tones/DtmfTones.h"

#include <algorithm>

namespace {

// The level that the event asks the receiver to play, in -dBm0: that of the
// in-band tones.
constexpr std::uint8_t kEventVolume = -kToneLevelDbm0;

void AddEvent(RtpPlan& plan, char digit, std::size_t start, std::size_t length)
{
    // The duration field holds 16 bits; S11 is at most 255 ms, far less.
    auto duration = static_cast<std::uint16_t>(std::min<std::size_t>(length, 0xFFFF));
    bool first = true;
    for (std::size_t sent = kRtpPacketSamples; sent < length; sent += kRtpPacketSamples) {
        plan.packets.push_back({start + sent, digit, start, static_cast<std::uint16_t>(sent), first, false});
        first = false;
    }
    // The end packet goes three times, a packet time apart, as the RFC
    // asks: one lost packet then loses no end.
    for (int copy = 0; copy < kEndPacketCopies; ++copy)
        plan.packets.push_back({start + length + static_cast<std::size_t>(copy) * kRtpPacketSamples, digit, start,
                                duration, first && copy == 0, true});
}

} // namespace

RtpPlan PlanRtp(const std::vector<DialStep>& steps)
{
    RtpPlan plan;
    plan.audio = RenderSteps(steps);
    std::size_t at = 0;
    for (const DialStep& step : steps) {
        std::size_t length = SamplesOf(step.ms);
        if (step.kind == DialStep::Tone) {
            int onMs = step.ms / 2;
            plan.starts.push_back({at, step.digit, onMs});
            AddEvent(plan, step.digit, at, SamplesOf(onMs));
        }
        at += length;
    }
    plan.end = at;
    std::stable_sort(plan.packets.begin(), plan.packets.end(),
                     [](const EventPacket& a, const EventPacket& b) { return a.sendAt < b.sendAt; });
    return plan;
}

int TelephoneEventCode(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit == '*')
        return 10;
    if (digit == '#')
        return 11;
    if (digit >= 'A' && digit <= 'D')
        return 12 + (digit - 'A');
    return -1;
}

std::array<std::uint8_t, 4> TelephoneEventPayload(char digit, std::uint16_t duration, bool end)
{
    return {static_cast<std::uint8_t>(TelephoneEventCode(digit)),
            static_cast<std::uint8_t>((end ? 0x80 : 0x00) | (kEventVolume & 0x3F)),
            static_cast<std::uint8_t>(duration >> 8), static_cast<std::uint8_t>(duration & 0xFF)};
}
