#include "PortMap.h"

#include "Profile.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

constexpr const char kPortsSection[] = "Ports";
constexpr const char kComPrefix[] = "COM";

// The number n of a "COMn" name: decimal digits only, no leading zero,
// at least 1; 0 when the name is not of that form.
unsigned long ComNumber(LPCSTR lpszName)
{
    const std::size_t prefixLength = sizeof(kComPrefix) - 1;
    if (std::strncmp(lpszName, kComPrefix, prefixLength) != 0)
        return 0;
    const char* digits = lpszName + prefixLength;
    if (*digits < '1' || *digits > '9')
        return 0;
    unsigned long number = 0;
    for (const char* p = digits; *p; ++p) {
        if (*p < '0' || *p > '9')
            return 0;
        number = number * 10 + static_cast<unsigned long>(*p - '0');
        // No machine has a million serial ports; stop before overflowing.
        if (number > 1000000)
            return 0;
    }
    return number;
}

} // namespace

BOOL ResolvePortDevice(LPCSTR lpszName, LPCSTR lpszIniPath, LPSTR lpszDevice, std::size_t size)
{
    if (size == 0)
        return FALSE;
    lpszDevice[0] = '\0';
    if (!lpszName || !*lpszName)
        return FALSE;

    if (lpszIniPath && *lpszIniPath) {
        std::optional<std::string> mapped = GetPrivateProfileValue(kPortsSection, lpszName, lpszIniPath);
        if (mapped && !mapped->empty()) {
            // A path that does not fit is refused whole: its beginning could
            // name another device.
            if (mapped->size() >= size)
                return FALSE;
            std::memcpy(lpszDevice, mapped->c_str(), mapped->size() + 1);
            return TRUE;
        }
    }

    unsigned long number = ComNumber(lpszName);
    if (number == 0)
        return FALSE;
    int written = std::snprintf(lpszDevice, size, "/dev/ttyS%lu", number - 1);
    if (written < 0 || static_cast<std::size_t>(written) >= size) {
        lpszDevice[0] = '\0';
        return FALSE;
    }
    return TRUE;
}
