// The line of the Hayes modem on the settings file's serial port: the
// shared timed send (modem/SendRun.h), exactly the window's sequence, with
// the settings as loaded when the send begins; the recipient is the number
// the page was accepted for.
#pragma once

#include "Line.h"
#include "SendClock.h"

#include <memory>
#include <mutex>
#include <string>

class CSendRun;
class SettingsWatch;

class SerialLine final : public ILine {
public:
    // The clock paces the send (tests pass a fast one).
    SerialLine(SettingsWatch& settings, std::unique_ptr<ISendClock> clock)
        : m_settings(settings), m_clock(std::move(clock))
    {
    }

    PageOutcome Send(const PageJob& job) override;
    void Stop() override;
    void HangUp() override;

private:
    SettingsWatch& m_settings;
    std::unique_ptr<ISendClock> m_clock;
    std::mutex m_mutex;
    CSendRun* m_run = nullptr; // the send that runs, for Stop
    bool m_stop = false;
};
