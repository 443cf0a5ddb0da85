/*
 * Tells a PostgreSQL URI from a file path and finds the passwords inside the URI. SchemeLength
 * decides which of the two a location is. ForEachPassword reports the password stretches from left
 * to right, and both the log text and the password check are built on it. A file path has no such
 * stretches, so it is logged unchanged.
 */
#include "QueueLocation.h"

#include <cctype>

namespace {

constexpr const char* kSchemes[] = {"postgresql://", "postgres://"};
constexpr const char* kMask = "***";

std::size_t SchemeLength(const std::string& location)
{
    for (const char* scheme : kSchemes) {
        std::string s(scheme);
        if (location.size() >= s.size()) {
            bool same = true;
            for (std::size_t i = 0; i < s.size() && same; ++i)
                same = std::tolower(static_cast<unsigned char>(location[i])) == s[i];
            if (same)
                return s.size();
        }
    }
    return 0;
}

// Calls mask(begin, end) for every stretch of location that is a password: the
// part after the colon of the user info (which libpq ends at the first @
// before any /), and the value of each password= parameter.
template <class Mask> void ForEachPassword(const std::string& location, Mask mask)
{
    std::size_t start = SchemeLength(location);
    if (start == 0)
        return;
    std::size_t end = location.find_first_of("@/", start);
    std::size_t rest = start;
    if (end != std::string::npos && location[end] == '@') {
        std::size_t colon = location.find(':', start);
        if (colon < end)
            mask(colon + 1, end);
        rest = end + 1;
    }
    std::size_t query = location.find('?', rest);
    if (query == std::string::npos)
        return;
    for (std::size_t p = query + 1; p < location.size();) {
        std::size_t amp = location.find('&', p);
        std::size_t stop = amp == std::string::npos ? location.size() : amp;
        std::size_t eq = location.find('=', p);
        // In ?a&password=x the first = found belongs to the second parameter; eq < stop keeps it
        // out of the first.
        if (eq < stop && location.compare(p, eq - p, "password") == 0)
            mask(eq + 1, stop);
        p = stop + 1;
    }
}

} // namespace

bool IsSharedQueueLocation(const std::string& location)
{
    return SchemeLength(location) != 0;
}

std::string QueueLocationForLog(const std::string& location)
{
    std::string out;
    std::size_t copied = 0;
    ForEachPassword(location, [&](std::size_t begin, std::size_t end) {
        // Relies on stretches that come in rising order and do not overlap.
        out += location.substr(copied, begin - copied) + kMask;
        copied = end;
    });
    return out + location.substr(copied);
}

bool QueueLocationHoldsPassword(const std::string& location)
{
    bool any = false;
    // An empty password (begin == end) is masked in logs but does not count here.
    ForEachPassword(location, [&](std::size_t begin, std::size_t end) { any = any || end > begin; });
    return any;
}
