#include "CSendSetupDlg.h"

#include <cstdint>

namespace {

constexpr UINT IDD_SEND_SETUP = 112;
constexpr int IDC_DOCOMO_END_CODE = 1003;
constexpr int IDC_DOCOMO_WAIT = 1004;
constexpr int IDC_TOKYO_END_CODE = 1005;
constexpr int IDC_TOKYO_WAIT = 1006;
constexpr int IDC_DOCOMO_SPIN = 1008;

constexpr std::int16_t kMaxWait = 60;
constexpr std::int16_t kMinWait = 0;

} // namespace

BEGIN_MESSAGE_MAP(CSendSetupDlg, CSettingsDlg)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CSendSetupDlg::CSendSetupDlg(CWnd* pParent)
    : CSettingsDlg(IDD_SEND_SETUP, pParent)
{
}

BOOL CSendSetupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const SENDINFO* info = m_pSettings->GetSendInfo();
    SetDlgItemText(IDC_DOCOMO_END_CODE, info->szDocomoEndCode);
    SetDlgItemInt(IDC_DOCOMO_WAIT, static_cast<UINT>(info->nDocomoWait), FALSE);
    SetDlgItemText(IDC_TOKYO_END_CODE, info->szTokyoEndCode);
    SetDlgItemInt(IDC_TOKYO_WAIT, static_cast<UINT>(info->nTokyoWait), FALSE);
    FocusControl(IDOK);
    return FALSE;
}

void CSendSetupDlg::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    const int field = (pScrollBar && pScrollBar->GetDlgCtrlID() == IDC_DOCOMO_SPIN) ? IDC_DOCOMO_WAIT : IDC_TOKYO_WAIT;
    // The field shows the wait as an unsigned number; the step and the
    // limits work on it as the record's 16-bit signed value. A wait above
    // the limit, as a file may give it, comes back to the limit at the
    // first step up.
    const auto wait = static_cast<std::int16_t>(GetDlgItemInt(field, nullptr, FALSE));
    const int code = static_cast<int>(nSBCode);
    if (code == SB_LINEUP) {
        const auto raised = static_cast<std::int16_t>(wait + 1);
        SetDlgItemInt(field, static_cast<UINT>(raised > kMaxWait ? kMaxWait : raised), FALSE);
    } else if (code == SB_LINEDOWN) {
        const auto lowered = static_cast<std::int16_t>(wait - 1);
        SetDlgItemInt(field, static_cast<UINT>(lowered < kMinWait ? kMinWait : lowered), FALSE);
    }
    CDialog::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CSendSetupDlg::OnOK()
{
    SENDINFO* info = m_pSettings->GetSendInfo();
    GetDlgItemText(IDC_DOCOMO_END_CODE, info->szDocomoEndCode, sizeof info->szDocomoEndCode);
    info->nDocomoWait = static_cast<std::int16_t>(GetDlgItemInt(IDC_DOCOMO_WAIT, nullptr, FALSE));
    GetDlgItemText(IDC_TOKYO_END_CODE, info->szTokyoEndCode, sizeof info->szTokyoEndCode);
    info->nTokyoWait = static_cast<std::int16_t>(GetDlgItemInt(IDC_TOKYO_WAIT, nullptr, FALSE));

    CSettingsDlg::OnOK();
}
