// The version box "KOTOBEL2について" (template 113): the program's file
// name, its version, the rights notice and the program's four icons.
#pragma once

#include "host/CDialog.h"

class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CWnd* pParent = nullptr);

    // Shows the version; the focus goes to "わかった(&O)".
    BOOL OnInitDialog() override;
};
