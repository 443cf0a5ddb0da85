// A line: what the worker hands a page to, for one send of that page from
// start to hang-up, and what it gets back. Today the gateway has one line,
// the modem on the settings file's port (SerialLine.h); more lines (further
// ports, the software modem's SIP accounts) are more implementations of
// this one interface, which neither intake nor the queue sees.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct PageJob {
    std::int64_t id = 0;
    std::string name;    // Shift-JIS
    std::string number;  // Shift-JIS
    int carrier = 0;
    std::string message; // Shift-JIS
    // Called on the sending thread the moment the dial command was written
    // to the modem in full; may be empty.
    std::function<void()> dialled;
};

enum class SendResult {
    Sent,      // dialled and hung up
    Failed,    // this try failed (port busy, modem error, stalled port): try again later
    Rejected,  // the page can never be sent as it is (the encoder refuses it)
    Stopped,   // the daemon is stopping; the line was hung up (dialled or not: the dial observer says)
};

struct PageOutcome {
    SendResult result = SendResult::Failed;
    std::string reason; // UTF-8, one line
};

class ILine {
public:
    virtual ~ILine() = default;
    // Runs the whole send; blocks until it is over.
    virtual PageOutcome Send(const PageJob& job) = 0;
    // Asks a running Send to hang up and give SendResult::Stopped soon;
    // callable from any thread.
    virtual void Stop() = 0;
    // Hangs up the Send that runs now (SendResult::Stopped), as Stop does,
    // but leaves later sends to run; callable from any thread.
    virtual void HangUp() = 0;
};
