// A page written out: one line of text for a person, or one JSON object
// for a script (standard output's --json lines, the web page's events and
// GET /v1/pages). Both are UTF-8.
//
// The line holds tab-separated fields: the time, the pager's name, the
// code, the state, and the readings, the preferred one first. The state
// is "ok", "doubtful: why", "cut short at N: why", "damaged at N: why"
// (at the end for a code over the carrier's limit), "no pause:
// number and page cannot be split" or "no pager answers NUMBER"; after a
// stop the readings are those of the part before it.
#pragma once

#include "Page.h"

#include <string>

std::string PageLine(const Page& page);
std::string PageJson(const Page& page);

// The state's name in the JSON form: complete, doubtful, cut-short,
// damaged, unsplit, unknown-pager.
const char* StateName(PageState state);
// The time as ISO 8601 in local time, with milliseconds and the offset.
std::string IsoTime(std::chrono::system_clock::time_point time);
