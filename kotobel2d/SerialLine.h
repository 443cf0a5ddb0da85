// The line of a Hayes modem on a serial port: the shared timed send
// (modem/SendRun.h), exactly the window's sequence, with the settings as
// loaded when the send begins; the recipient is the number the page was
// accepted for. The first line's modem is the settings file's; a further
// line gives its own port and initialisation command (LineSettings.h).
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
    // A further line: port and init (Shift-JIS) in place of [モデム情報]'s;
    // an empty init keeps the first line's.
    SerialLine(SettingsWatch& settings, std::unique_ptr<ISendClock> clock, std::string port, std::string init)
        : m_settings(settings), m_clock(std::move(clock)), m_port(std::move(port)), m_init(std::move(init))
    {
    }

    PageOutcome Send(const PageJob& job) override;
    void Stop() override;
    void HangUp() override;

private:
    SettingsWatch& m_settings;
    std::unique_ptr<ISendClock> m_clock;
    const std::string m_port;
    const std::string m_init;
    std::mutex m_mutex;
    CSendRun* m_run = nullptr; // the send that runs, for Stop
    bool m_stop = false;
};
