// The SIP line: a dial places a call through the account, with libre's SIP
// stack (Debian's libre), in a thread of its own that runs libre's event
// loop. The modem asks for a call and a hang-up through libre's message
// queue; the line tells the modem its events through a queue of its own and
// an event descriptor that the modem's loop watches.
//
// The modem registers at start when the account names a registrar. Once
// the far end answers, the steps after the number go out as RTP: G.711
// audio (PCMU) with the in-band tones, and RFC 4733 telephone-events, from
// a sender thread that keeps the packets on time by the monotonic clock.
#pragma once

#include "line/Line.h"
#include "sip/SipAccount.h"

#include <memory>
#include <string>
#include <vector>

struct SipStack;

class SipLine : public Line {
public:
    // Takes the account; its password is wiped in account, and the line
    // keeps it masked (MaskedSecret).
    explicit SipLine(SipAccount& account);
    ~SipLine() override;
    SipLine(const SipLine&) = delete;
    SipLine& operator=(const SipLine&) = delete;

    // Starts the stack and the registration; false with the reason when
    // the stack cannot start (the registration's result is an event).
    bool Start(std::string& error);

    // Pulse digits after the number cannot be sent into a call, and a dial
    // without a comma has nothing to send after the number.
    std::string CannotDial(const std::vector<DialPart>& parts) const override;
    bool PlacesCalls() const override { return true; }
    void Call(const std::string& number, const std::vector<DialStep>& afterAnswer) override;
    void HangUp() override;
    int EventFd() const override;
    std::vector<LineEvent> TakeEvents() override;

private:
    std::unique_ptr<SipStack> m_stack;
};
