// The gateway's HTTP API, apart from any socket: a request in, a response
// out. The listener (HttpListener) feeds it whole requests.
//
//   POST   /v1/pages                 {"to": [...], "text": "...", "hold_until": "..."}
//   GET    /v1/pages/ID
//   GET    /v1/pages[?state=STATE]   STATE: waiting or a state's name
//   DELETE /v1/pages/ID
//   POST   /v1/alertmanager?to=NAME  Alertmanager's webhook (version 4)
#pragma once

#include "PageDesk.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// The largest request body taken; Alertmanager's notification of 1,000
// alerts is about 600 KB.
inline constexpr std::size_t HTTP_BODY_MAX = 4 * 1024 * 1024;

struct HttpRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> query;
    std::string body;
    std::string submitter; // who asks, as the queue and the log name them
};

struct HttpResponse {
    int status = 200;
    std::string body; // JSON
    std::string allow; // for 405: the methods the path takes
    int retryAfterSeconds = 0;
};

HttpResponse HandleHttpRequest(IPageDesk& desk, const HttpRequest& request);

// An RFC 3339 time ("2027-01-03T10:00:00+09:00", "...Z", with or without
// fractions of a second) in milliseconds since the epoch.
std::optional<std::int64_t> ParseRfc3339(const std::string& text);
// Milliseconds since the epoch as an RFC 3339 time in UTC, to the
// millisecond.
std::string FormatRfc3339(std::int64_t ms);
