#include "ModemDialer.h"

#include "Comm.h"
#include "DialCommand.h"
#include "MessageBox.h"
#include "ModemRules.h"
#include "OpenFailureText.h"
#include "Sjis.h"
#include "TextBuilder.h"
#include "modem_texts.h"

#include <cstddef>
#include <cstring>

namespace {

constexpr char kCarriageReturn = '\r';
constexpr UINT kQueueSize = 4096;

// The sizes of the buffers that the commands and two messages are built in.
constexpr std::size_t kCommandSize = 256;
constexpr std::size_t kInitMessageSize = 512;

constexpr const char kHangUpCommand[] = "ATH0Z";

void ShowInitCommandFailure(const char* szCommand, std::size_t length)
{
    char szText[kInitMessageSize];
    CTextBuilder text(szText, sizeof(szText));
    text.Append(modem_texts::MSG_COMM_ERROR_AFTER_INIT);
    text.Append(szCommand, length);
    ShowSystemMessage(szText);
}

} // namespace

std::int16_t CModemDialer::InitModem()
{
    // A port still held from an earlier initialisation is hung up and
    // closed first; otherwise it would stay open and locked for good, and
    // the open below would find it busy.
    HangUpModem();

    MODEMINFO* info = m_pSettings->GetModemInfo();
    if (!HasInitPrefix(*info)) {
        ShowSystemMessage(modem_texts::MSG_BAD_INIT_COMMAND);
        return 0;
    }
    if (!IsModemPort(*info)) {
        ShowSystemMessage(modem_texts::MSG_BAD_PORT);
        return 0;
    }

    char szPort[sizeof(info->szPort) + 1] = {};
    std::memcpy(szPort, info->szPort, strnlen(info->szPort, sizeof(info->szPort)));
    // The serial layer finds devices mapped in the [Ports] section of the
    // settings file.
    m_idComm = OpenComm(szPort, kQueueSize, kQueueSize, m_pSettings->GetIniPath());
    if (m_idComm < 0) {
        char szText[kOpenMessageSize];
        BuildOpenFailureText(m_idComm, szText, sizeof(szText));
        ShowSystemMessage(szText);
        return 0;
    }
    m_bCommOpen = TRUE;
    ++m_nPortChanges;

    if (GetCommError(m_idComm, nullptr) != 0) {
        ShowSystemMessage(modem_texts::MSG_COMM_ERROR_AFTER_OPEN);
        return 0;
    }
    SetCommEventMask(m_idComm, EV_RXCHAR);
    if (EscapeCommFunction(m_idComm, SETDTR) < 0) {
        ShowSystemMessage(modem_texts::MSG_DTR_FAILED);
        return 0;
    }
    if (GetCommError(m_idComm, nullptr) != 0) {
        ShowSystemMessage(modem_texts::MSG_COMM_ERROR_AFTER_DTR);
        return 0;
    }

    char szCommand[kCommandSize];
    CTextBuilder command(szCommand, sizeof(szCommand));
    command.AppendField(info->szInitCommand);
    command.AppendChar(kCarriageReturn);
    if (WriteComm(m_idComm, szCommand, static_cast<int>(command.Length())) < 0) {
        ShowSystemMessage(modem_texts::MSG_INIT_WRITE_FAILED);
        return 0;
    }
    if (GetCommError(m_idComm, nullptr) != 0) {
        ShowInitCommandFailure(szCommand, command.Length());
        return 0;
    }
    return 1;
}

PagerDial CModemDialer::Dial(const PHONEENTRY& entry, LPCSTR lpszCode)
{
    PagerDial dial;
    dial.nLength = BuildDialCommand(*m_pSettings->GetModemInfo(), *m_pSettings->GetSendInfo(), entry, lpszCode,
                                    dial.szCommand);

    // A command cut short would dial a wrong code, so one that does not fit
    // is never sent; nor is one to a port that this dialer has not opened.
    dial.bWritten = dial.nLength != 0 && m_bCommOpen
        && WriteComm(m_idComm, dial.szCommand, static_cast<int>(dial.nLength)) >= 0;
    if (!dial.bWritten) {
        ShowSystemMessage(modem_texts::MSG_DIAL_WRITE_FAILED);
        return dial;
    }
    if (GetCommError(m_idComm, nullptr) != 0) {
        ShowSystemMessage(modem_texts::MSG_COMM_ERROR_AFTER_DIAL);
        return dial;
    }
    dial.bDialled = true;
    return dial;
}

std::int16_t CModemDialer::DialPager(LPCSTR lpszCode)
{
    const PHONEENTRY* entry = m_pSettings->GetCurrentEntry();
    if (!entry)
        return 0;
    return Dial(*entry, lpszCode).bDialled ? 1 : 0;
}

std::int16_t CModemDialer::HangUpModem()
{
    // After a failed or no open, m_idComm holds an error code, zero or the
    // id of an earlier send's port; none of them is this send's to touch.
    if (!m_bCommOpen)
        return 1;

    // While a message box below is open the user can start a new send,
    // whose InitModem closes this port and may open it again under the same
    // id; from then on the port is no longer this call's to touch.
    const unsigned nPort = m_nPortChanges;
    const auto portTakenOver = [&] { return m_nPortChanges != nPort; };

    std::int16_t nResult = 1;
    if (WriteComm(m_idComm, kHangUpCommand, sizeof(kHangUpCommand) - 1) < 0) {
        ShowSystemMessage(modem_texts::MSG_HANGUP_WRITE_FAILED);
        nResult = 0;
        if (portTakenOver())
            return nResult;
    }
    if (WriteComm(m_idComm, &kCarriageReturn, 1) < 0) {
        ShowSystemMessage(modem_texts::MSG_HANGUP_CR_FAILED);
        nResult = 0;
        if (portTakenOver())
            return nResult;
    }
    EscapeCommFunction(m_idComm, CLRDTR);
    // The port is this send's no longer, whatever the close gives.
    m_bCommOpen = FALSE;
    ++m_nPortChanges;
    if (CloseComm(m_idComm) < 0) {
        ShowSystemMessage(modem_texts::MSG_CLOSE_FAILED);
        nResult = 0;
    }
    return nResult;
}
