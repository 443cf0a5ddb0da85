// What the worker hands a page to: one send of one page, start to hang-up.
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

class IPageSender {
public:
    virtual ~IPageSender() = default;
    // Runs the whole send; blocks until it is over.
    virtual PageOutcome Send(const PageJob& job) = 0;
    // Asks a running Send to hang up and give SendResult::Stopped soon;
    // callable from any thread.
    virtual void Stop() = 0;
    // Hangs up the Send that runs now (SendResult::Stopped), as Stop does,
    // but leaves later sends to run; callable from any thread.
    virtual void HangUp() = 0;
};
