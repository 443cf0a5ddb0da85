// The states of a queued page and their names as the database stores them.
//
//   queued ──> sending ──> sent
//     │  ▲        ├──────> retrying ──> sending ...
//     │  └────────┤ (a stop before the dial, or found undialled in
//     │           │  sending at a start: sent again)
//     │           └──────> failed
//     └──> cancelled   (also from retrying)
//
// A try whose dial was written ends sent, also when a stop or a crash
// ended it: the pager has the page.
#pragma once

#include <optional>
#include <string_view>

enum class PageState { Queued, Sending, Sent, Retrying, Failed, Cancelled };

// The name stored in the database ("queued", "sending", ...).
const char* PageStateName(PageState state);
std::optional<PageState> PageStateFromName(std::string_view name);

// A page in this state waits for the worker and may still be cancelled.
bool IsWaiting(PageState state);
