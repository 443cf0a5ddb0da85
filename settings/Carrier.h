// The carrier of a phone book entry and what the send information keeps
// for it. The send window, the phone book, the dialer and the programs for
// the shell and the network all take an entry's carrier from here.
#pragma once

#include "Settings.h"

#include <cstdint>

// The carrier that a carrier value stands for: Tokyo Telemessage for
// CARRIER_TOKYO, NTT DOCOMO for any other value. The settings file and the
// phone book dialog only ever give the two values.
std::int16_t CarrierOf(int nCarrier);

// The carrier that an entry stands for.
std::int16_t EntryCarrier(const PHONEENTRY& entry);

// The wait of the carrier as the send information keeps it; a file edited
// by hand can hold a negative one (see SendTiming.h for what it means).
std::int16_t CarrierWait(const SENDINFO& info, std::int16_t nCarrier);

// The wait of the entry's carrier.
std::int16_t EntryWait(const SENDINFO& info, const PHONEENTRY& entry);
