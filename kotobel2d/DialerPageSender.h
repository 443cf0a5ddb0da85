// The page sender of the daemon: the send window's timed sequence on the
// settings file's port. It initialises the modem, dials the code 2 s
// later, and hangs up (30 + wait) s after the dial, the wait being that of
// the recipient's carrier. The settings are read afresh for every page.
#pragma once

#include "PageSender.h"

#include <condition_variable>
#include <mutex>
#include <string>

class DialerPageSender final : public IPageSender {
public:
    // timeScale multiplies the sequence's two periods (tests run them
    // fast).
    DialerPageSender(std::string iniPath, double timeScale) : m_iniPath(std::move(iniPath)), m_timeScale(timeScale) {}

    SendOutcome Send(const PageJob& job) override;
    void Stop() override;

private:
    // Waits ms (scaled); false when Stop came first.
    bool Wait(long long ms);

    std::string m_iniPath;
    double m_timeScale;
    std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_stop = false;
};
