/*
 * Reads the date and time from fixed positions into a tm, then lets mktime (local time) or timegm
 * less the offset (GMT) turn it into seconds. The result is compared with the input, since both
 * functions quietly correct impossible dates.
 */
#include "HoldTime.h"

#include <cctype>
#include <ctime>

namespace {

// Reads exactly count digits. The length is tested first, so a short text fails instead of being
// read past its end.
bool Digits(const std::string& text, std::size_t at, std::size_t count, int& value)
{
    if (at + count > text.size())
        return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

} // namespace

std::optional<std::int64_t> ParseHoldTime(const std::string& text)
{
    int yy, mo, dd, hh, mi, ss;
    if (!Digits(text, 0, 2, yy) || !Digits(text, 2, 2, mo) || !Digits(text, 4, 2, dd) || !Digits(text, 6, 2, hh)
        || !Digits(text, 8, 2, mi) || !Digits(text, 10, 2, ss))
        return std::nullopt;
    if (mo < 1 || mo > 12 || dd < 1 || dd > 31 || hh > 23 || mi > 59 || ss > 59)
        return std::nullopt;
    struct tm tm {};
    tm.tm_year = 100 + yy; // two-digit years are 2000 to 2099
    tm.tm_mon = mo - 1;
    tm.tm_mday = dd;
    tm.tm_hour = hh;
    tm.tm_min = mi;
    tm.tm_sec = ss;

    // This cannot throw: the Digits calls above have proved that there are at least 12 characters.
    std::string rest = text.substr(12);
    std::size_t start = rest.find_first_not_of(' ');
    rest = start == std::string::npos ? std::string() : rest.substr(start);
    while (!rest.empty() && rest.back() == ' ')
        rest.pop_back();

    time_t when;
    if (rest.empty()) {
        // -1 lets mktime find out whether daylight saving time holds on that date.
        tm.tm_isdst = -1;
        when = mktime(&tm);
    } else {
        if ((rest[0] != '+' && rest[0] != '-') || (rest.size() != 3 && rest.size() != 5))
            return std::nullopt;
        int oh = 0, om = 0;
        if (!Digits(rest, 1, 2, oh) || (rest.size() == 5 && !Digits(rest, 3, 2, om)) || oh > 14 || om > 59)
            return std::nullopt;
        // A zone ahead of GMT has the later clock, so its offset is subtracted: +0900 gives 32400
        // s, and 12:00 becomes 03:00 GMT.
        int offset = (oh * 3600 + om * 60) * (rest[0] == '-' ? -1 : 1);
        when = timegm(&tm) - offset;
    }
    // mktime and timegm move a day that the month lacks (31 February) on,
    // in tm itself; such a date is no date.
    if (tm.tm_mday != dd || tm.tm_mon != mo - 1)
        return std::nullopt;
    // -1 is the failure value; no time from 2000 on can be mistaken for it.
    if (when == static_cast<time_t>(-1))
        return std::nullopt;
    return static_cast<std::int64_t>(when) * 1000;
}
