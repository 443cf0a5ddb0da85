// The send window: the program's main window, the modeless dialog on
// template 109. The user picks a recipient, types a message and either has
// the pager code shown or sends it through the modem.
//
// A send is a small state machine with the states idle and sending, driven
// by button 1 (send, or stop while sending) and three window timers: the
// guard around the modem's initialisation, the delay before the dial and
// the hang-up. The modem is reached through the dialer this class derives
// from, so m_pSettings and m_idComm are the dialer's.
//
// The handlers live in three files: SendSequence.cpp (the send and its
// timers), SendDlg.cpp (start-up, the recipient list, the enabling rule,
// ending and moving) and SendDlgSetup.cpp (the buttons that open the other
// dialogs).
#pragma once

#include "host/CDialog.h"
#include "ModemDialer.h"
#include "WinTypes.h"

#include <cstdint>
#include <memory>

class CWindowLossWatch;

class CSendDlg : public CDialog, public CModemDialer {
public:
    // Creates the window from template 109 and loads the settings. When
    // loading fails the window has destroyed itself and the quit message is
    // posted by the time the constructor returns. lpszIniPath names the
    // settings file to use instead of the one beside the executable (tests
    // keep theirs in a temporary folder); nullptr for the usual one.
    explicit CSendDlg(LPCSTR lpszIniPath = nullptr);
    // Deletes the settings record; writes nothing.
    ~CSendDlg() override;

    // 1 while a send runs (sending mode), 0 when idle. Only OnOK changes it.
    std::int16_t m_bSending;

    // A stop signal: as a close request, a running send is hung up, the
    // record saved (unless a setup dialog holds it, half changed) and the
    // window destroyed.
    void EndBySignal();
    // The process is ending by exit() without the window's own end: a port
    // still open is hung up, its messages going to standard error, since
    // no box can be shown any more.
    void HangUpAtExit();

    // The window's timers.
    static constexpr UINT IDT_INITWAIT = 1124;
    static constexpr UINT IDT_DIALDELAY = 1134;
    static constexpr UINT IDT_HANGUP = 1144;

    // The controls of template 109 that the window works with, besides
    // button 1 (IDOK: send, or stop) and button 2 (IDCANCEL: the exit).
    static constexpr int IDC_CODE_ONLY = 3;
    static constexpr int IDC_RECIPIENT = 1000;
    static constexpr int IDC_MESSAGE = 1003;
    static constexpr int IDC_CODE_LINE = 1004;
    static constexpr int IDC_NUMBER = 1005;
    static constexpr int IDC_CARRIER = 1006;
    static constexpr int IDC_PHONE_BOOK = 1008;
    static constexpr int IDC_SETUP = 1011;
    static constexpr int IDC_VERSION = 1012;

protected:
    BOOL OnInitDialog() override;
    // The send/stop toggle of button 1, Enter and the window's own stop
    // request. It never ends the window.
    void OnOK() override;
    // Button 2 "おしまい(&X)" and Escape: save and end.
    void OnCancel() override;

    // Encodes the message for the current recipient's carrier and shows the
    // code in the code line; 1 when a code was accepted. The code-only
    // button (3) runs it, and so does a send before it begins.
    BOOL BuildCode();
    void SetSendingMode(BOOL bSending);

    // Makes a new settings record, loads the file and sets the window up
    // from it; 0 when loading failed (the reason has been shown).
    BOOL LoadSettings();
    void FillRecipientList();

    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnSelchangeRecipient();
    afx_msg void OnChangeMessage();
    afx_msg void OnSetup();
    afx_msg void OnVersion();
    afx_msg void OnPhoneBook();
    afx_msg void OnTimer(UINT nIDEvent);
    afx_msg void OnMove(int x, int y);

    DECLARE_MESSAGE_MAP()

private:
    // The message field and the code line hold at most 127 bytes.
    static constexpr int TEXT_SIZE = 128;

    // Back to idle: the controls, the flag, the send's timers and the line.
    void StopSending();
    // Asks the window to stop send number nSend through the command IDOK,
    // but only while that send runs: in idle mode IDOK would start a new
    // send, and a failure shown in a box of an earlier send, which the user
    // stopped while the box was open, must not stop the send begun after it.
    void RequestStop(unsigned nSend);
    void OnDialDelay();
    // The window was destroyed by another client of the window system: a
    // running send is hung up and the program ends.
    void OnWindowLost();

    // True while LoadSettings puts the window at its stored position: that
    // move is not written back, so a start never writes the file.
    bool m_bPlacing = false;

    // Counts the sends begun, so that a send's late outcome is told apart
    // from that of a send begun after it.
    unsigned m_nSendCount = 0;
    // Counts the encodings begun, so that one whose box was open while a
    // later press encoded again can tell it has been overtaken.
    unsigned m_nBuildCount = 0;
    // The code that the running send dials: the one built when it began.
    char m_szSendCode[TEXT_SIZE] = {};

    // The settings file given at construction; empty for the one beside
    // the executable.
    char m_szIniPath[256];

    // Reports the window destroyed from outside, from creation to
    // OnDestroy.
    std::unique_ptr<CWindowLossWatch> m_pLossWatch;
};
