// Test support: a dialog that records every message it receives, in order,
// as readable lines ("command 1 0", "vscroll 1008 0", "move 10 20", ...).
#pragma once

#include "host/CDialog.h"

#include <string>
#include <vector>

class RecordingDialog : public CDialog {
public:
    using CDialog::CDialog;

    const std::vector<std::string>& Log() const { return m_log; }
    void ClearLog() { m_log.clear(); }
    // The lines of the log that begin with prefix.
    std::vector<std::string> LogOf(const std::string& prefix) const;

    // What OnOK and OnCancel do besides recording: by default they do what
    // the base class does; with false they only record.
    bool m_bEndOnOkCancel = true;
    // What OnInitDialog gives (and so where the focus goes).
    BOOL m_nInitResult = TRUE;
    // An id to give the focus in OnInitDialog, 0 for none.
    int m_nInitFocus = 0;


    BOOL OnInitDialog() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;

    void OnDestroy();
    void OnClose();
    void OnMove(int x, int y);
    void OnTimer(UINT nIDEvent);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

    void Record(std::string line) { m_log.push_back(std::move(line)); }

    DECLARE_MESSAGE_MAP()

private:
    std::vector<std::string> m_log;
};
