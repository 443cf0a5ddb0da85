// The modem setup dialog "モデム情報のせってい" (template 110): the serial
// port, the line type and the modem initialisation command of the send
// window's settings record. "へんこう(&O)" (IDOK) stores the three values
// and writes the whole record to the settings file; "やめる(&X)" and Escape
// leave both untouched.
#pragma once

#include "CSettingsDlg.h"

class CModemSetupDlg : public CSettingsDlg {
public:
    explicit CModemSetupDlg(CWnd* pParent = nullptr);

    // Fills the port list, selects the stored port, checks the stored line
    // type, shows the command and puts the focus on "へんこう(&O)".
    BOOL OnInitDialog() override;

protected:
    // Copies the controls into the record, saves it and ends with IDOK.
    void OnOK() override;
};
