// The send window's wiring: construction, loading the settings, the
// recipient list, the rule that enables the send and code-only buttons, the
// code-only button, ending and recording the window's position.
#include "SendDlg.h"

#include "Settings.h"
#include "Sjis.h"
#include "app_texts.h"

#include <cstring>

namespace {

constexpr UINT kTemplate = 109;
constexpr int kRecipientList = 1000;
constexpr int kMessageField = 1003;
constexpr int kNumber = 1005;
constexpr int kCarrier = 1006;
constexpr int kCodeOnly = 3;

// What the number and carrier lines show while no recipient is chosen.
constexpr char kBlankLine[] = "                                       ";
static_assert(sizeof kBlankLine - 1 == 39);

} // namespace

BEGIN_MESSAGE_MAP(CSendDlg, CDialog)
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_CBN_SELCHANGE(1000, OnSelchangeRecipient)
    ON_EN_CHANGE(1003, OnChangeMessage)
    ON_BN_CLICKED(3, OnCodeOnly)
    ON_BN_CLICKED(1011, OnSetup)
    ON_BN_CLICKED(1012, OnVersion)
    ON_BN_CLICKED(1008, OnPhoneBook)
    ON_WM_TIMER()
    ON_WM_MOVE()
END_MESSAGE_MAP()

CSendDlg::CSendDlg(LPCSTR lpszIniPath)
    : CDialog(kTemplate, nullptr), m_bSending(0), m_szIniPath{}
{
    m_pSettings = nullptr;
    m_idComm = 0;
    if (lpszIniPath != nullptr)
        CopySjisPrefix(m_szIniPath, sizeof m_szIniPath, lpszIniPath);
    // When the initialisation fails the window is gone and the quit message
    // posted by the time Create returns; there is nothing more to do here.
    Create(kTemplate, nullptr);
}

CSendDlg::~CSendDlg()
{
    delete m_pSettings;
    m_pSettings = nullptr;
}

BOOL CSendDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!LoadSettings())
        DestroyWindow();
    // The focus stays where LoadSettings put it.
    return FALSE;
}

BOOL CSendDlg::LoadSettings()
{
    m_pSettings = new CSettings;
    if (m_szIniPath[0] != '\0')
        std::memcpy(m_pSettings->m_szIniPath, m_szIniPath, sizeof m_szIniPath);

    // While the file is read the window takes no input: a close request
    // during a load's message box would otherwise save a half-read record
    // over the file.
    const BOOL bWasDisabled = EnableWindow(FALSE);
    const BOOL bLoaded = m_pSettings->Load();
    EnableWindow(!bWasDisabled);
    if (!bLoaded)
        return FALSE;

    // Only the position changes; a real move is reported to OnMove, which
    // writes it back to the file.
    SetWindowPos(nullptr, m_pSettings->GetWindowX(), m_pSettings->GetWindowY(), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    DisableControl(IDOK);
    DisableControl(kCodeOnly);
    FocusControl(kMessageField);
    FillRecipientList();
    // Setting the selection sends no notification.
    SendDlgItemMessage(kRecipientList, CB_SETCURSEL, static_cast<WPARAM>(m_pSettings->GetCurrentIndex()), 0);
    OnSelchangeRecipient();
    return TRUE;
}

void CSendDlg::FillRecipientList()
{
    SendDlgItemMessage(kRecipientList, CB_RESETCONTENT);
    for (PHONEENTRY* lpEntry = m_pSettings->GetFirstEntry(); lpEntry != nullptr; lpEntry = lpEntry->lpNext)
        SendDlgItemMessage(kRecipientList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpEntry->szName));
}

void CSendDlg::OnSelchangeRecipient()
{
    const LRESULT nIndex = SendDlgItemMessage(kRecipientList, CB_GETCURSEL);
    if (nIndex == CB_ERR) {
        SetDlgItemText(kNumber, kBlankLine);
        SetDlgItemText(kCarrier, kBlankLine);
        return;
    }
    m_pSettings->SetCurrentIndex(static_cast<std::int16_t>(nIndex));
    PHONEENTRY* lpEntry = m_pSettings->GetCurrentEntry();
    if (lpEntry == nullptr)
        return;
    SetDlgItemText(kNumber, lpEntry->szNumber);
    SetDlgItemText(kCarrier, lpEntry->nCarrier == CARRIER_TOKYO ? app_texts::CARRIER_NAME_TOKYO
                                                                 : app_texts::CARRIER_NAME_DOCOMO);
}

void CSendDlg::OnChangeMessage()
{
    char szText[128] = {};
    GetDlgItemText(kMessageField, szText, sizeof szText);
    if (szText[0] != '\0' && m_pSettings->GetCurrentIndex() != -1) {
        EnableControl(IDOK);
        EnableControl(kCodeOnly);
    } else {
        DisableControl(IDOK);
        DisableControl(kCodeOnly);
    }
}

void CSendDlg::OnCodeOnly()
{
    BuildCode();
}

void CSendDlg::OnCancel()
{
    // A send still running is stopped first, so that the modem is hung up
    // and the port closed before the program ends.
    RequestStop(m_nSendCount);
    if (m_pSettings != nullptr)
        m_pSettings->Save();
    DestroyWindow();
}

void CSendDlg::OnClose()
{
    RequestStop(m_nSendCount);
    if (m_pSettings != nullptr)
        m_pSettings->Save();
    DestroyWindow();
}

void CSendDlg::OnDestroy()
{
    CDialog::OnDestroy();
    PostQuitMessage(0);
}

void CSendDlg::OnMove(int x, int y)
{
    CDialog::OnMove(x, y);
    // Moves during creation, before the settings exist, are not recorded.
    if (m_pSettings != nullptr)
        m_pSettings->SaveWindowPos(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}
