// The send window's buttons that open the other dialogs: the setup menu
// (and through it the modem setup or the send setup), the version box and
// the phone book, after which the window loads its settings afresh.
//
// Each dialog is a local object without a parent, run modally: the host
// disables the send window while it runs.
#include "SendDlg.h"

#include "CAboutDlg.h"
#include "CModemSetupDlg.h"
#include "CPhoneBookDlg.h"
#include "CSendSetupDlg.h"
#include "CSetupMenuDlg.h"
#include "MessageBox.h"
#include "Settings.h"
#include "app_texts.h"

void CSendDlg::OnSetup()
{
    CSetupMenuDlg menu;
    const int nResult = menu.DoModal();
    if (nResult == IDCANCEL)
        return;
    if (nResult == CSetupMenuDlg::IDC_SEND_SETUP) {
        CSendSetupDlg setup;
        setup.SetSettings(m_pSettings);
        setup.DoModal();
    } else if (nResult == CSetupMenuDlg::IDC_MODEM_SETUP) {
        CModemSetupDlg setup;
        setup.SetSettings(m_pSettings);
        setup.DoModal();
    } else {
        // The menu could not be shown: the program ends without writing the
        // file.
        ShowSystemMessage(app_texts::MSG_DIALOG_FAILED);
        DestroyWindow();
    }
}

void CSendDlg::OnVersion()
{
    CAboutDlg about;
    about.DoModal();
}

void CSendDlg::OnPhoneBook()
{
    CPhoneBookDlg phoneBook;
    phoneBook.SetSettings(m_pSettings);
    phoneBook.DoModal();
    // Whichever way the dialog ended, the window goes on with what the file
    // holds: what the dialog saved is there, what it did not save is gone.
    delete m_pSettings;
    m_pSettings = nullptr;
    if (!LoadSettings())
        DestroyWindow();
}
