#include "Worker.h"

#include "ClaimRenewer.h"
#include "Log.h"

#include <algorithm>
#include <chrono>

namespace {

// The longest sleep between two looks at the queue, so that a page that
// kotobel2-send changed, or a clock that jumped, is noticed.
constexpr std::int64_t kMaxIdleMs = 1000;
// Pruning: at most this many pages a transaction, so that intake never
// waits long for it, and a look for old pages at most this often.
constexpr int kPruneBatch = 200;
constexpr std::int64_t kPruneEveryMs = 60'000;

std::string Label(const QueuedPage& page)
{
    return "page " + std::to_string(page.id) + " to " + page.recipient;
}

} // namespace

Worker::Worker(std::unique_ptr<PageQueue> queue, ILine& line, WorkerOptions options,
               std::unique_ptr<PageQueue> renewing)
    : m_queue(std::move(queue)), m_line(line), m_options(options)
{
    if (renewing)
        m_renewer = std::make_unique<ClaimRenewer>(std::move(renewing), m_claimer, [this] { m_line.HangUp(); });
}

Worker::~Worker()
{
    Stop();
}

bool Worker::Start(std::string& error)
{
    LogRecovered(m_queue->RecoverClaims(m_claimer));
    if (!m_queue->LastError().empty()) {
        error = m_queue->LastError();
        return false;
    }
    m_thread = std::thread([this] { Run(); });
    return true;
}

void Worker::LogRecovered(const std::vector<RecoveredPage>& pages)
{
    for (const RecoveredPage& left : pages)
        LogLine(Label(left.page)
                + (left.dialled ? ": counted as sent, since its dial was written before the gateway stopped"
                                : ": queued again, since the gateway stopped during its send"));
}

void Worker::Wake()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_woken = true;
    m_wake.notify_one();
}

void Worker::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        m_wake.notify_one();
    }
    m_line.Stop();
    if (m_thread.joinable())
        m_thread.join();
}

bool Worker::Record(const QueuedPage& page, PageState state, const std::string& reason, std::int64_t notBeforeMs)
{
    // The end of a try that cannot be written (a disk full even after the
    // reserve was given back) is written again every second: the page stays
    // in sending meanwhile, and a stop leaves it there for the next start.
    for (;;) {
        if (m_queue->FinishTry(page.id, state, reason, notBeforeMs))
            return true;
        if (!m_queue->LastErrorMayPass()) {
            // The page was changed behind the gateway's back.
            LogLine(Label(page) + ": " + m_queue->LastError());
            return false;
        }
        LogLine(Label(page) + ": " + m_queue->LastError() + "; trying again in a second");
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_wake.wait_for(lock, std::chrono::milliseconds(kMaxIdleMs), [this] { return m_stop; }))
            return false;
    }
}

void Worker::Finish(const QueuedPage& page, const PageOutcome& outcome, bool dialled, bool claimLost)
{
    std::int64_t now = m_queue->NowMs();
    switch (outcome.result) {
    case SendResult::Sent:
        if (Record(page, PageState::Sent, outcome.reason))
            LogLine(Label(page) + ": sent" + (outcome.reason.empty() ? "" : " (" + outcome.reason + ")"));
        return;
    case SendResult::Stopped:
        if (dialled) {
            // The modem has the whole dial: the pager got the page, and a
            // second dial would page it twice.
            if (Record(page, PageState::Sent, claimLost ? "hung up after the dial: its claim could not be renewed"
                                                        : "hung up by the gateway's stop after the dial"))
                LogLine(Label(page) + (claimLost ? ": sent (hung up after the dial: its claim could not be renewed)"
                                                 : ": sent (the stop hung up after the dial)"));
            return;
        }
        if (claimLost) {
            // A shared queue's page that another gateway may send at once,
            // or has taken back already (the record then fails).
            if (Record(page, PageState::Queued, "sent again: hung up before the dial, since its claim could not "
                                                "be renewed"))
                LogLine(Label(page) + ": hung up before its dial, since its claim could not be renewed; queued again");
            return;
        }
        // Back to the queue, due at once: the next start sends it, and it
        // may be cancelled meanwhile. Should the record fail, the page stays
        // in sending, which the next start takes back all the same.
        if (Record(page, PageState::Queued, "the gateway stopped before the dial"))
            LogLine(Label(page) + ": interrupted by the stop before its dial, queued again for the next start");
        return;
    case SendResult::Rejected:
        if (Record(page, PageState::Failed, outcome.reason))
            LogLine(Label(page) + ": failed: " + outcome.reason);
        return;
    case SendResult::Failed:
        if (std::optional<std::int64_t> next = m_options.schedule.NextTry(page.tries, now, page.createdMs)) {
            if (Record(page, PageState::Retrying, outcome.reason, *next))
                LogLine(Label(page) + ": retrying in " + std::to_string((*next - now + 999) / 1000)
                        + " s: " + outcome.reason);
        } else if (Record(page, PageState::Failed,
                          outcome.reason + " (after " + std::to_string(page.tries) + " tries)")) {
            LogLine(Label(page) + ": failed after " + std::to_string(page.tries) + " tries: " + outcome.reason);
        }
        return;
    }
}

bool Worker::PruneSome()
{
    std::int64_t now = m_queue->NowMs();
    if (m_options.keepMs <= 0 || now < m_nextPruneMs)
        return false;
    int pruned = m_queue->Prune(now - m_options.keepMs, kPruneBatch);
    if (pruned < 0)
        LogLine(m_queue->LastError());
    if (pruned < kPruneBatch) {
        m_nextPruneMs = now + kPruneEveryMs;
        return false;
    }
    return true;
}

void Worker::Run()
{
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stop)
                return;
            m_woken = false;
        }
        // A shared queue's pages whose lease ran out are taken back by
        // whichever gateway looks first.
        if (m_renewer)
            LogRecovered(m_queue->RecoverClaims(m_claimer));
        std::optional<QueuedPage> page = m_queue->ClaimNext(m_claimer);
        if (page) {
            if (m_renewer)
                m_renewer->Hold(page->id);
            LogLine(Label(*page) + ": sending, try " + std::to_string(page->tries));
            bool dialled = false;
            PageJob job{page->id, page->name, page->number, page->carrier, page->message, {}};
            job.dialled = [&] {
                // Written at once, while the line is held: a stop from now on
                // counts the page as sent, at this start and the next.
                dialled = true;
                if (!m_queue->MarkDialled(page->id))
                    LogLine(Label(*page) + ": " + m_queue->LastError());
            };
            PageOutcome outcome = m_line.Send(job);
            bool lost = m_renewer && m_renewer->Release();
            Finish(*page, outcome, dialled, lost);
            // A gateway that is never idle still prunes, a batch a page.
            PruneSome();
            continue;
        }
        if (!m_queue->LastError().empty())
            LogLine(m_queue->LastError());
        if (PruneSome())
            continue;
        std::int64_t wait = kMaxIdleMs;
        if (std::optional<std::int64_t> due = m_queue->NextDue())
            wait = std::clamp<std::int64_t>(*due - m_queue->NowMs(), 0, kMaxIdleMs);
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait_for(lock, std::chrono::milliseconds(wait), [this] { return m_stop || m_woken; });
    }
}
