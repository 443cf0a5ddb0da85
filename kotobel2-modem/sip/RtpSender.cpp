/*
 * Plays an RtpPlan out in real time on a thread of its own, with audio and telephone-events
 * sharing one clock, one random timestamp base and one packet buffer. Each round of Run sleeps
 * until the earliest of the next audio packet, the next event packet and the plan's end, then
 * sends what is due and posts the digits that have started. After the plan it goes on with silence
 * until Stop or a failed send. Stop only sets a flag and joins, so the thread itself finishes an
 * open event.
 */
#include "sip/RtpSender.h"

#include <spandsp.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <pthread.h>
#include <sched.h>
#include <string>

namespace {

constexpr int kSenderPriority = 10;
constexpr std::uint8_t kPcmuPayloadType = 0;

using Clock = std::chrono::steady_clock;

// The telephone-event whose tone has started and whose three end packets
// have not all gone yet: the one that a hang-up cuts off.
struct OpenEvent {
    bool open = false;
    char digit = 0;
    std::size_t start = 0;
    bool markerSent = false;
    int endsSent = 0;
    std::uint16_t endDuration = 0;
};

} // namespace

void RtpSender::Start(struct rtp_sock* rtp, const struct sa& dst, int eventPt, RtpPlan plan)
{
    // A std::thread that is still joinable must not be assigned to, so an earlier run is ended
    // first; only then may m_stop be cleared, or that run would miss its stop.
    Stop();
    m_stop = false;
    m_thread = std::thread(&RtpSender::Run, this, rtp, dst, eventPt, std::move(plan));
}

void RtpSender::Stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

void RtpSender::Run(struct rtp_sock* rtp, struct sa dst, int eventPt, RtpPlan plan)
{
    struct sched_param priority {};
    priority.sched_priority = kSenderPriority;
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &priority);

    const Clock::time_point t0 = Clock::now();
    const std::uint32_t ts0 = rand_u32();
    // A sample lasts 125 microseconds at 8000 Hz, so sample 160 is due 20 ms after t0. Counting
    // from t0 each time keeps a late wake-up from delaying the packets after it.
    auto timeOf = [&](std::size_t sample) { return t0 + std::chrono::microseconds(sample * 125); };
    std::size_t audioAt = 0;
    std::size_t packet = 0;
    std::size_t start = 0;
    bool dialled = false;
    OpenEvent event;
    struct mbuf* mb = mbuf_alloc(RTP_HEADER_SIZE + kRtpPacketSamples);
    if (!mb)
        return;
    // Only the packets go: plan.starts stays, so the digits are still reported when the far end
    // takes no events.
    if (eventPt < 0)
        plan.packets.clear();

    auto sendEvent = [&](char digit, std::size_t eventStart, std::uint16_t duration, bool marker, bool end) {
        auto payload = TelephoneEventPayload(digit, duration, end);
        // The payload is written behind room for the RTP header, and pos then goes back to its
        // start because rtp_send puts the header in front of it.
        mb->pos = mb->end = RTP_HEADER_SIZE;
        mbuf_write_mem(mb, payload.data(), payload.size());
        mb->pos = RTP_HEADER_SIZE;
        int err = rtp_send(rtp, &dst, false, marker, static_cast<std::uint8_t>(eventPt),
                           ts0 + static_cast<std::uint32_t>(eventStart), mb);
        // A packet counts only once sent and only for the event now open; the third end packet
        // closes it, so a later stop has nothing to finish.
        if (!err && event.open && eventStart == event.start) {
            event.markerSent = event.markerSent || marker;
            if (end && ++event.endsSent == kEndPacketCopies)
                event.open = false;
            event.endDuration = duration;
        }
        return err;
    };
    // Where the sending stopped, for the log: the digit that was sounding,
    // the next one, or none.
    auto where = [&]() -> std::string {
        if (event.open)
            return std::string("at digit ") + event.digit;
        if (start < plan.starts.size())
            return std::string("before digit ") + plan.starts[start].digit;
        return "after the last digit";
    };

    int err = 0;
    while (!m_stop && !err) {
        std::size_t next = audioAt;
        if (packet < plan.packets.size())
            next = std::min(next, plan.packets[packet].sendAt);
        if (!dialled)
            next = std::min(next, plan.end);
        std::this_thread::sleep_until(timeOf(next));
        // Stop cannot interrupt the sleep, but audio is due every 160 samples, so the flag is seen
        // within about 20 ms.
        if (m_stop)
            break;
        while (!err && packet < plan.packets.size() && plan.packets[packet].sendAt <= next) {
            const EventPacket& p = plan.packets[packet++];
            err = sendEvent(p.digit, p.start, p.duration, p.marker, p.end);
        }
        // A tone of 400 samples from sample 0 has its first end packet due at 400; that round
        // sends no audio, as audioAt is then 480.
        if (!err && audioAt <= next) {
            mb->pos = mb->end = RTP_HEADER_SIZE;
            for (std::size_t i = 0; i < kRtpPacketSamples; ++i) {
                std::size_t at = audioAt + i;
                int sample = at < plan.audio.size() ? plan.audio[at] : 0;
                mbuf_write_u8(mb, linear_to_ulaw(sample));
            }
            mb->pos = RTP_HEADER_SIZE;
            err = rtp_send(rtp, &dst, false, audioAt == 0, kPcmuPayloadType,
                           ts0 + static_cast<std::uint32_t>(audioAt), mb);
            if (!err)
                audioAt += kRtpPacketSamples;
        }
        if (err)
            break;
        // A digit is logged once the audio that starts its tone has gone.
        while (start < plan.starts.size() && plan.starts[start].at < audioAt) {
            const EventStart& s = plan.starts[start++];
            if (eventPt >= 0)
                event = OpenEvent{true, s.digit, s.at, false, 0, 0};
            m_events.Post(LineEvent::Note, "DTMF", std::string(1, s.digit) + " " + std::to_string(s.ms) + "ms");
        }
        if (!dialled && plan.end <= next) {
            dialled = true;
            // The modem logs DIALLED itself.
            m_events.Post(LineEvent::Dialled, "");
        }
    }
    if (err) {
        // The call cannot go on: the modem ends it at once.
        m_events.Post(LineEvent::Failed, "FAILED", "sending stopped " + where() + ": " + std::strerror(err));
    } else if (event.open) {
        // The hang-up cut the event off: it gets its end packets all the
        // same, with the duration that it had, a packet time apart.
        std::size_t now = static_cast<std::size_t>(
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0).count() / 125);
        std::uint16_t duration = event.endsSent > 0
                                     ? event.endDuration
                                     : static_cast<std::uint16_t>(std::clamp<std::size_t>(now - event.start, 1, 0xFFFF));
        // sendEvent changes event as each end packet goes, so the loop works from a copy. With one
        // end packet already sent, copies 1 and 2 follow, the first of them without a wait.
        const OpenEvent cut = event;
        for (int copy = cut.endsSent; copy < kEndPacketCopies; ++copy) {
            if (copy > cut.endsSent)
                std::this_thread::sleep_for(std::chrono::microseconds(kRtpPacketSamples * 125));
            if (sendEvent(cut.digit, cut.start, duration, !cut.markerSent && copy == cut.endsSent, true))
                break;
        }
    }
    mem_deref(mb);
}
