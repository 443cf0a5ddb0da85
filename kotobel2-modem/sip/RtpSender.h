// The thread that sends a call's RTP once the far end has answered: G.711
// audio every 20 ms and the telephone-event packets at their own times
// (RtpPlan), each when the monotonic clock reaches it, through libre's RTP
// socket. It reports each digit once the audio that starts its tone has
// gone, and the end of the plan. A send that fails (the network is gone)
// ends the sending at once and is reported as the call's failure, with the
// digit where it stopped; no later digit is reported. A stop in the middle
// of an event (the hang-up) first sends the event's three end packets.
//
// The sender asks for a low real-time priority where the system grants it
// (root, or a user with an rtprio limit), as sound servers do, so that a
// busy machine does not make the digits late; elsewhere it runs as it is.
#pragma once

#include "line/LineEventQueue.h"
#include "sip/RtpPlan.h"

#include <re.h>

#include <atomic>
#include <thread>

class RtpSender {
public:
    explicit RtpSender(LineEventQueue& events) : m_events(events) {}
    ~RtpSender() { Stop(); }
    RtpSender(const RtpSender&) = delete;
    RtpSender& operator=(const RtpSender&) = delete;

    // Sends plan to dst through rtp; events go as payload type eventPt, or
    // not at all when eventPt is -1 (the far end takes none).
    void Start(struct rtp_sock* rtp, const struct sa& dst, int eventPt, RtpPlan plan);
    // Stops the thread and waits for it; the socket may then be freed.
    void Stop();

private:
    void Run(struct rtp_sock* rtp, struct sa dst, int eventPt, RtpPlan plan);

    LineEventQueue& m_events;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
};
