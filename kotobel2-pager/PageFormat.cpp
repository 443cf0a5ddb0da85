/*
 * Turns a received page into tab-separated text or a JSON object, converting its Shift-JIS names,
 * codes and readings to UTF-8 on the way. The functions keep nothing between calls. Both forms
 * take their time stamp from IsoTime, and both word a doubtful page with the same constant, but
 * the line spells the state out as a phrase while the JSON carries a fixed short name with the
 * details in separate keys.
 */
#include "PageFormat.h"

#include "Sjis.h"

#include <nlohmann/json.hpp>

#include <ctime>

namespace {

// A field of the line holds no tab or line break of its own.
std::string Field(std::string text)
{
    // Each such character becomes one blank, so "a\tb" turns into "a b"; left in, it would shift
    // the later columns or split the page over two lines.
    for (char& ch : text) {
        if (ch == '\t' || ch == '\n' || ch == '\r')
            ch = ' ';
    }
    return text;
}

constexpr char kDoubtfulReason[] = "the mode prefix starts no text, as when a digit was lost";

std::string StateText(const Page& page)
{
    // There is no default case, so a compiler that checks switches can point out a state added
    // later; a value outside the enumeration falls through to the empty string.
    switch (page.state) {
    case PageState::Complete:
        return "ok";
    case PageState::Doubtful:
        return "doubtful: " + std::string(kDoubtfulReason);
    case PageState::CutShort:
        return "cut short at " + std::to_string(page.decoding.stopAt) + ": " + page.decoding.reason;
    case PageState::Damaged:
        return "damaged at " + std::to_string(page.decoding.stopAt) + ": " + page.decoding.reason;
    case PageState::Unsplit:
        return "no pause: number and page cannot be split";
    case PageState::UnknownPager:
        return "no pager answers " + page.number;
    }
    return {};
}

} // namespace

const char* StateName(PageState state)
{
    switch (state) {
    case PageState::Complete:
        return "complete";
    case PageState::Doubtful:
        return "doubtful";
    case PageState::CutShort:
        return "cut-short";
    case PageState::Damaged:
        return "damaged";
    case PageState::Unsplit:
        return "unsplit";
    case PageState::UnknownPager:
        return "unknown-pager";
    }
    return "";
}

std::string IsoTime(std::chrono::system_clock::time_point time)
{
    using namespace std::chrono;
    std::time_t seconds = system_clock::to_time_t(time);
    // The % operator keeps the sign of its left side, so a time before 1970 can leave a remainder
    // such as -250; adding 1000 makes it 750, and the field stays within 000 to 999.
    auto ms = duration_cast<milliseconds>(time.time_since_epoch()).count() % 1000;
    if (ms < 0)
        ms += 1000;
    struct tm local {};
    // The result goes into the caller's own struct, not a shared static one, so several threads
    // can format times at once.
    localtime_r(&seconds, &local);
    char date[32];
    char zone[8];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    std::strftime(zone, sizeof zone, "%z", &local);
    char text[48];
    // strftime writes the offset without a colon: "+0900" gives "+09" from its first three
    // characters and "00" from the fourth on, joined as "+09:00".
    std::snprintf(text, sizeof text, "%s.%03d%.3s:%.2s", date, static_cast<int>(ms), zone, zone + 3);
    return text;
}

std::string PageLine(const Page& page)
{
    std::string line = IsoTime(page.time);
    line += '\t';
    // A page without a pager, or one whose pager has no name, gets "-", so that the code stays in
    // the third column.
    line += Field(page.pager && !page.pager->name.empty() ? SjisToUtf8(page.pager->name) : "-");
    line += '\t';
    line += Field(SjisToUtf8(page.code));
    line += '\t';
    line += Field(StateText(page));
    // The number of readings varies, so they come after the fixed columns.
    for (const std::string& reading : page.decoding.readings) {
        line += '\t';
        line += Field(SjisToUtf8(reading));
    }
    const std::size_t shown = page.decoding.readings.size();
    // With 12 readings in all and 5 listed, the line ends in "(7 more)". The comparison also keeps
    // the unsigned subtraction from wrapping around.
    if (page.decoding.totalReadings > shown)
        line += "\t(" + std::to_string(page.decoding.totalReadings - shown) + " more)";
    return line;
}

std::string PageJson(const Page& page)
{
    // Made an array from the start, so that a page without readings gives [] and not null.
    nlohmann::json readings = nlohmann::json::array();
    for (const std::string& reading : page.decoding.readings)
        readings.push_back(SjisToUtf8(reading));
    nlohmann::json object = {
        {"id", page.id},
        {"time", IsoTime(page.time)},
        {"number", SjisToUtf8(page.number)},
        {"code", SjisToUtf8(page.code)},
        {"state", StateName(page.state)},
        {"readings", readings},
        {"source", page.source},
    };
    if (page.pager) {
        object["pager"] = {{"name", SjisToUtf8(page.pager->name)},
                           {"number", page.pager->number},
                           {"carrier", CarrierName(page.pager->coding)}};
    } else {
        // The key is present in both cases; a script can test it for null.
        object["pager"] = nullptr;
    }
    // Without this key, the listed readings are all there are.
    if (page.decoding.totalReadings > page.decoding.readings.size())
        object["total_readings"] = page.decoding.totalReadings;
    if (page.state == PageState::CutShort || page.state == PageState::Damaged) {
        object["stop_at"] = page.decoding.stopAt;
        object["reason"] = page.decoding.reason;
    } else if (page.state == PageState::Doubtful) {
        object["reason"] = kDoubtfulReason;
    }
    // Text that is not valid UTF-8 is written with replacement characters
    // rather than ending the program.
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
