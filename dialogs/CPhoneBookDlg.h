// The phone book dialog "ばんごうかんり" (template 115): lists the entries of
// the send window's settings record, shows the current one in two edit
// fields and two radio buttons, and adds, deletes and replaces entries.
// Every change goes into the record at once; only "おしまい(&O)" (IDOK)
// writes the record to the settings file.
#pragma once

#include "CSettingsDlg.h"

class CPhoneBookDlg : public CSettingsDlg {
public:
    explicit CPhoneBookDlg(CWnd* pParent = nullptr);

    // Runs when the dialog opens and again after every add, delete and
    // replace: rebuilds the list, selects and shows the current entry and
    // puts the focus on "おしまい(&O)".
    BOOL OnInitDialog() override;

protected:
    // OK ("おしまい(&O)") is that of CSettingsDlg: it saves the record as it is.

    // Rebuilds the list from the phone book, one line an entry in list
    // order: the name padded with spaces to 32 bytes, then the number.
    void FillList();
    // Copies the two edit fields and the checked carrier into pEntry; the
    // carrier stays as it was when neither radio button is checked.
    void ReadControls(PHONEENTRY* pEntry);
    // Works out from the fields and the current entry which of Add, Delete
    // and Replace may be used, and sets them. Every change of the name, the
    // number or the carrier comes here.
    afx_msg void UpdateButtons();

    // Which of Add, Delete and Replace may be used; the others are disabled
    // ({} disables all three).
    struct Buttons {
        bool bAdd = false;
        bool bDelete = false;
        bool bReplace = false;
    };
    void EnableButtons(Buttons buttons);

    afx_msg void OnSelchangeList();
    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnReplace();

    DECLARE_MESSAGE_MAP()
};
