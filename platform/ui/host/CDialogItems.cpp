// The operations of a dialog on its controls by id: finding a control,
// its text and number, check states and control messages.
#include "host/CDialog.h"

#include "controls/DialogControl.h"
#include "host/DialogKeyboard.h"
#include "Sjis.h"


#include <cstdint>
#include <cstdio>
#include <cstring>

// Searches the slots in order, so the first of two controls with the same id wins. The slot stays
// owned by m_slots. Without a window it gives nullptr, and the methods that look up a control by
// id then do nothing or give an empty or zero result.
CDialog::ControlSlot* CDialog::FindSlot(int nID) const
{
    if (!HasWindow())
        return nullptr;
    for (const auto& slot : m_slots) {
        if (slot->control->Id() == nID)
            return slot.get();
    }
    return nullptr;
}

CWnd* CDialog::GetDlgItem(int nID) const
{
    ControlSlot* slot = FindSlot(nID);
    return slot ? slot->wnd.get() : nullptr;
}

QWidget* CDialog::GetControlWidget(int nID) const
{
    ControlSlot* slot = FindSlot(nID);
    return slot ? slot->control->Widget() : nullptr;
}

QWidget* CDialog::GetControlWidgetAt(int index) const
{
    if (index < 0 || index >= GetControlCount())
        return nullptr;
    return m_controls[static_cast<std::size_t>(index)]->Widget();
}

CWnd* CDialog::GetFocusControl() const
{
    if (!HasWindow())
        return nullptr;
    // IndexOf also accepts a widget inside a control. Its result indexes m_slots directly, so the
    // keyboard's control list and m_slots must keep the same order.
    const int index = m_keyboard->IndexOf(m_pWidget->focusWidget());
    return index < 0 ? nullptr : m_slots[static_cast<std::size_t>(index)]->wnd.get();
}

void CDialog::EnableControl(int nID, BOOL bEnable)
{
    if (CWnd* control = GetDlgItem(nID))
        control->EnableWindow(bEnable ? TRUE : FALSE);
}

void CDialog::FocusControl(int nID)
{
    if (CWnd* control = GetDlgItem(nID))
        control->SetFocus();
}

// Unlike FocusControl, goes through FocusByKeyboard, so a line edit arrives with its whole text
// selected.
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (!pWndCtrl || !pWndCtrl->HasWindow())
        return;
    FocusByKeyboard(pWndCtrl->GetWidget());
}

int CDialog::GetDlgItemText(int nID, LPSTR lpStr, int nMaxCount) const
{
    if (!lpStr || nMaxCount <= 0)
        return 0;
    ControlSlot* slot = FindSlot(nID);
    // An unknown id reads as empty text, and the copy into the buffer still takes place.
    const std::string text = slot ? slot->control->Text() : std::string();
    return static_cast<int>(CopySjisPrefix(lpStr, static_cast<std::size_t>(nMaxCount), text.c_str()));
}

void CDialog::SetDlgItemText(int nID, LPCSTR lpszString)
{
    if (ControlSlot* slot = FindSlot(nID))
        slot->control->SetText(lpszString ? lpszString : "");
}

// Reads leading blanks, an optional minus when bSigned, then digits up to the first other
// character: " 12ab" gives 12. As 0 is also a valid number, only lpTrans tells it from a failure.
UINT CDialog::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    // Cleared first, so that each early return below reports failure.
    if (lpTrans)
        *lpTrans = FALSE;
    ControlSlot* slot = FindSlot(nID);
    if (!slot)
        return 0;
    const std::string text = slot->control->Text();
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (bSigned && i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    // The range is that of a 16-bit number, with one more on the negative side: when signed,
    // "-32768" is accepted and "32768" is not.
    const long limit = bSigned ? (negative ? 32768L : 32767L) : 65535L;
    long value = 0;
    std::size_t digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
        // Testing the limit after each digit keeps value at 655359 or less, so a long row of
        // digits cannot overflow it.
        value = value * 10 + (text[i] - '0');
        if (value > limit)
            return 0; // out of range; the digits that follow cannot help
    }
    if (digits == 0)
        return 0;
    if (lpTrans)
        *lpTrans = TRUE;
    // A negative result wraps round in UINT; a caller that passed bSigned casts it back to int.
    return static_cast<UINT>(negative ? -value : value);
}

void CDialog::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    // The value is a 16-bit number, as the edit fields hold it.
    const WORD value = static_cast<WORD>(nValue);
    char text[16];
    // The same 16 bits print differently: 65535 gives "-1" when signed and "65535" when not.
    // Higher bits are already cut off, so 70000 gives "4464".
    if (bSigned)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(static_cast<std::int16_t>(value)));
    else
        std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(value));
    SetDlgItemText(nID, text);
}

void CDialog::CheckDlgButton(int nIDButton, UINT nCheck)
{
    if (ControlSlot* slot = FindSlot(nIDButton))
        slot->control->Message(BM_SETCHECK, nCheck, 0);
}

UINT CDialog::IsDlgButtonChecked(int nIDButton) const
{
    ControlSlot* slot = FindSlot(nIDButton);
    return slot ? static_cast<UINT>(slot->control->Message(BM_GETCHECK, 0, 0)) : BST_UNCHECKED;
}

// Sets the chosen button and clears the other auto radio buttons in the id range, both ends
// included. With nIDCheckButton outside the range, the whole range ends up unchecked.
void CDialog::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    for (const auto& slot : m_slots) {
        const int id = slot->control->Id();
        if (slot->control->Kind() == ControlKind::AutoRadioButton && id >= nIDFirstButton && id <= nIDLastButton)
            slot->control->Message(BM_SETCHECK, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

// Asks for each id in turn; ids in the range that have no control count as unchecked. The lowest
// checked id wins, and 0 means none.
int CDialog::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const
{
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id) {
        if (IsDlgButtonChecked(id) == BST_CHECKED)
            return id;
    }
    return 0;
}

LRESULT CDialog::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam)
{
    ControlSlot* slot = FindSlot(nID);
    return slot ? slot->control->Message(message, wParam, lParam) : 0;
}
