/*
 * Recognises a PostgreSQL URI by its scheme and hides or detects the passwords it carries. Both
 * public password functions hand a callback to ForEachPassword, which does the parsing, so they
 * agree on where a password stands. A spec without one of the schemes yields no callback and comes
 * back from QueueSpecForLog as it was.
 */
#include "QueueSpec.h"

#include <cctype>

namespace {

constexpr const char* kSchemes[] = {"postgresql://", "postgres://"};
constexpr const char* kMask = "***";

std::size_t SchemeLength(const std::string& spec)
{
    for (const char* scheme : kSchemes) {
        std::string s(scheme);
        if (spec.size() >= s.size()) {
            bool same = true;
            // The cast matters: tolower is undefined for a negative char, which a UTF-8 path can
            // contain.
            for (std::size_t i = 0; i < s.size() && same; ++i)
                same = std::tolower(static_cast<unsigned char>(spec[i])) == s[i];
            if (same)
                return s.size();
        }
    }
    return 0;
}

// Calls mask(begin, end) for every stretch of spec that is a password: the
// part after the colon of the user info (which libpq ends at the first @
// before any /), and the value of each password= parameter.
template <class Mask> void ForEachPassword(const std::string& spec, Mask mask)
{
    std::size_t start = SchemeLength(spec);
    if (start == 0)
        return;
    // Whichever of @ and / comes first decides: a / first means there is no user info, so a colon
    // before a port is not taken for a password.
    std::size_t end = spec.find_first_of("@/", start);
    std::size_t rest = start;
    if (end != std::string::npos && spec[end] == '@') {
        std::size_t colon = spec.find(':', start);
        if (colon < end)
            mask(colon + 1, end);
        rest = end + 1;
    }
    std::size_t query = spec.find('?', rest);
    if (query == std::string::npos)
        return;
    for (std::size_t p = query + 1; p < spec.size();) {
        std::size_t amp = spec.find('&', p);
        // The last parameter has no & and runs to the end; p then passes size() and ends the loop.
        std::size_t stop = amp == std::string::npos ? spec.size() : amp;
        std::size_t eq = spec.find('=', p);
        if (eq < stop && spec.compare(p, eq - p, "password") == 0)
            mask(eq + 1, stop);
        p = stop + 1;
    }
}

} // namespace

bool IsSharedQueueSpec(const std::string& spec)
{
    return SchemeLength(spec) != 0;
}

std::string QueueSpecForLog(const std::string& spec)
{
    std::string out;
    std::size_t copied = 0;
    ForEachPassword(spec, [&](std::size_t begin, std::size_t end) {
        out += spec.substr(copied, begin - copied) + kMask;
        copied = end;
    });
    // Adds the text after the last password, or the whole spec when there was none.
    return out + spec.substr(copied);
}

bool QueueSpecHoldsPassword(const std::string& spec)
{
    bool any = false;
    // The stretch must have at least one character: bob:@host gives false.
    ForEachPassword(spec, [&](std::size_t begin, std::size_t end) { any = any || end > begin; });
    return any;
}
