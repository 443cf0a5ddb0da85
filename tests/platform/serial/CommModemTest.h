// A fixture of the serial-layer tests that need a modem: the virtual modem
// on a pseudo-terminal, mapped to COM1 through its settings file.
#pragma once

#include "PtyModem.h"

#include <gtest/gtest.h>

class CommModemTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_modem.Started()); }

    // The settings file whose [Ports] section maps COM1 to the modem.
    const char* Ini() const { return m_modem.IniPath().c_str(); }

    PtyModem m_modem{FAKEMODEM_PATH};
};
