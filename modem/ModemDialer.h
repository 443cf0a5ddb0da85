// The modem dialer: the system's only contact with the modem. It opens the
// serial port and initialises the modem, dials the pager with its code, and
// hangs up and closes the port. It only writes commands and never reads the
// modem's answers; the send window times the steps.
//
// The send window derives from this class, so InitModem, DialPager and
// HangUpModem, m_pSettings and m_idComm are members of the window as well.
#pragma once

#include "DialCommand.h"
#include "Settings.h"
#include "WinTypes.h"

#include <cstddef>
#include <cstdint>

// What one dial did: the command it built, byte for byte, and how far it
// got. The modem dials from the moment bWritten holds, whatever the port
// reports after it.
struct PagerDial {
    char szCommand[DIAL_COMMAND_SIZE] = {};
    std::size_t nLength = 0; // 0 when the command does not fit
    bool bWritten = false;   // the port took the whole command
    bool bDialled = false;   // written, and the port reported no error after it
};

class CModemDialer {
public:
    CModemDialer() = default;
    virtual ~CModemDialer() = default;
    CModemDialer(const CModemDialer&) = delete;
    CModemDialer& operator=(const CModemDialer&) = delete;

    // Checks the modem information, opens the port, raises DTR and sends the
    // initialisation command. 1 on success; 0 after a failure, which it has
    // reported. The port stays open after a failure once it was opened. A
    // port that this dialer still holds is hung up and closed first.
    std::int16_t InitModem();

    // Builds the dial command for entry with lpszCode and writes it to the
    // port. A failure is reported before the call returns.
    PagerDial Dial(const PHONEENTRY& entry, LPCSTR lpszCode);

    // Dials the current entry with lpszCode, for the send window. 1 on
    // success; 0 after a failure, which it has reported, or without a
    // message when there is no current entry.
    std::int16_t DialPager(LPCSTR lpszCode);

    // Sends the hang-up command, lowers DTR and closes the port that
    // InitModem opened. 1 when every checked step succeeded, 0 when one or
    // more failed, each reported. Does nothing, and gives 1, when this
    // dialer has no port open.
    std::int16_t HangUpModem();

    // TRUE from a successful open in InitModem until HangUpModem closes the
    // port.
    BOOL IsCommOpen() const { return m_bCommOpen; }

    // The settings record that the dialer reads (not owned) and the device
    // id of the last open, a negative error code after a failed one.
    CSettings* m_pSettings = nullptr;
    std::int16_t m_idComm = 0;

private:
    BOOL m_bCommOpen = FALSE;
    // Counts the opens and closes of the port, so that a hang-up
    // interrupted by a message box sees whether the port it started on was
    // closed, and perhaps opened anew, meanwhile.
    unsigned m_nPortChanges = 0;
};
