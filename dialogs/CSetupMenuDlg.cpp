#include "CSetupMenuDlg.h"

namespace {

constexpr UINT IDD_SETUP_MENU = 111;

} // namespace

BEGIN_MESSAGE_MAP(CSetupMenuDlg, CDialog)
    ON_BN_CLICKED(IDC_MODEM_SETUP, OnModemSetup)
    ON_BN_CLICKED(IDC_SEND_SETUP, OnSendSetup)
END_MESSAGE_MAP()

CSetupMenuDlg::CSetupMenuDlg(CWnd* pParent)
    : CDialog(IDD_SETUP_MENU, pParent)
{
}

BOOL CSetupMenuDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The safe choice has the focus, so that Enter at once changes nothing.
    FocusControl(IDCANCEL);
    return FALSE;
}

void CSetupMenuDlg::OnModemSetup()
{
    EndDialog(IDC_MODEM_SETUP);
}

void CSetupMenuDlg::OnSendSetup()
{
    EndDialog(IDC_SEND_SETUP);
}
