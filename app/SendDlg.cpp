// The send window's wiring: construction, loading the settings, the
// recipient list, the rule that enables the send and code-only buttons,
// ending and recording the window's position.
#include "SendDlg.h"

#include "Carrier.h"
#include "MessageBox.h"
#include "Settings.h"
#include "Sjis.h"
#include "WindowLossWatch.h"
#include "app_texts.h"

#include <cstring>

namespace {

constexpr UINT kTemplate = 109;

// What the number and carrier lines show while no recipient is chosen.
constexpr char kBlankLine[] = "                                       ";
static_assert(sizeof kBlankLine - 1 == 39);

} // namespace

BEGIN_MESSAGE_MAP(CSendDlg, CDialog)
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_CBN_SELCHANGE(IDC_RECIPIENT, OnSelchangeRecipient)
    ON_EN_CHANGE(IDC_MESSAGE, OnChangeMessage)
    ON_BN_CLICKED(IDC_CODE_ONLY, BuildCode)
    ON_BN_CLICKED(IDC_SETUP, OnSetup)
    ON_BN_CLICKED(IDC_VERSION, OnVersion)
    ON_BN_CLICKED(IDC_PHONE_BOOK, OnPhoneBook)
    ON_WM_TIMER()
    ON_WM_MOVE()
END_MESSAGE_MAP()

CSendDlg::CSendDlg(LPCSTR lpszIniPath)
    : CDialog(kTemplate, nullptr), m_bSending(0), m_szIniPath{}
{
    // m_pSettings and m_idComm start as null and 0 in the dialer.
    if (lpszIniPath != nullptr)
        CopySjisPrefix(m_szIniPath, sizeof m_szIniPath, lpszIniPath);
    // When the initialisation fails the window is gone and the quit message
    // posted by the time Create returns; there is nothing more to do here.
    Create(kTemplate, nullptr);
    if (HasWindow())
        m_pLossWatch = std::make_unique<CWindowLossWatch>(GetWidget(), [this] { OnWindowLost(); });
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

    // Only the position changes. The host keeps it exactly while the
    // window can still be taken by its caption, and moves it onto the
    // screen otherwise; either way the file is not written: only the
    // user's moves are recorded.
    m_bPlacing = true;
    SetWindowPos(nullptr, m_pSettings->GetWindowX(), m_pSettings->GetWindowY(), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_bPlacing = false;
    DisableControl(IDOK);
    DisableControl(IDC_CODE_ONLY);
    FocusControl(IDC_MESSAGE);
    FillRecipientList();
    // Setting the selection sends no notification.
    SendDlgItemMessage(IDC_RECIPIENT, CB_SETCURSEL, static_cast<WPARAM>(m_pSettings->GetCurrentIndex()), 0);
    OnSelchangeRecipient();
    return TRUE;
}

void CSendDlg::FillRecipientList()
{
    SendDlgItemMessage(IDC_RECIPIENT, CB_RESETCONTENT);
    for (PHONEENTRY* lpEntry = m_pSettings->GetFirstEntry(); lpEntry != nullptr; lpEntry = lpEntry->lpNext)
        SendDlgItemMessage(IDC_RECIPIENT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpEntry->szName));
}

void CSendDlg::OnSelchangeRecipient()
{
    const LRESULT nIndex = SendDlgItemMessage(IDC_RECIPIENT, CB_GETCURSEL);
    if (nIndex == CB_ERR) {
        SetDlgItemText(IDC_NUMBER, kBlankLine);
        SetDlgItemText(IDC_CARRIER, kBlankLine);
        return;
    }
    m_pSettings->SetCurrentIndex(static_cast<std::int16_t>(nIndex));
    PHONEENTRY* lpEntry = m_pSettings->GetCurrentEntry();
    if (lpEntry == nullptr)
        return;
    SetDlgItemText(IDC_NUMBER, lpEntry->szNumber);
    SetDlgItemText(IDC_CARRIER, EntryCarrier(*lpEntry) == CARRIER_TOKYO ? app_texts::CARRIER_NAME_TOKYO
                                                                      : app_texts::CARRIER_NAME_DOCOMO);
}

void CSendDlg::OnChangeMessage()
{
    char szText[TEXT_SIZE] = {};
    GetDlgItemText(IDC_MESSAGE, szText, sizeof szText);
    const BOOL bReady = szText[0] != '\0' && m_pSettings->GetCurrentIndex() != -1;
    EnableControl(IDOK, bReady);
    EnableControl(IDC_CODE_ONLY, bReady);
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
    // The close command ends the program as the exit button does.
    OnCancel();
}

void CSendDlg::EndBySignal()
{
    RequestStop(m_nSendCount);
    // While a setup dialog is open the window is disabled, and the record
    // may hold what that dialog changed but was never confirmed.
    if (m_pSettings != nullptr && IsWindowEnabled())
        m_pSettings->Save();
    DestroyWindow();
}

void CSendDlg::OnWindowLost()
{
    if (!HasWindow())
        return;
    RequestStop(m_nSendCount);
    DestroyWindow();
}

void CSendDlg::HangUpAtExit()
{
    if (!IsCommOpen())
        return;
    SetMessageBoxService(nullptr);
    HangUpModem();
}

void CSendDlg::OnDestroy()
{
    // The window's own destruction is not a loss.
    m_pLossWatch.reset();
    // However the window goes, the line does not stay off-hook.
    RequestStop(m_nSendCount);
    CDialog::OnDestroy();
    PostQuitMessage(0);
}

void CSendDlg::OnMove(int x, int y)
{
    CDialog::OnMove(x, y);
    // Moves during creation, before the settings exist, and the placing at
    // the stored position are not recorded.
    if (m_pSettings != nullptr && !m_bPlacing)
        m_pSettings->SaveWindowPos(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}
