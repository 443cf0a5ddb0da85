/*
 * Every lookup goes through CarrierOf, so any value but CARRIER_TOKYO gets the DOCOMO carrier and
 * nDocomoWait alike, and the wait is returned unclamped.
 */
#include "Carrier.h"

std::int16_t CarrierOf(int nCarrier)
{
    return nCarrier == CARRIER_TOKYO ? CARRIER_TOKYO : CARRIER_DOCOMO;
}

std::int16_t EntryCarrier(const PHONEENTRY& entry)
{
    return CarrierOf(entry.nCarrier);
}

std::int16_t CarrierWait(const SENDINFO& info, std::int16_t nCarrier)
{
    return CarrierOf(nCarrier) == CARRIER_TOKYO ? info.nTokyoWait : info.nDocomoWait;
}

std::int16_t EntryWait(const SENDINFO& info, const PHONEENTRY& entry)
{
    return CarrierWait(info, EntryCarrier(entry));
}
