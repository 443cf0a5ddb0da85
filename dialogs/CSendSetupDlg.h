// The send setup dialog "送信情報のせってい" (template 112): each carrier's
// end code and wait. The waits sit in read-only fields and change only by
// the arrows of the scroll bar beside each, within 0 to 60. "せってい(&O)"
// (IDOK) stores the four values and writes the whole record to the settings
// file; "やめる(&X)" and Escape leave both untouched.
#pragma once

#include "CSettingsDlg.h"

class CSendSetupDlg : public CSettingsDlg {
public:
    explicit CSendSetupDlg(CWnd* pParent = nullptr);

    // Shows the end codes and waits and puts the focus on "せってい(&O)".
    BOOL OnInitDialog() override;

protected:
    // Copies the fields into the record, saves it and ends with IDOK.
    void OnOK() override;

    // The arrows of either spin: the upper one raises its wait by one, up
    // to 60, the lower one lowers it by one, down to 0; the shaft does
    // nothing.
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

    DECLARE_MESSAGE_MAP()
};
