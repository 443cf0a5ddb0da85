/*
 * Turns each handled message into one line of text in a shared log, then passes the message on to
 * CDialog. The line is written before the base class acts, so whatever that sets off is logged
 * after its cause; only the init line comes after the base call.
 */
#include "RecordingDialog.h"

BEGIN_MESSAGE_MAP(RecordingDialog, CDialog)
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_MOVE()
    ON_WM_TIMER()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

std::vector<std::string> RecordingDialog::LogOf(const std::string& prefix) const
{
    std::vector<std::string> lines;
    for (const std::string& line : m_log) {
        // A prefix longer than the line never matches. The match ignores word ends: "timer 1" also
        // finds "timer 10".
        if (line.compare(0, prefix.size(), prefix) == 0)
            lines.push_back(line);
    }
    return lines;
}

BOOL RecordingDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    Record("init");
    if (m_nInitFocus != 0)
        GetDlgItem(m_nInitFocus)->SetFocus();
    return m_nInitResult;
}

BOOL RecordingDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word is the control id, read as signed, so 65535 is logged as -1; the high word is
    // the notification code.
    Record("command " + std::to_string(static_cast<short>(wParam)) + " " + std::to_string(HIWORD(lParam)));
    return CDialog::OnCommand(wParam, lParam);
}

void RecordingDialog::OnOK()
{
    Record("ok");
    if (m_bEndOnOkCancel)
        CDialog::OnOK();
}

void RecordingDialog::OnCancel()
{
    Record("cancel");
    if (m_bEndOnOkCancel)
        CDialog::OnCancel();
}

void RecordingDialog::OnDestroy()
{
    Record("destroy");
    CDialog::OnDestroy();
}

void RecordingDialog::OnClose()
{
    Record("close");
    CDialog::OnClose();
}

void RecordingDialog::OnMove(int x, int y)
{
    Record("move " + std::to_string(x) + " " + std::to_string(y));
    CDialog::OnMove(x, y);
}

void RecordingDialog::OnTimer(UINT nIDEvent)
{
    Record("timer " + std::to_string(nIDEvent));
    CDialog::OnTimer(nIDEvent);
}

void RecordingDialog::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // A null scroll bar is logged as id 0.
    Record("vscroll " + std::to_string(pScrollBar ? pScrollBar->GetDlgCtrlID() : 0) + " " + std::to_string(nSBCode));
    CDialog::OnVScroll(nSBCode, nPos, pScrollBar);
}
