// The timed send without a window, as the send window runs it: initialise
// the modem, 2 s later dial the code, (30 + wait) s after the dial hang up
// (SendTiming.h), through the same dialer, so the modem gets the same bytes
// at the same times. The command-line sender runs it on its main thread,
// the gateway in a worker; both stop it from elsewhere with RequestStop.
//
// Failures are shown through the message-box seam by the dialer, as in the
// window. While it waits for a busy port, the run holds back the messages
// of each attempt that will be tried again, and shows those of the last.
#pragma once

#include "ModemDialer.h"
#include "SendClock.h"
#include "WinTypes.h"

#include <atomic>
#include <cstdint>

enum class SendOutcome {
    Sent,            // dialled, and hung up at the end of the period
    Stopped,         // a stop request ended it; an opened line was hung up
    BadModemSetup,   // the initialisation command or the port name is wrong
    PortUnavailable, // the port could not be opened, or stayed busy
    WriteFailed,     // a command could not be written or the port failed
};

// What the run tells as it goes; every time is NowMs() of its clock.
class ISendListener {
public:
    virtual ~ISendListener() = default;
    // The port is held by another program; the next attempt is in a second.
    virtual void OnPortBusy(std::int64_t) {}
    virtual void OnInitialised(std::int64_t) {}
    // szCommand is the dial command as written, carriage return included.
    virtual void OnDialled(std::int64_t, const char* /*szCommand*/, std::size_t /*nLength*/) {}
    // While the line is held after the dial: once at the start, then at each
    // whole second before the hang-up, with the milliseconds left.
    virtual void OnCountdown(std::int64_t /*nRemainingMs*/) {}
    // The line was hung up (also after a stop); nDialledAtMs is the time of
    // the dial, or -1 when there was none.
    virtual void OnHungUp(std::int64_t, std::int64_t /*nDialledAtMs*/) {}
};

class CSendRun {
public:
    // The dialer's settings give the port, the modem's commands and the
    // carriers' waits. Neither is owned.
    CSendRun(CModemDialer& dialer, ISendClock& clock);

    // How long a port that another program holds is tried again, once a
    // second; 0 (the default) refuses a busy port at once.
    void SetPortWait(std::int64_t nMs) { m_nPortWaitMs = nMs; }

    // Runs one send of lpszCode to entry and returns when the line is hung
    // up, or when the send could not start. The port is closed afterwards
    // in every case.
    SendOutcome Run(const PHONEENTRY& entry, LPCSTR lpszCode, ISendListener* pListener = nullptr);

    // Ends a running send at once, with the hang-up, or keeps the next one
    // from starting. Safe from any thread, not from a signal handler.
    void RequestStop();
    bool StopRequested() const { return m_bStop.load(); }

private:
    SendOutcome Initialise(ISendListener& listener);
    // Waits until nDeadlineMs; false when a stop came first. With
    // bCountdown the listener hears each second.
    bool WaitUntil(std::int64_t nDeadlineMs, ISendListener* pCountdown);
    SendOutcome HangUp(SendOutcome outcome, ISendListener& listener, std::int64_t nDialledAtMs);

    CModemDialer& m_dialer;
    ISendClock& m_clock;
    std::int64_t m_nPortWaitMs = 0;
    std::atomic<bool> m_bStop{false};
};
