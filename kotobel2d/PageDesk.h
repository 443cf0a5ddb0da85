// What the gateway's front ends other than SNPP (the HTTP API) ask of it:
// submit pages, look at them, cancel them, and page what an Alertmanager
// notification holds. Every text here is UTF-8.
#pragma once

#include "AlertNotification.h"
#include "PageQueue.h"
#include "PageState.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct DeskPage {
    std::int64_t id = 0;
    std::string recipient;
    std::string group;
    std::string text; // as the pager will show it
    std::string submitter;
    PageState state = PageState::Queued;
    int tries = 0;
    std::int64_t createdMs = 0;
    std::int64_t updatedMs = 0;
    std::int64_t notBeforeMs = 0;
    std::string reason;
};

struct DeskSubmission {
    std::vector<std::string> to; // names, entry numbers or groups
    std::string text;
    std::int64_t notBeforeMs = 0; // 0: at once
    std::string submitter;        // who, for the log and the queue
};

// Why a submission or a notification was not taken.
enum class DeskRefusal {
    None,
    Recipient,   // no such recipient
    Text,        // the text cannot be sent to a recipient
    Unavailable, // the queue cannot take pages now: try again later
};

struct DeskResult {
    DeskRefusal refusal = DeskRefusal::None;
    std::string reason;    // one line, when refused
    std::string recipient; // the recipient at fault, when there is one
    std::vector<std::int64_t> ids;
    std::vector<std::int64_t> cancelled; // pages cancelled instead of paging a recovery
    std::size_t duplicates = 0;          // alerts already paged, left out
};

class IPageDesk {
public:
    virtual ~IPageDesk() = default;
    // Commits one page for each recipient; returns once they are on disk.
    virtual DeskResult Submit(const DeskSubmission& submission) = 0;
    // The pages of notification's alerts to the recipient to, deduplicated
    // by each alert's fingerprint and status.
    virtual DeskResult SubmitAlerts(const AlertNotification& notification, const std::string& to,
                                    const std::string& submitter) = 0;
    // Nothing with an empty error when there is no such page.
    virtual std::optional<DeskPage> Get(std::int64_t id, std::string& error) = 0;
    virtual bool List(std::optional<PageState> state, std::vector<DeskPage>& pages, std::string& error) = 0;
    virtual CancelResult Cancel(std::int64_t id, const std::string& who) = 0;
};
