/*
 * Turns one parsed HTTP request into calls on the page desk, and the desk's answer into a status
 * and a JSON body. HandleHttpRequest chooses by path first and by method second, so a known path
 * with a wrong method gets 405 and an unknown path 404. The handlers check body and query before
 * they touch the desk and answer 400 for what they cannot use. Nothing is kept between requests,
 * so calls from several threads meet only in the desk. The time functions at the end convert
 * between RFC 3339 text and milliseconds since the epoch.
 */
#include "HttpApi.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdio>
#include <ctime>

namespace {

using nlohmann::json;

HttpResponse Json(int status, const json& body)
{
    HttpResponse response;
    response.status = status;
    // Invalid UTF-8 from a stored text is shown replaced, never refused.
    response.body = body.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
    return response;
}

HttpResponse Error(int status, const std::string& reason)
{
    return Json(status, json{{"error", reason}});
}

// The same string serves the message and the Allow header, which HTTP requires with a 405, so it
// must be a comma-separated list of methods.
HttpResponse MethodNotAllowed(const char* allow)
{
    HttpResponse response = Error(405, "this path takes only " + std::string(allow));
    response.allow = allow;
    return response;
}

// A time of zero or less comes out as null and not as a date in 1970, so that a client can tell an
// unset time from a real one.
json TimeOrNull(std::int64_t ms)
{
    return ms > 0 ? json(FormatRfc3339(ms)) : json(nullptr);
}

json PageJson(const DeskPage& page)
{
    return json{{"id", page.id},
                {"to", page.recipient},
                {"group", page.group},
                {"text", page.text},
                {"submitter", page.submitter},
                {"state", PageStateName(page.state)},
                {"tries", page.tries},
                {"created", TimeOrNull(page.createdMs)},
                {"updated", TimeOrNull(page.updatedMs)},
                {"not_before", TimeOrNull(page.notBeforeMs)},
                {"reason", page.reason}};
}

// The answer to a refused submission or notification.
HttpResponse Refused(const DeskResult& result)
{
    json body{{"error", result.reason}};
    // The key is left out, not sent empty, when the refusal concerns no single recipient.
    if (!result.recipient.empty())
        body["recipient"] = result.recipient;
    // A fault in the request itself gets 422; an unavailable desk gets 503 with a hint to retry.
    // Callers rule out None before they come here.
    switch (result.refusal) {
    case DeskRefusal::Recipient:
    case DeskRefusal::Text:
        return Json(422, body);
    case DeskRefusal::Unavailable:
    case DeskRefusal::None:
        break;
    }
    HttpResponse response = Json(503, body);
    response.retryAfterSeconds = 5;
    return response;
}

// Takes the text as a whole or not at all: from_chars skips no blanks and accepts no plus sign,
// ptr must reach the end, and a number beyond 64 bits sets ec. So 42 is taken, while 42x, +42, 0
// and -1 are not.
std::optional<std::int64_t> ParseId(const std::string& text)
{
    std::int64_t id = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, id);
    if (ec != std::errc() || ptr != end || id <= 0)
        return std::nullopt;
    return id;
}

HttpResponse PostPage(IPageDesk& desk, const HttpRequest& request)
{
    // With the last argument false, a syntax error yields a discarded value instead of an
    // exception.
    const json doc = json::parse(request.body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return Error(400, "the body is not a JSON object");
    DeskSubmission submission;
    const auto to = doc.find("to");
    // A single string counts as a list of one. A missing key, an empty array or a value of another
    // type leaves the list empty, and the check after this refuses them all alike.
    if (to != doc.end() && to->is_string()) {
        submission.to.push_back(to->get<std::string>());
    } else if (to != doc.end() && to->is_array()) {
        for (const json& name : *to) {
            if (!name.is_string())
                return Error(400, "\"to\" holds something that is not a string");
            submission.to.push_back(name.get<std::string>());
        }
    }
    if (submission.to.empty())
        return Error(400, "\"to\" names no recipient");
    const auto text = doc.find("text");
    if (text == doc.end() || !text->is_string())
        return Error(400, "\"text\" is missing or not a string");
    submission.text = text->get<std::string>();
    // A null hold_until counts as absent. A value that is not a string takes the same 400 as a
    // text that does not parse, since get would throw on it.
    if (auto hold = doc.find("hold_until"); hold != doc.end() && !hold->is_null()) {
        std::optional<std::int64_t> ms = hold->is_string() ? ParseRfc3339(hold->get<std::string>()) : std::nullopt;
        if (!ms)
            return Error(400, "\"hold_until\" is not an RFC 3339 time such as 2027-01-03T10:00:00+09:00");
        submission.notBeforeMs = *ms;
    }
    // The submitter comes from the listener; a key of that name in the body has no effect.
    submission.submitter = request.submitter;
    const DeskResult result = desk.Submit(submission);
    if (result.refusal != DeskRefusal::None)
        return Refused(result);
    return Json(201, json{{"ids", result.ids}});
}

HttpResponse PostAlerts(IPageDesk& desk, const HttpRequest& request)
{
    const auto to = request.query.find("to");
    if (to == request.query.end() || to->second.empty())
        return Error(400, "the address names no recipient: add ?to=NAME");
    AlertNotification notification;
    std::string error;
    if (!ParseAlertNotification(request.body, notification, error))
        return Error(400, error);
    const DeskResult result = desk.SubmitAlerts(notification, to->second, request.submitter);
    if (result.refusal != DeskRefusal::None)
        return Refused(result);
    // The answer is 200 and not 201, since a notification may also only cancel pages or repeat
    // known alerts, creating nothing.
    return Json(200, json{{"ids", result.ids}, {"cancelled", result.cancelled}, {"duplicates", result.duplicates}});
}

HttpResponse ListPages(IPageDesk& desk, const HttpRequest& request)
{
    // The word waiting is a group of states that IsWaiting defines, not one state. For it the desk
    // is asked without a state, as with no filter, and the loop further down drops the pages that
    // do not belong.
    std::optional<PageState> state;
    bool waiting = false;
    if (auto it = request.query.find("state"); it != request.query.end()) {
        if (it->second == "waiting") {
            waiting = true;
        } else {
            state = PageStateFromName(it->second);
            if (!state)
                return Error(400, "no such state: " + it->second);
        }
    }
    std::vector<DeskPage> pages;
    std::string error;
    if (!desk.List(state, pages, error)) {
        HttpResponse response = Error(503, error);
        response.retryAfterSeconds = 5;
        return response;
    }
    json list = json::array();
    for (const DeskPage& page : pages) {
        if (!waiting || IsWaiting(page.state))
            list.push_back(PageJson(page));
    }
    return Json(200, json{{"pages", list}});
}

HttpResponse OnePage(IPageDesk& desk, const HttpRequest& request, std::int64_t id)
{
    if (request.method == "GET") {
        std::string error;
        // An empty result has two meanings, told apart by error: a text there means that the queue
        // could not be read (503), none that there is no such page (404).
        std::optional<DeskPage> page = desk.Get(id, error);
        if (page)
            return Json(200, PageJson(*page));
        if (!error.empty()) {
            HttpResponse response = Error(503, error);
            response.retryAfterSeconds = 5;
            return response;
        }
        return Error(404, "no page " + std::to_string(id));
    }
    if (request.method == "DELETE") {
        // A page that exists but can no longer be withdrawn is a conflict (409), not a missing
        // page. Error leaves the switch for the 503 that follows it.
        switch (desk.Cancel(id, request.submitter)) {
        case CancelResult::Cancelled:
            return Json(200, json{{"id", id}, {"state", PageStateName(PageState::Cancelled)}});
        case CancelResult::NotFound:
            return Error(404, "no page " + std::to_string(id));
        case CancelResult::NotWaiting:
            return Error(409, "page " + std::to_string(id) + " is no longer waiting");
        case CancelResult::Error:
            break;
        }
        HttpResponse response = Error(503, "the queue cannot cancel the page now");
        response.retryAfterSeconds = 5;
        return response;
    }
    return MethodNotAllowed("GET, DELETE");
}

} // namespace

HttpResponse HandleHttpRequest(IPageDesk& desk, const HttpRequest& request)
{
    static const std::string kPages = "/v1/pages";
    // The form with a trailing slash must be matched here, or the prefix test further down would
    // take it for a page with an empty id.
    if (request.path == kPages || request.path == kPages + "/") {
        if (request.method == "POST")
            return PostPage(desk, request);
        if (request.method == "GET")
            return ListPages(desk, request);
        return MethodNotAllowed("GET, POST");
    }
    // The comparison includes the slash, so /v1/pagesX does not match. The rest must be one id:
    // /v1/pages/42 is page 42, /v1/pages/42/x a 404.
    if (request.path.compare(0, kPages.size() + 1, kPages + "/") == 0) {
        std::optional<std::int64_t> id = ParseId(request.path.substr(kPages.size() + 1));
        if (!id)
            return Error(404, "no such page: " + request.path);
        return OnePage(desk, request, *id);
    }
    if (request.path == "/v1/alertmanager") {
        if (request.method == "POST")
            return PostAlerts(desk, request);
        return MethodNotAllowed("POST");
    }
    return Error(404, "no such path: " + request.path);
}

std::optional<std::int64_t> ParseRfc3339(const std::string& text)
{
    int year, month, day, hour, minute, second, used = 0;
    // The separator is matched but not stored, hence six conversions. The count from %n must be
    // 19, which refuses shortened fields: 2027-1-3T10:00:00 is only 17 long.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%*1[Tt ]%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                    &used) != 6
        || used != 19)
        return std::nullopt;
    // A second of 60 is let through for leap seconds; timegm carries it into the next minute.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    std::size_t pos = 19;
    std::int64_t millis = 0;
    if (pos < text.size() && text[pos] == '.') {
        std::size_t digits = 0;
        // Digits after the third are consumed but dropped, so .1239 gives 123 without rounding.
        for (++pos; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos, ++digits) {
            if (digits < 3)
                millis = millis * 10 + (text[pos] - '0');
        }
        if (digits == 0)
            return std::nullopt;
        // Scales a short fraction to milliseconds: .5 leaves millis at 5 with one digit, and two
        // rounds make it 500.
        for (; digits < 3; ++digits)
            millis *= 10;
    }
    std::int64_t offsetMinutes = 0;
    // All that is left must be the zone, so trailing text is refused, and so is a time without a
    // zone.
    const std::string zone = text.substr(pos);
    if (zone == "Z" || zone == "z") {
        offsetMinutes = 0;
    } else {
        int oh = 0, om = 0, zoneUsed = 0;
        char sign = 0;
        if (std::sscanf(zone.c_str(), "%c%2d:%2d%n", &sign, &oh, &om, &zoneUsed) != 3 || zoneUsed != 6
            || zone.size() != 6 || (sign != '+' && sign != '-') || oh > 23 || om > 59)
            return std::nullopt;
        // The sign applies to hours and minutes together: +09:00 gives 540, -03:30 gives -210.
        offsetMinutes = (sign == '-' ? -1 : 1) * (oh * 60 + om);
    }
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // timegm reads the fields as UTC whatever the server's own time zone. Subtracting the offset
    // then gives the instant: 10:00 at +09:00 becomes 01:00 UTC.
    const std::int64_t seconds = static_cast<std::int64_t>(timegm(&tm)) - offsetMinutes * 60;
    return seconds * 1000 + millis;
}

std::string FormatRfc3339(std::int64_t ms)
{
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    // gmtime_r writes to this call's own tm; gmtime would share one buffer among the request
    // threads.
    gmtime_r(&seconds, &tm);
    char text[80];
    // For example, 1500 gives 1970-01-01T00:00:01.500Z.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms % 1000));
    return text;
}
