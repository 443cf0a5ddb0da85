/*
 * Send loads the settings, adds the job's recipient as the current phone book entry, encodes the
 * message and runs the timed send, whose outcome it turns into a PageOutcome. m_run points to the
 * run on Send's stack; it is set and cleared under m_mutex, so that Stop and HangUp on another
 * thread reach only a run that still exists. Stop also leaves m_stop set, which keeps later sends
 * from starting, while HangUp ends just the one that runs.
 */
#include "DialerPageSender.h"

#include "MessageCapture.h"
#include "ModemDialer.h"
#include "PagerEncoder.h"
#include "SendRun.h"
#include "Settings.h"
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
    // A reference, so the function must outlive the watch; job.dialled does, as part of Send's
    // argument.
    const std::function<void()>& m_notify;
};

std::string Reason(const MessageCapture& capture, const char* fallback)
{
    std::string text = capture.Text();
    return text.empty() ? fallback : text;
}

} // namespace

void DialerPageSender::Stop()
{
    // Held through RequestStop, so that Send cannot clear m_run and destroy the run in between.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = true;
    if (m_run)
        m_run->RequestStop();
}

void DialerPageSender::HangUp()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_run)
        m_run->RequestStop();
}

PageOutcome DialerPageSender::Send(const PageJob& job)
{
    InstallMessageCapture();
    MessageCapture capture;
    auto settings = std::make_unique<CSettings>();
    // The array takes the path and its closing zero, hence >=: the longest path that fits is one
    // byte shorter than the array, and the copy below moves size() + 1 bytes.
    if (m_iniPath.size() >= sizeof settings->m_szIniPath)
        return {SendResult::Failed, "the settings file's path is too long"};
    std::memcpy(settings->m_szIniPath, m_iniPath.c_str(), m_iniPath.size() + 1);
    {
            if (!settings->Load())
            return {SendResult::Failed, Reason(capture, "the settings file cannot be read")};
    }
    // The recipient as queued: the page goes to the number it was accepted
    // for, even when the phone book changed since.
    PHONEENTRY* entry = settings->NewEntry();
    if (!entry)
        return {SendResult::Failed, Reason(capture, "out of memory")};
    CopySjisPrefix(entry->szName, sizeof entry->szName, job.name);
    CopySjisPrefix(entry->szNumber, sizeof entry->szNumber, job.number);
    entry->nCarrier = static_cast<std::int16_t>(job.carrier);
    std::int16_t index = 0;
    // Counts the entries ahead of the new one: behind three others it gets index 3.
    for (PHONEENTRY* e = settings->GetFirstEntry(); e && e != entry; e = e->lpNext)
        ++index;
    settings->SetCurrentIndex(index);

    // The code as the window builds it, with today's end codes.
    char text[PAGER_CODE_SIZE] = {};
    char code[PAGER_CODE_SIZE] = {};
    CopySjisPrefix(text, sizeof text, job.message);
    CPagerEncoder encoder(settings.get());
    std::int16_t encoded = job.carrier == CARRIER_TOKYO ? encoder.EncodeTokyo(text, code)
                                                        : encoder.EncodeDocomo(text, code);
    if (!encoded)
        return {SendResult::Rejected, Reason(capture, "the encoder refused the message")};

    CModemDialer dialer;
    dialer.m_pSettings = settings.get();
    CSendRun run(dialer, *m_clock);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Tested under the lock that also publishes m_run: a Stop that came earlier is seen here,
        // and one that comes later finds the run.
        if (m_stop)
            return {SendResult::Stopped, "stopped before the send"};
        m_run = &run;
    }
    DialWatch watch(job.dialled);
    ::SendOutcome outcome = run.Run(code, &watch);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_run = nullptr;
    }
    switch (outcome) {
    case ::SendOutcome::Sent: return {SendResult::Sent, ""};
    case ::SendOutcome::Stopped: return {SendResult::Stopped, watch.dialled ? "stopped after the dial" : "stopped"};
    case ::SendOutcome::WriteFailed:
        // Failed would let a page that was already dialled be tried, and so dialled, again.
        // Without a dial the same outcome is a plain failure.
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
