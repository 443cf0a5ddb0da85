/*
 * Places each packet on the call's clock and hands it to CallDigits as an event's digit or as
 * linear samples. The first packet of whatever type sets the zero, so both paths share one scale
 * and their reports can be matched.
 */
#include "CallRtp.h"

#include <spandsp.h>

namespace {

char EventDigit(std::uint8_t event)
{
    static const char kDigits[] = "0123456789*#ABCD";
    return event < 16 ? kDigits[event] : 0;
}

} // namespace

void CallRtp::Take(std::uint8_t payloadType, std::uint32_t timestamp, const std::uint8_t* payload,
                   std::size_t length)
{
    if (!m_haveBase) {
        m_haveBase = true;
        m_base = timestamp;
    }
    // Timestamps before the first packet's (a packet overtaken on the
    // way) are passed over.
    const std::int64_t at = static_cast<std::int32_t>(timestamp - m_base);
    // The signed 32-bit difference holds across a timestamp wrap: base 0xFFFFFF00 and timestamp
    // 0x40 give 320.
    if (at < 0)
        return;
    if (m_eventType >= 0 && payloadType == m_eventType) {
        if (length < 4)
            return;
        // The packets of one event share its start timestamp, so the first to arrive gives the
        // digit.
        for (std::uint32_t seen : m_events) {
            if (seen == timestamp)
                return;
        }
        m_events.push_back(timestamp);
        if (m_events.size() > kRememberedEvents)
            m_events.pop_front();
        if (char digit = EventDigit(payload[0]))
            m_digits.OnEvent(digit, at);
        return;
    }
    if ((payloadType != kPcmu && payloadType != kPcma) || length == 0 || length > kMaxAudioBytes)
        return;
    // G.711 has one byte to a sample, so the length check above also keeps the loop inside this
    // array.
    std::int16_t samples[kMaxAudioBytes];
    for (std::size_t i = 0; i < length; ++i)
        samples[i] = payloadType == kPcmu ? ulaw_to_linear(payload[i]) : alaw_to_linear(payload[i]);
    m_digits.OnAudio(at, samples, length);
}
