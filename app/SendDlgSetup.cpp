// The send window's buttons that open the other dialogs: the setup menu,
// the version box and the phone book. The dialogs come with the setup
// dialogs; until then the buttons do nothing.
#include "SendDlg.h"

void CSendDlg::OnSetup()
{
}

void CSendDlg::OnVersion()
{
}

void CSendDlg::OnPhoneBook()
{
}
