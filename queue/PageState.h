// The states of a queued page and their names as the database stores them.
//
//   queued ──> sending ──> sent
//     │  ▲        ├──────> retrying ──> sending ...
//     │  └────────┤ (found in sending at start: sent again)
//     │           └──────> failed
//     └──> cancelled   (also from retrying)
#pragma once

#include <optional>
#include <string_view>

enum class PageState { Queued, Sending, Sent, Retrying, Failed, Cancelled };

// The name stored in the database ("queued", "sending", ...).
const char* PageStateName(PageState state);
std::optional<PageState> PageStateFromName(std::string_view name);

// A page in this state waits for the worker and may still be cancelled.
bool IsWaiting(PageState state);
