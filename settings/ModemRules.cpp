/*
 * Compares the fixed-size text fields of the modem information with the known values, byte for
 * byte, so case and spaces matter.
 */
#include "ModemRules.h"

#include <cstring>

namespace {

// The field read as text, never past its end.
bool FieldEquals(const char* field, std::size_t size, const char* value)
{
    const std::size_t length = std::strlen(value);
    // Equal lengths are required first, so memcmp stays inside the field even when it has no
    // terminator.
    return strnlen(field, size) == length && std::memcmp(field, value, length) == 0;
}

} // namespace

bool IsModemPort(const MODEMINFO& info)
{
    // Four bytes cover each name in the table in full; a longer name added there would be told
    // apart by its first four only.
    constexpr std::size_t kChecked = sizeof("COM1") - 1;
    for (const char* port : MODEM_PORT_NAMES) {
        if (strnlen(info.szPort, sizeof info.szPort) >= kChecked && std::memcmp(info.szPort, port, kChecked) == 0)
            return true;
    }
    return false;
}

bool HasInitPrefix(const MODEMINFO& info)
{
    return info.szInitCommand[0] == 'A' && info.szInitCommand[1] == 'T';
}

bool DialsByTone(const MODEMINFO& info)
{
    return FieldEquals(info.szLineType, sizeof info.szLineType, LINE_TYPE_TONE);
}

bool SwitchesToToneForCode(const MODEMINFO& info)
{
    return FieldEquals(info.szLineType, sizeof info.szLineType, LINE_TYPE_PULSE);
}
