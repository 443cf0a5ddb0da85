// The send sequence of the send window: encoding the message, the send/stop
// toggle and the three timers that pace a send. Nothing is ever read from
// the modem: 2 s after the initialisation the pager is dialled, and
// (wait + 30) s later the line is hung up.
//
// Message boxes have no owner, so while one is shown the window's buttons
// and timers keep working, and OnOK or OnTimer can run inside a call that
// shows a box. The sequence stays sound because only OnOK changes
// m_bSending, a stop is requested only while it is 1 and tested only after
// the call that may have shown a box has returned, and every timer event
// kills its own timer first.
#include "SendDlg.h"

#include "Carrier.h"
#include "PagerEncoder.h"
#include "SendTiming.h"
#include "Settings.h"
#include "app_texts.h"

#include <cstring>

namespace {

constexpr UINT kInitWaitMs = 10000;

} // namespace

BOOL CSendDlg::BuildCode()
{
    PHONEENTRY* lpEntry = m_pSettings->GetCurrentEntry();
    if (lpEntry == nullptr)
        return FALSE;

    // The encoder works on a copy: the message field keeps the text as
    // typed.
    char szText[TEXT_SIZE] = {};
    GetDlgItemText(IDC_MESSAGE, szText, sizeof szText);
    const unsigned nBuild = ++m_nBuildCount;

    CPagerEncoder encoder(m_pSettings);
    char szCode[PAGER_CODE_SIZE] = {};
    const std::int16_t nResult = encoder.EncodeForCarrier(lpEntry->nCarrier, szText, szCode);

    // While the encoder's box was open, a later press may have begun a send
    // with a code of its own: the outcome of this encoding is then no longer
    // the one that counts, and the running send's code line stays.
    if (nBuild != m_nBuildCount && m_bSending == 1)
        return FALSE;
    // After a failure the line shows what the encoder had built so far.
    SetDlgItemText(IDC_CODE_LINE, szCode);
    if (nResult == 0) {
        FocusControl(IDC_MESSAGE);
        return FALSE;
    }
    return TRUE;
}

void CSendDlg::OnOK()
{
    if (m_bSending == 1) {
        StopSending();
        return;
    }
    if (!BuildCode())
        return;
    // The send dials the code of the message it began with, whatever the
    // code line shows later.
    GetDlgItemText(IDC_CODE_LINE, m_szSendCode, sizeof m_szSendCode);
    SetSendingMode(TRUE);
    m_bSending = 1;
    const unsigned nSend = ++m_nSendCount;

    // InitModem dispatches messages only while it shows a box; the guard
    // timer reports a box left open for more than 10 s.
    SetTimer(IDT_INITWAIT, kInitWaitMs);
    const std::int16_t nInit = InitModem();
    // While one of InitModem's boxes was open, this send may have been
    // stopped and the user may have started the next one: the outcome of
    // this initialisation is then no longer the running send's.
    if (nSend != m_nSendCount)
        return;
    KillTimer(IDT_INITWAIT);
    if (nInit == 1) {
        SetTimer(IDT_DIALDELAY, SEND_DIAL_DELAY_MS);
        return;
    }
    // A stop may already have run while one of InitModem's boxes was open;
    // RequestStop looks at m_bSending only now.
    RequestStop(nSend);
}

void CSendDlg::StopSending()
{
    SetSendingMode(FALSE);
    m_bSending = 0;
    // The timers of the stopped send go with it, so that none of them can
    // report on or cut off a later send.
    KillTimer(IDT_INITWAIT);
    KillTimer(IDT_DIALDELAY);
    KillTimer(IDT_HANGUP);
    HangUpModem();
}

void CSendDlg::RequestStop(unsigned nSend)
{
    if (m_bSending == 1 && nSend == m_nSendCount)
        SendMessage(WM_COMMAND, IDOK, 0);
}

void CSendDlg::OnTimer(UINT nIDEvent)
{
    switch (nIDEvent) {
    case IDT_INITWAIT: {
        KillTimer(IDT_INITWAIT);
        const unsigned nSend = m_nSendCount;
        ShowSystemMessage(app_texts::MSG_INIT_TIMEOUT);
        RequestStop(nSend);
        break;
    }
    case IDT_DIALDELAY:
        KillTimer(IDT_DIALDELAY);
        OnDialDelay();
        break;
    case IDT_HANGUP:
        KillTimer(IDT_HANGUP);
        RequestStop(m_nSendCount);
        break;
    default:
        break;
    }
}

void CSendDlg::OnDialDelay()
{
    if (m_bSending != 1)
        return;
    // The code of the message that the send began with, which the code line
    // still shows: no later encoding writes the line while a send runs.
    const unsigned nSend = m_nSendCount;
    if (!DialPager(m_szSendCode)) {
        RequestStop(nSend);
        return;
    }
    PHONEENTRY* lpEntry = m_pSettings->GetCurrentEntry();
    SENDINFO* lpSendInfo = m_pSettings->GetSendInfo();
    if (lpEntry == nullptr || lpSendInfo == nullptr) {
        RequestStop(nSend);
        return;
    }
    SetTimer(IDT_HANGUP, HangUpDelayMs(EntryWait(*lpSendInfo, *lpEntry)));
}

void CSendDlg::SetSendingMode(BOOL bSending)
{
    SetDlgItemText(IDOK, bSending ? app_texts::TEXT_STOP : app_texts::TEXT_SEND);
    // The controls that sending mode disables and idle mode enables again,
    // in this order. Button 1 is not among them: it stops the send.
    const int locked[] = {IDCANCEL, IDC_VERSION, IDC_SETUP, IDC_CODE_ONLY, IDC_RECIPIENT, IDC_MESSAGE, IDC_PHONE_BOOK};
    for (int nID : locked)
        EnableControl(nID, !bSending);
}
