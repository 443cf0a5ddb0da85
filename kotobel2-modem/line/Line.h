// The line that the modem dials on. The log line only logs (and writes the
// WAV file); the audio line plays the dial through the sound card; the SIP
// line places a call and sends the digits into it.
//
// The modem times a dial itself on a line that does not place calls, and
// tells the line each dial as it starts; a line that places calls takes the
// dial over and reports its events, which the modem answers like a Hayes
// modem (CONNECT never: there is no data carrier).
#pragma once

#include "DialPlan.h"

#include <string>
#include <vector>

struct LineEvent {
    enum Kind {
        Note,      // only logged
        Queued,    // the call waits for the account's registration
        Placed,    // the call has gone out
        Progress,  // the far end has responded (a provisional response)
        Answered,  // the far end took the call
        Dialled,   // the last digit after the answer has been sent
        Busy,      // the far end is busy (486, 600)
        Failed,    // the call could not be placed or was refused
        Refused,   // the line cannot dial now (the account cannot register)
        Ended,     // the far end ended the call
    };
    Kind kind;
    // The log's event name and its argument, such as "ANSWERED" "200";
    // an event without a name is not logged.
    std::string logName;
    std::string logArgument;
};

class Line {
public:
    virtual ~Line() = default;

    // Why the line cannot dial these parts, or empty when it can.
    virtual std::string CannotDial(const std::vector<DialPart>&) const { return {}; }

    // Lines that the modem times: the steps of a dial as it starts, and
    // the end of the sound when the dial ends early (an abort, a hang-up).
    virtual void Sound(const std::vector<DialStep>&) {}
    virtual void Silence() {}

    // Lines that place calls.
    virtual bool PlacesCalls() const { return false; }
    // Calls number, then takes the steps after the answer.
    virtual void Call(const std::string& /*number*/, const std::vector<DialStep>& /*afterAnswer*/) {}
    // Ends the call: BYE once answered, CANCEL before.
    virtual void HangUp() {}
    // A descriptor that becomes readable when events wait, or -1.
    virtual int EventFd() const { return -1; }
    virtual std::vector<LineEvent> TakeEvents() { return {}; }
};
