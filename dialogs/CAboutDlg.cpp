#include "CAboutDlg.h"

#include "dialogs_texts.h"

namespace {

constexpr UINT IDD_ABOUT = 113;
constexpr int IDC_VERSION = 1010;

} // namespace

CAboutDlg::CAboutDlg(CWnd* pParent)
    : CDialog(IDD_ABOUT, pParent)
{
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_VERSION, dialogs_texts::VERSION_TEXT);
    // The focus goes to the first tab stop, "わかった(&O)".
    return TRUE;
}
