// The times of a send, shared by the send window, the command-line sender
// and the gateway: initialise, 2 s later dial, (30 + wait) s after the dial
// hang up. The wait is that of the recipient's carrier (Carrier.h); it is
// also the number of dial pauses, and a negative wait from a file edited by
// hand counts as 0 for both.
#pragma once

#include <cstdint>

// From the end of the initialisation to the dial.
inline constexpr unsigned SEND_DIAL_DELAY_MS = 2000;
// From the dial to the hang-up, before the wait is added.
inline constexpr unsigned SEND_HANGUP_BASE_SECONDS = 30;

// The number of dial pauses (commas) for a wait, and the seconds it adds to
// the hang-up period.
constexpr unsigned DialPauses(std::int16_t nWait)
{
    return nWait > 0 ? static_cast<unsigned>(nWait) : 0u;
}

// The period from the dial to the hang-up: 30 s for a wait of 0 (or less),
// 90 s for a wait of 60.
constexpr unsigned HangUpDelayMs(std::int16_t nWait)
{
    return (SEND_HANGUP_BASE_SECONDS + DialPauses(nWait)) * 1000u;
}
