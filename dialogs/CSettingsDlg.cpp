/*
 * Commits the borrowed record after derived dialogs have updated it, then closes.
 */
#include "CSettingsDlg.h"

void CSettingsDlg::OnOK()
{
    m_pSettings->Save();
    CDialog::OnOK();
}
