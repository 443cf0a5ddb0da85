// The fixture of the send window tests: a virtual modem on a real
// pseudo-terminal, mapped as COM1 in the window's settings file, a manual
// clock for the window's timers, a recorder of every message box, and the
// real send window on the offscreen platform.
#pragma once

#include "DialogDriver.h"
#include "ManualClock.h"
#include "MessageBoxRecorder.h"
#include "PtyModem.h"
#include "SendDlg.h"
#include "SettingsText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class SendWindowTest : public testing::Test {
protected:
    SendWindowTest();
    void SetUp() override;
    void TearDown() override;

    // Writes the settings file (with the [Ports] section of the modem).
    void WriteSettings(const SettingsText& settings) const;
    // The settings file's bytes as they are now.
    std::string FileBytes() const;
    const std::string& IniPath() const { return m_modem.IniPath(); }

    // Creates the send window on the settings file and activates it;
    // Window() is null when the window did not come up.
    void OpenWindow();
    CSendDlg& Window() { return *m_window; }
    DialogDriver& Driver() { return *m_driver; }

    // Types text into the message field, which has the focus after start.
    void TypeMessage(const std::string& utf8);
    // Types the message and presses button 1 "おくる(&O)".
    void StartSend(const std::string& utf8);

    bool IsTimerSet(UINT nIDEvent) const;
    bool IsEnabled(int nID) const;
    std::string TextOf(int nID) const { return m_driver->TextOf(nID); }

    // Expects the window idle: button 1 "おくる(&O)", every control that a
    // send disables enabled again, no timer of a send running, the port
    // closed.
    void ExpectIdle();
    // Expects the window sending: button 1 "やめる(&O)", every other control
    // disabled.
    void ExpectSending();

    // Starts a row of a table: the messages so far are forgotten and the
    // modem's lines are counted from here on.
    void StartRow();

    // The command lines the modem has received since the row began,
    // waiting until there are at least count of them.
    std::vector<std::string> ModemLines(std::size_t count) const;
    // Opens the port once more, writes a last line and expects the modem to
    // have received exactly lines and then that one: nothing else reached
    // it, and the window left the port free.
    void ExpectModemReceivedOnly(const std::vector<std::string>& lines);

    // The texts of the boxes shown so far, in UTF-8.
    std::vector<std::string> Messages() const;

    ManualClock m_clock;
    MessageBoxRecorder m_boxes;
    PtyModem m_modem;
    std::unique_ptr<CSendDlg> m_window;
    std::unique_ptr<DialogDriver> m_driver;
    std::size_t m_nLinesBefore = 0;
};

// The controls that a send disables, button 1 aside.
inline constexpr int kLockedWhileSending[] = {
    IDCANCEL,
    CSendDlg::IDC_CODE_ONLY,
    CSendDlg::IDC_RECIPIENT,
    CSendDlg::IDC_MESSAGE,
    CSendDlg::IDC_PHONE_BOOK,
    CSendDlg::IDC_SETUP,
    CSendDlg::IDC_VERSION,
};
