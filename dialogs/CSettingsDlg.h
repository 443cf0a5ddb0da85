// What the modem setup, send setup and phone book dialogs share: each
// borrows the send window's settings record, handed over with SetSettings
// before DoModal, and its OK button writes the whole record to the settings
// file and ends the dialog.
#pragma once

#include "host/CDialog.h"
#include "Settings.h"

class CSettingsDlg : public CDialog {
public:
    // The send window's record; not owned. Set before DoModal.
    void SetSettings(CSettings* pSettings) { m_pSettings = pSettings; }

protected:
    CSettingsDlg(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}

    // Saves the whole record and ends with IDOK; Save reports its own
    // failures, and the dialog ends either way. A dialog that shows fields
    // of the record copies them into it first.
    void OnOK() override;

    CSettings* m_pSettings = nullptr;
};
