#include "CPhoneBookDlg.h"

#include "Sjis.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr UINT IDD_PHONE_BOOK = 115;
constexpr int IDC_LIST = 1016;
constexpr int IDC_NAME = 1003;
constexpr int IDC_NUMBER = 1004;
constexpr int IDC_DOCOMO = 1001;
constexpr int IDC_TOKYO = 1002;
constexpr int IDC_ADD = 3;
constexpr int IDC_DELETE = 4;
constexpr int IDC_REPLACE = 5;

// The number of a list line starts in this byte column (counted from 0)
// after a shorter name, and directly after a longer one.
constexpr int kNumberColumn = 32;

void ClearEdit(CDialog& dialog, int id)
{
    dialog.SendDlgItemMessage(id, EM_SETSEL, 0, -1);
    dialog.SendDlgItemMessage(id, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(""));
}

} // namespace

BEGIN_MESSAGE_MAP(CPhoneBookDlg, CSettingsDlg)
    ON_LBN_SELCHANGE(IDC_LIST, OnSelchangeList)
    ON_EN_CHANGE(IDC_NAME, UpdateButtons)
    ON_EN_CHANGE(IDC_NUMBER, UpdateButtons)
    ON_BN_CLICKED(IDC_DOCOMO, UpdateButtons)
    ON_BN_CLICKED(IDC_TOKYO, UpdateButtons)
    ON_BN_CLICKED(IDC_ADD, OnAdd)
    ON_BN_CLICKED(IDC_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_REPLACE, OnReplace)
END_MESSAGE_MAP()

CPhoneBookDlg::CPhoneBookDlg(CWnd* pParent)
    : CSettingsDlg(IDD_PHONE_BOOK, pParent)
{
}

BOOL CPhoneBookDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    EnableButtons({});
    FillList();
    // A position with no line (none, or past the end) selects nothing.
    SendDlgItemMessage(IDC_LIST, LB_SETCURSEL, static_cast<WPARAM>(m_pSettings->GetCurrentIndex()));
    OnSelchangeList();
    FocusControl(IDOK);
    return FALSE;
}

void CPhoneBookDlg::FillList()
{
    SendDlgItemMessage(IDC_LIST, LB_RESETCONTENT);
    for (const PHONEENTRY* entry = m_pSettings->GetFirstEntry(); entry; entry = entry->lpNext) {
        // The name is padded with spaces to the number's column; lengths
        // are bytes, so a double-byte character counts two. The precisions
        // keep each field within its buffer.
        char line[128];
        std::snprintf(line, sizeof line, "%-*.*s%.*s", kNumberColumn, static_cast<int>(sizeof entry->szName),
                      entry->szName, static_cast<int>(sizeof entry->szNumber), entry->szNumber);
        SendDlgItemMessage(IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    }
}

void CPhoneBookDlg::OnSelchangeList()
{
    const LRESULT line = SendDlgItemMessage(IDC_LIST, LB_GETCURSEL);
    if (line == LB_ERR) {
        ClearEdit(*this, IDC_NAME);
        ClearEdit(*this, IDC_NUMBER);
        CheckRadioButton(IDC_DOCOMO, IDC_TOKYO, -1);
        EnableButtons({});
        return;
    }
    // The list is in list order, so a line is an entry's position.
    m_pSettings->SetCurrentIndex(static_cast<std::int16_t>(line));
    const PHONEENTRY* entry = m_pSettings->GetCurrentEntry();
    if (!entry)
        return;
    // Each text change runs UpdateButtons; the final states are set below.
    SetDlgItemText(IDC_NAME, entry->szName);
    SetDlgItemText(IDC_NUMBER, entry->szNumber);
    CheckRadioButton(IDC_DOCOMO, IDC_TOKYO, entry->nCarrier == CARRIER_TOKYO ? IDC_TOKYO : IDC_DOCOMO);
    EnableButtons({.bDelete = true});
}

void CPhoneBookDlg::ReadControls(PHONEENTRY* pEntry)
{
    GetDlgItemText(IDC_NAME, pEntry->szName, sizeof pEntry->szName);
    GetDlgItemText(IDC_NUMBER, pEntry->szNumber, sizeof pEntry->szNumber);
    switch (GetCheckedRadioButton(IDC_DOCOMO, IDC_TOKYO)) {
    case IDC_DOCOMO:
        pEntry->nCarrier = CARRIER_DOCOMO;
        break;
    case IDC_TOKYO:
        pEntry->nCarrier = CARRIER_TOKYO;
        break;
    default:
        break; // neither is checked: the carrier stays
    }
}

void CPhoneBookDlg::UpdateButtons()
{
    const PHONEENTRY* current = m_pSettings->GetCurrentEntry();
    PHONEENTRY typed{};
    ReadControls(&typed);

    const bool sameName = current && lstrcmp(typed.szName, current->szName) == 0;
    const bool same = sameName && lstrcmp(typed.szNumber, current->szNumber) == 0
                      && typed.nCarrier == current->nCarrier;
    const bool carrierChecked = GetCheckedRadioButton(IDC_DOCOMO, IDC_TOKYO) != 0;
    // Only the current entry's name counts: a name that another entry has
    // can be added again.
    const bool canAdd = typed.szNumber[0] != '\0' && carrierChecked && !sameName;
    EnableButtons({.bAdd = canAdd, .bDelete = same, .bReplace = current && !same});
}

void CPhoneBookDlg::EnableButtons(Buttons buttons)
{
    EnableControl(IDC_ADD, buttons.bAdd);
    EnableControl(IDC_DELETE, buttons.bDelete);
    EnableControl(IDC_REPLACE, buttons.bReplace);
}

void CPhoneBookDlg::OnAdd()
{
    PHONEENTRY* entry = m_pSettings->NewEntry();
    if (!entry)
        return; // NewEntry has told the user; nothing else changes
    ReadControls(entry);
    // NewEntry put the entry at the end: its position is the number of
    // lines before the list is rebuilt.
    m_pSettings->SetCurrentIndex(static_cast<std::int16_t>(SendDlgItemMessage(IDC_LIST, LB_GETCOUNT)));
    OnInitDialog();
}

void CPhoneBookDlg::OnDelete()
{
    // The line before the deleted one becomes current; none after line 0.
    m_pSettings->DeleteCurrentEntry();
    OnInitDialog();
}

void CPhoneBookDlg::OnReplace()
{
    PHONEENTRY* entry = m_pSettings->GetCurrentEntry();
    if (!entry)
        return;
    ReadControls(entry);
    OnInitDialog();
}
