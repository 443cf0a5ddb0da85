/*
 * Stores pages in the gateway's queue and polls a stored page for its outcome, turning both into
 * exit codes. SubmitPages and WaitForPage each open the queue through OpenQueue, the first
 * creating it if need be, the second only reading. Ids and nothing else go to standard output, so
 * a script can hand a printed id to a later wait; reasons go to standard error.
 */
#include "QueueSubmit.h"

#include "ExitCodes.h"
#include "QueueCommands.h"
#include "QueuePath.h"
#include "OpenPageQueue.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <pwd.h>
#include <thread>
#include <unistd.h>

namespace {

// The queue that path names, or nullptr after the reason was told.
std::unique_ptr<PageQueue> OpenQueue(const std::string& path, QueueOpen mode, int& nExit)
{
    const std::string file = path.empty() ? DefaultQueuePath() : path;
    // No path at all counts as a usage error, while a queue that fails to open gives EXIT_QUEUE.
    // nExit is written only when nullptr is returned.
    if (file.empty()) {
        std::fprintf(stderr, "kotobel2-send: no place for the queue: give --queue FILE\n");
        nExit = EXIT_USAGE;
        return nullptr;
    }
    std::string error;
    std::unique_ptr<PageQueue> queue = OpenPageQueue(file, mode, error);
    if (!queue) {
        std::fprintf(stderr, "kotobel2-send: %s\n", error.c_str());
        nExit = EXIT_QUEUE;
    }
    return queue;
}

} // namespace

// Uses the real user id; one without a password entry still gives a name, such as "kotobel2-send
// uid 1234".
std::string SubmitterName()
{
    // The password database rather than getlogin: cron and a mail system
    // run the command with no terminal and no login record.
    std::string user;
    if (const passwd* pw = getpwuid(getuid()))
        user = pw->pw_name;
    else
        user = "uid " + std::to_string(getuid());
    return "kotobel2-send " + user;
}

int SubmitPages(const std::string& queuePath, const std::vector<NewPage>& pages)
{
    int nExit = EXIT_QUEUE;
    std::unique_ptr<PageQueue> queue = OpenQueue(queuePath, QueueOpen::Create, nExit);
    if (!queue)
        return nExit;
    // The caller's pages are const, so a copy is stamped. One reading of the queue's own clock
    // makes them all due at the same moment.
    std::vector<NewPage> due = pages;
    const std::int64_t now = queue->NowMs();
    for (NewPage& page : due)
        page.notBeforeMs = now;
    std::vector<std::int64_t> ids;
    if (!queue->Add(due, ids)) {
        std::fprintf(stderr, "kotobel2-send: the queue did not take the page: %s\n",
                     queue->LastErrorWasFull() ? "the queue's disk is full" : queue->LastError().c_str());
        return EXIT_QUEUE;
    }
    for (std::int64_t id : ids)
        std::printf("%lld\n", static_cast<long long>(id));
    // The pages are stored: a failed print is told, and the exit code
    // still says they were taken, so that a retry does not page twice.
    if (std::fflush(stdout) != 0)
        std::fprintf(stderr, "kotobel2-send: the pages are queued, but their ids could not be printed\n");
    return EXIT_SENT;
}

int WaitForPage(const std::string& queuePath, std::int64_t id, std::int64_t nTimeoutSeconds)
{
    int nExit = EXIT_QUEUE;
    std::unique_ptr<PageQueue> queue = OpenQueue(queuePath, QueueOpen::ReadOnly, nExit);
    if (!queue)
        return nExit;
    using Clock = std::chrono::steady_clock;
    // A steady clock keeps the limit right when the system time is set. A negative limit becomes 0
    // here only to give a valid value; the check below then ignores the deadline.
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(nTimeoutSeconds < 0 ? 0 : nTimeoutSeconds);
    for (;;) {
        const std::optional<QueuedPage> page = queue->Get(id);
        if (!page) {
            // An empty result means either a failed read or an unknown id, and only the error text
            // separates them. A failed read ends the wait at once, without another try.
            if (!queue->LastError().empty()) {
                std::fprintf(stderr, "kotobel2-send: %s\n", queue->LastError().c_str());
                return EXIT_QUEUE;
            }
            std::fprintf(stderr, "kotobel2-send: the queue has no page %lld\n", static_cast<long long>(id));
            return EXIT_NOT_WAITING;
        }
        switch (page->state) {
        case PageState::Sent:
            return EXIT_SENT;
        case PageState::Failed:
            std::fprintf(stderr, "kotobel2-send: page %lld failed: %s\n", static_cast<long long>(id),
                         page->reason.c_str());
            return EXIT_PAGE_FAILED;
        case PageState::Cancelled:
            std::fprintf(stderr, "kotobel2-send: page %lld was cancelled: %s\n", static_cast<long long>(id),
                         page->reason.c_str());
            return EXIT_PAGE_CANCELLED;
        case PageState::Queued:
        case PageState::Sending:
        case PageState::Retrying:
            break;
        }
        // Checked after the page was read, so a page that has ended is reported as such even past
        // the deadline. With a limit of 0 there is exactly one look and no sleep.
        if (nTimeoutSeconds >= 0 && Clock::now() >= deadline) {
            std::fprintf(stderr, "kotobel2-send: page %lld is still %s\n", static_cast<long long>(id),
                         PageStateName(page->state));
            return EXIT_STILL_WAITING;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}
