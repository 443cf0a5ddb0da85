#include "sip/RtpSender.h"

#include <spandsp.h>

#include <algorithm>
#include <chrono>
#include <pthread.h>
#include <sched.h>
#include <string>

namespace {

constexpr int kSenderPriority = 10;
constexpr std::uint8_t kPcmuPayloadType = 0;

} // namespace

void RtpSender::Start(struct rtp_sock* rtp, const struct sa& dst, int eventPt, RtpPlan plan)
{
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

    using Clock = std::chrono::steady_clock;
    const Clock::time_point t0 = Clock::now();
    const std::uint32_t ts0 = rand_u32();
    auto timeOf = [&](std::size_t sample) { return t0 + std::chrono::microseconds(sample * 125); };
    std::size_t audioAt = 0;
    std::size_t packet = 0;
    std::size_t start = 0;
    bool dialled = false;
    struct mbuf* mb = mbuf_alloc(RTP_HEADER_SIZE + kRtpPacketSamples);
    if (!mb)
        return;
    if (eventPt < 0)
        plan.packets.clear();

    while (!m_stop) {
        std::size_t next = audioAt;
        if (packet < plan.packets.size())
            next = std::min(next, plan.packets[packet].sendAt);
        if (!dialled)
            next = std::min(next, plan.end);
        std::this_thread::sleep_until(timeOf(next));
        if (m_stop)
            break;
        while (start < plan.starts.size() && plan.starts[start].at <= next) {
            const EventStart& event = plan.starts[start++];
            m_events.Post(LineEvent::Note, "DTMF", std::string(1, event.digit) + " " + std::to_string(event.ms) + "ms");
        }
        while (packet < plan.packets.size() && plan.packets[packet].sendAt <= next) {
            const EventPacket& p = plan.packets[packet++];
            auto payload = TelephoneEventPayload(p.digit, p.duration, p.end);
            mb->pos = mb->end = RTP_HEADER_SIZE;
            mbuf_write_mem(mb, payload.data(), payload.size());
            mb->pos = RTP_HEADER_SIZE;
            rtp_send(rtp, &dst, false, p.marker, static_cast<std::uint8_t>(eventPt),
                     ts0 + static_cast<std::uint32_t>(p.start), mb);
        }
        if (audioAt <= next) {
            mb->pos = mb->end = RTP_HEADER_SIZE;
            for (std::size_t i = 0; i < kRtpPacketSamples; ++i) {
                std::size_t at = audioAt + i;
                int sample = at < plan.audio.size() ? plan.audio[at] : 0;
                mbuf_write_u8(mb, linear_to_ulaw(sample));
            }
            mb->pos = RTP_HEADER_SIZE;
            rtp_send(rtp, &dst, false, audioAt == 0, kPcmuPayloadType, ts0 + static_cast<std::uint32_t>(audioAt), mb);
            audioAt += kRtpPacketSamples;
        }
        if (!dialled && plan.end <= next) {
            dialled = true;
            // The modem logs DIALLED itself.
            m_events.Post(LineEvent::Dialled, "");
        }
    }
    mem_deref(mb);
}
