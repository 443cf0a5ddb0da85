/*
 * Translates page states to their stored names and back through one table, so both directions
 * agree as long as each state keeps a single row.
 */
#include "PageState.h"

namespace {

struct StateName {
    PageState state;
    const char* name;
};

constexpr StateName kStateNames[] = {
    {PageState::Queued, "queued"}, {PageState::Sending, "sending"}, {PageState::Sent, "sent"},
    {PageState::Retrying, "retrying"}, {PageState::Failed, "failed"}, {PageState::Cancelled, "cancelled"},
};

} // namespace

const char* PageStateName(PageState state)
{
    for (const StateName& row : kStateNames)
        if (row.state == state)
            return row.name;
    return "queued";
}

std::optional<PageState> PageStateFromName(std::string_view name)
{
    for (const StateName& row : kStateNames)
        if (name == row.name)
            return row.state;
    // Names must match exactly: "Queued" or an empty name gives nullopt.
    return std::nullopt;
}

bool IsWaiting(PageState state)
{
    return state == PageState::Queued || state == PageState::Retrying;
}
