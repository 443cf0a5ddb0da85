// The setup menu "せってい" (template 111): chooses which setup dialog comes
// next. It ends with 1008 for the modem setup, 1007 for the send setup and
// IDCANCEL (2) for "やめる(&X)" and Escape; it changes nothing itself.
#pragma once

#include "host/CDialog.h"

class CSetupMenuDlg : public CDialog {
public:
    // The results besides IDCANCEL: the ids of the buttons that give them.
    static constexpr int IDC_MODEM_SETUP = 1008;
    static constexpr int IDC_SEND_SETUP = 1007;

    explicit CSetupMenuDlg(CWnd* pParent = nullptr);

    // Puts the focus on "やめる(&X)".
    BOOL OnInitDialog() override;

protected:
    afx_msg void OnModemSetup();
    afx_msg void OnSendSetup();

    DECLARE_MESSAGE_MAP()
};
