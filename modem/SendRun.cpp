/*
 * Takes one page through the modem: initialise, pause, dial, wait, hang up. Run goes through these
 * steps in order and tells the listener of each as it is reached. Each way out of Run passes
 * through HangUp, so a port left open by a failed or stopped step is closed there. A stop request
 * only sets a flag and wakes the clock; the loops and HangUp look at that flag.
 */
#include "SendRun.h"

#include "Carrier.h"
#include "Comm.h"
#include "MessageBox.h"
#include "ModemRules.h"
#include "SendTiming.h"

#include <string>
#include <vector>

namespace {

constexpr std::int64_t kPortRetryMs = 1000;

// Holds back the messages of one attempt at the port, to show them later
// through the service that was installed before, or to drop them.
class HeldMessages final : public ScopedMessageBoxService {
public:
    int Show(HWND, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) override
    {
        // Answering at once keeps InitModem from blocking on a message that a later try may make
        // pointless.
        m_held.push_back({lpszText ? lpszText : "", lpszCaption ? lpszCaption : "", nType});
        return IDOK;
    }

    void ShowHeld()
    {
        // With this object still installed, the calls below would come back to Show and grow
        // m_held during the loop over it.
        SetMessageBoxService(Previous());
        for (const Held& held : m_held)
            MessageBox(nullptr, held.text.c_str(), held.caption.c_str(), held.nType);
        m_held.clear();
        SetMessageBoxService(this);
    }

private:
    struct Held {
        std::string text;
        std::string caption;
        UINT nType;
    };
    std::vector<Held> m_held;
};

} // namespace

CSendRun::CSendRun(CModemDialer& dialer, ISendClock& clock)
    : m_dialer(dialer)
    , m_clock(clock)
{
}

void CSendRun::RequestStop()
{
    // The flag is set before the wake, so a wait that returns early finds it.
    m_bStop.store(true);
    m_clock.Wake();
}

bool CSendRun::WaitUntil(std::int64_t nDeadlineMs, ISendListener* pCountdown)
{
    for (;;) {
        if (m_bStop.load())
            return false;
        const std::int64_t nNow = m_clock.NowMs();
        if (nNow >= nDeadlineMs)
            return true;
        std::int64_t nNext = nDeadlineMs;
        if (pCountdown) {
            // With 3500 ms left the next wake is at 3000 left; at exactly 3000 the minus 1 gives
            // 2000, not a wake time already reached.
            const std::int64_t nRemaining = nDeadlineMs - nNow;
            pCountdown->OnCountdown(nRemaining);
            // The next whole second before the deadline.
            nNext = nDeadlineMs - (nRemaining - 1) / 1000 * 1000;
        }
        m_clock.SleepUntil(nNext);
    }
}

SendOutcome CSendRun::Initialise(ISendListener& listener)
{
    const std::int64_t nGiveUp = m_clock.NowMs() + m_nPortWaitMs;
    for (;;) {
        if (m_bStop.load())
            return SendOutcome::Stopped;
        // Read before the try, so one try still starts at or after the limit; with no port wait
        // the first try is the last.
        const bool bLastTry = m_clock.NowMs() >= nGiveUp;
        HeldMessages held;
        if (m_dialer.InitModem() == 1)
            return SendOutcome::Sent;
        const MODEMINFO& info = *m_dialer.m_pSettings->GetModemInfo();
        const bool bOpened = m_dialer.IsCommOpen();
        // InitModem leaves m_idComm untouched when the prefix or port check fails, so an old error
        // code counts only if both pass.
        const bool bBusy = !bOpened && HasInitPrefix(info) && IsModemPort(info) && m_dialer.m_idComm == IE_OPEN;
        if (bBusy && !bLastTry) {
            listener.OnPortBusy(m_clock.NowMs());
            const std::int64_t nNow = m_clock.NowMs();
            WaitUntil(nNow + kPortRetryMs < nGiveUp ? nNow + kPortRetryMs : nGiveUp, nullptr);
            continue;
        }
        held.ShowHeld();
        if (bOpened)
            return SendOutcome::WriteFailed;
        if (!HasInitPrefix(info) || !IsModemPort(info))
            return SendOutcome::BadModemSetup;
        return SendOutcome::PortUnavailable;
    }
}

SendOutcome CSendRun::HangUp(SendOutcome outcome, ISendListener& listener, std::int64_t nDialledAtMs)
{
    // Read first, because HangUpModem clears the open state.
    const bool bWasOpen = m_dialer.IsCommOpen();
    const bool bHungUp = m_dialer.HangUpModem() == 1;
    if (bWasOpen)
        listener.OnHungUp(m_clock.NowMs(), nDialledAtMs);
    if (m_bStop.load())
        return SendOutcome::Stopped;
    // A failed hang-up spoils only a success; an earlier failure keeps its own outcome.
    if (outcome == SendOutcome::Sent && !bHungUp)
        return SendOutcome::WriteFailed;
    return outcome;
}

SendOutcome CSendRun::Run(const PHONEENTRY& entry, LPCSTR lpszCode, ISendListener* pListener)
{
    ISendListener silent;
    ISendListener& listener = pListener ? *pListener : silent;

    const SendOutcome init = Initialise(listener);
    if (init != SendOutcome::Sent)
        return HangUp(init, listener, -1);
    listener.OnInitialised(m_clock.NowMs());

    // As the window's timers do, each period starts when the step before
    // it has returned.
    if (!WaitUntil(m_clock.NowMs() + SEND_DIAL_DELAY_MS, nullptr))
        return HangUp(SendOutcome::Stopped, listener, -1);

    const PagerDial dial = m_dialer.Dial(entry, lpszCode);
    if (!dial.bDialled)
        return HangUp(SendOutcome::WriteFailed, listener, -1);
    const std::int64_t nDialledAt = m_clock.NowMs();
    listener.OnDialled(nDialledAt, dial.szCommand, dial.nLength);

    const SENDINFO& sendInfo = *m_dialer.m_pSettings->GetSendInfo();
    // The result can be ignored: HangUp turns the outcome into Stopped if a stop ended the wait.
    WaitUntil(nDialledAt + HangUpDelayMs(EntryWait(sendInfo, entry)), &listener);
    return HangUp(SendOutcome::Sent, listener, nDialledAt);
}
