#include "CModemSetupDlg.h"

#include "ModemRules.h"
#include "Sjis.h"
#include "dialogs_texts.h"

namespace {

constexpr UINT IDD_MODEM_SETUP = 110;
constexpr int IDC_PORT = 1000;
constexpr int IDC_TONE = 1001;
constexpr int IDC_PULSE = 1002;
constexpr int IDC_INIT_COMMAND = 1003;

} // namespace

CModemSetupDlg::CModemSetupDlg(CWnd* pParent)
    : CSettingsDlg(IDD_MODEM_SETUP, pParent)
{
}

BOOL CModemSetupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const MODEMINFO* info = m_pSettings->GetModemInfo();

    for (const char* port : MODEM_PORT_NAMES)
        SendDlgItemMessage(IDC_PORT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(port));
    // The search starts after the first item and comes back to it last, so
    // a bare prefix such as "COM" picks the second port. Nothing is
    // selected when no port matches.
    const LRESULT found = SendDlgItemMessage(IDC_PORT, CB_FINDSTRING, 0, reinterpret_cast<LPARAM>(info->szPort));
    SendDlgItemMessage(IDC_PORT, CB_SETCURSEL, static_cast<WPARAM>(found));

    // Only the exact "TONE" dials by tone; anything else stands for pulse.
    if (DialsByTone(*info))
        CheckDlgButton(IDC_TONE, BST_CHECKED);
    else
        CheckDlgButton(IDC_PULSE, BST_CHECKED);

    SetDlgItemText(IDC_INIT_COMMAND, info->szInitCommand);
    FocusControl(IDOK);
    return FALSE;
}

void CModemSetupDlg::OnOK()
{
    MODEMINFO* info = m_pSettings->GetModemInfo();
    // The selected port's name, or the empty string when none is selected.
    GetDlgItemText(IDC_PORT, info->szPort, sizeof info->szPort);
    CopySjisPrefix(info->szLineType, sizeof info->szLineType,
                   IsDlgButtonChecked(IDC_TONE) == BST_CHECKED ? LINE_TYPE_TONE : LINE_TYPE_PULSE);
    GetDlgItemText(IDC_INIT_COMMAND, info->szInitCommand, sizeof info->szInitCommand);

    CSettingsDlg::OnOK();
}
