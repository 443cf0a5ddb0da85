#include "SerialLine.h"

#include "MessageCapture.h"
#include "ModemDialer.h"
#include "PagerEncoder.h"
#include "SendRun.h"
#include "Settings.h"
#include "SettingsWatch.h"
#include "Sjis.h"

#include <cstring>
#include <memory>

namespace {

// Notes whether the dial went out: a page whose dial was written has
// reached the modem, whatever the hang-up reports.
class DialWatch final : public ISendListener {
public:
    explicit DialWatch(const std::function<void()>& notify) : m_notify(notify) {}
    void OnDialled(std::int64_t, const char*, std::size_t) override
    {
        dialled = true;
        if (m_notify)
            m_notify();
    }
    bool dialled = false;

private:
    const std::function<void()>& m_notify;
};

std::string Reason(const MessageCapture& capture, const char* fallback)
{
    std::string text = capture.Text();
    return text.empty() ? fallback : text;
}

} // namespace

void SerialLine::Stop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = true;
    if (m_run)
        m_run->RequestStop();
}

void SerialLine::HangUp()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_run)
        m_run->RequestStop();
}

PageOutcome SerialLine::Send(const PageJob& job)
{
    InstallMessageCapture();
    MessageCapture capture;
    std::string error;
    const std::shared_ptr<const LoadedSettings> loaded = m_settings.Current(error);
    if (!loaded)
        return {SendResult::Failed, error};
    CSettings* settings = &loaded->Record();
    // The recipient as queued: the page goes to the number it was accepted
    // for, even when the phone book changed since.
    PHONEENTRY entry{};
    CopySjisPrefix(entry.szName, sizeof entry.szName, job.name);
    CopySjisPrefix(entry.szNumber, sizeof entry.szNumber, job.number);
    entry.nCarrier = static_cast<std::int16_t>(job.carrier);

    // The code as the window builds it, with today's end codes.
    char text[PAGER_CODE_SIZE] = {};
    char code[PAGER_CODE_SIZE] = {};
    CopySjisPrefix(text, sizeof text, job.message);
    CPagerEncoder encoder(settings);
    encoder.SetQuiet(true);
    if (!encoder.EncodeForCarrier(job.carrier, text, code))
        return {SendResult::Rejected,
                encoder.LastMessage() ? MessageLine(encoder.LastMessage()) : "the encoder refused the message"};

    CModemDialer dialer;
    dialer.m_pSettings = settings;
    CSendRun run(dialer, *m_clock);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stop)
            return {SendResult::Stopped, "stopped before the send"};
        m_run = &run;
    }
    DialWatch watch(job.dialled);
    ::SendOutcome outcome = run.Run(entry, code, &watch);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_run = nullptr;
    }
    switch (outcome) {
    case ::SendOutcome::Sent: return {SendResult::Sent, ""};
    case ::SendOutcome::Stopped: return {SendResult::Stopped, watch.dialled ? "stopped after the dial" : "stopped"};
    case ::SendOutcome::WriteFailed:
        if (watch.dialled)
            return {SendResult::Sent, "dialled; the hang-up reported: " + capture.Text()};
        return {SendResult::Failed, Reason(capture, "a command could not be written to the modem")};
    case ::SendOutcome::BadModemSetup:
        return {SendResult::Failed, Reason(capture, "the modem setup is wrong")};
    case ::SendOutcome::PortUnavailable:
        return {SendResult::Failed, Reason(capture, "the port could not be opened")};
    }
    return {SendResult::Failed, Reason(capture, "the send failed")};
}
