#include "DialerPageSender.h"

#include "MessageCapture.h"
#include "ModemDialer.h"
#include "PagerEncoder.h"
#include "Settings.h"
#include "SettingsAccess.h"
#include "Sjis.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>

namespace {

constexpr long long kDialDelayMs = 2000;
constexpr long long kHangUpBaseMs = 30000;

// The reason of a failed step: what the core reported, or the step.
std::string Reason(const MessageCapture& capture, const char* step)
{
    std::string text = capture.Text();
    return text.empty() ? step : text;
}

} // namespace

bool DialerPageSender::Wait(long long ms)
{
    auto scaled = std::chrono::milliseconds(static_cast<long long>(static_cast<double>(ms) * m_timeScale));
    std::unique_lock<std::mutex> lock(m_mutex);
    return !m_stopped.wait_for(lock, scaled, [this] { return m_stop; });
}

void DialerPageSender::Stop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = true;
    m_stopped.notify_all();
}

SendOutcome DialerPageSender::Send(const PageJob& job)
{
    MessageCapture capture;
    auto settings = std::make_unique<CSettings>();
    CModemDialer dialer;
    dialer.m_pSettings = settings.get();
    char code[PAGER_CODE_SIZE] = {};
    {
        std::lock_guard<std::mutex> lock(SettingsFileLock());
        if (m_iniPath.size() >= sizeof settings->m_szIniPath)
            return {SendResult::Failed, "the settings file's path is too long"};
        std::memcpy(settings->m_szIniPath, m_iniPath.c_str(), m_iniPath.size() + 1);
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
    for (PHONEENTRY* e = settings->GetFirstEntry(); e && e != entry; e = e->lpNext)
        ++index;
    settings->SetCurrentIndex(index);

    char text[PAGER_CODE_SIZE] = {};
    CopySjisPrefix(text, sizeof text, job.message);
    CPagerEncoder encoder(settings.get());
    std::int16_t encoded = job.carrier == 1 ? encoder.EncodeTokyo(text, code) : encoder.EncodeDocomo(text, code);
    if (!encoded)
        return {SendResult::Rejected, Reason(capture, "the encoder refused the message")};

    std::int16_t initialised;
    {
        // The port's name is looked up in the settings file's [Ports].
        std::lock_guard<std::mutex> lock(SettingsFileLock());
        initialised = dialer.InitModem();
    }
    if (!initialised) {
        dialer.HangUpModem();
        return {SendResult::Failed, Reason(capture, "the modem could not be initialised")};
    }
    if (!Wait(kDialDelayMs)) {
        dialer.HangUpModem();
        return {SendResult::Stopped, "stopped before the dial"};
    }
    if (!dialer.DialPager(code)) {
        dialer.HangUpModem();
        return {SendResult::Failed, Reason(capture, "the dial command could not be sent")};
    }
    SENDINFO* info = settings->GetSendInfo();
    int wait = std::max<int>(0, job.carrier == 1 ? info->nTokyoWait : info->nDocomoWait);
    if (!Wait(kHangUpBaseMs + wait * 1000LL)) {
        dialer.HangUpModem();
        return {SendResult::Stopped, "stopped before the hang-up"};
    }
    if (!dialer.HangUpModem())
        return {SendResult::Sent, "dialled; the hang-up reported: " + capture.Text()};
    return {SendResult::Sent, ""};
}
