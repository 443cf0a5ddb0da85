// The page sender of the daemon: the shared timed send (modem/SendRun.h),
// exactly the window's sequence, on the settings file's port. The settings
// are read afresh for every page; the recipient is the number the page was
// accepted for.
#pragma once

#include "PageSender.h"
#include "SendClock.h"

#include <memory>
#include <mutex>
#include <string>

class CSendRun;

class DialerPageSender final : public IPageSender {
public:
    // The clock paces the send (tests pass a fast one).
    DialerPageSender(std::string iniPath, std::unique_ptr<ISendClock> clock)
        : m_iniPath(std::move(iniPath)), m_clock(std::move(clock))
    {
    }

    PageOutcome Send(const PageJob& job) override;
    void Stop() override;
    void HangUp() override;

private:
    std::string m_iniPath;
    std::unique_ptr<ISendClock> m_clock;
    std::mutex m_mutex;
    CSendRun* m_run = nullptr; // the send that runs, for Stop
    bool m_stop = false;
};
