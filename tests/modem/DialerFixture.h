// The dialer's test fixture: a virtual modem on COM1, a settings record
// whose path is the modem's settings file, one recipient, and a recorder of
// every message box.
//
// The modem is quiet unless asked otherwise: an answer that arrives while
// the port is being closed (its former, echoing settings already back)
// would come back to the modem as a line of its own, as on a real line,
// and make the byte-for-byte lists depend on timing.
#pragma once

#include "MessageBoxRecorder.h"
#include "ModemDialer.h"
#include "PtyModem.h"
#include "Settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class DialerFixture : public testing::Test {
protected:
    explicit DialerFixture(PtyModem::Options options = QuietModem());
    static PtyModem::Options QuietModem();
    void SetUp() override;

    // Fills the modem information.
    void SetModem(const std::string& init, const std::string& port, const std::string& lineType);
    // Replaces the phone book by one current recipient.
    void SetRecipient(const std::string& number, std::int16_t carrier);
    void SetWaits(std::int16_t docomoWait, std::int16_t tokyoWait);

    // Expects exactly these message texts (Shift-JIS), each in the system's
    // box: caption "へんっ", stop icon, OK button only.
    void ExpectMessages(const std::vector<std::string>& texts) const;

    // Opens the port once more, writes a last line and expects the modem to
    // have received exactly lines and then that one: nothing else reached
    // it, and nothing held the port. pending is what the modem holds of a
    // line whose carriage return never came; the last line follows it.
    void ExpectModemReceivedOnly(const std::vector<std::string>& lines, const std::string& pending = {});

    PtyModem m_modem;
    MessageBoxRecorder m_boxes;
    CSettings m_settings;
    CModemDialer m_dialer;
};
