#include "Worker.h"

#include "ClaimRenewer.h"
#include "LineStatusFile.h"
#include "Log.h"

#include <algorithm>
#include <chrono>
#include <unistd.h>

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

std::int64_t SteadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

// One line's thread, its queue connection and its state.
struct Worker::Lane {
    enum class State { Idle, Sending, OutOfService, Stopped };

    WorkerLine line;
    std::string claimer;
    PageQueue* queue = nullptr; // line.queue
    // With a queue whose claims are leases: what renews them during a send.
    std::unique_ptr<ClaimRenewer> renewer;
    std::thread thread;
    bool woken = false;
    // The rest is guarded by the worker's mutex.
    State state = State::Idle;
    std::int64_t sinceMs = 0;
    std::int64_t pageId = 0;
    std::string recipient;
    int failures = 0;            // failed tries in a row
    std::int64_t backInMs = 0;   // out of service: the steady time it is tried again
    std::int64_t retryWallMs = 0; // the same on the queue's clock, for the status
    std::string reason;
};

namespace {

std::vector<WorkerLine> OneLine(std::unique_ptr<PageQueue> queue, ILine& line, std::unique_ptr<PageQueue> renewing)
{
    std::vector<WorkerLine> lines(1);
    lines[0].name = "1";
    lines[0].line = &line;
    lines[0].queue = std::move(queue);
    lines[0].renewing = std::move(renewing);
    return lines;
}

} // namespace

Worker::Worker(std::unique_ptr<PageQueue> queue, ILine& line, WorkerOptions options,
               std::unique_ptr<PageQueue> renewing)
    : Worker(OneLine(std::move(queue), line, std::move(renewing)), std::move(options))
{
}

Worker::Worker(std::vector<WorkerLine> lines, WorkerOptions options) : m_options(std::move(options))
{
    const std::string process = NewClaimerId();
    for (WorkerLine& line : lines) {
        auto lane = std::make_unique<Lane>();
        // One line keeps the process's name for its claims; several lines
        // add each line's to it.
        lane->claimer = lines.size() > 1 ? process + ":line" + line.name : process;
        lane->line = std::move(line);
        lane->queue = lane->line.queue.get();
        if (lane->line.renewing) {
            ILine* sending = lane->line.line;
            lane->renewer = std::make_unique<ClaimRenewer>(std::move(lane->line.renewing), lane->claimer,
                                                           [sending] { sending->HangUp(); });
        }
        m_lanes.push_back(std::move(lane));
    }
}

Worker::~Worker()
{
    Stop();
}

bool Worker::Start(std::string& error)
{
    // No line has claimed yet: every page in sending was left by a run
    // that stopped.
    PageQueue& first = *m_lanes.front()->queue;
    LogRecovered(first.RecoverClaims(m_lanes.front()->claimer));
    if (!first.LastError().empty()) {
        error = first.LastError();
        return false;
    }
    if (Several()) {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& lane : m_lanes)
            lane->sinceMs = lane->queue->NowMs();
        Publish(m_lanes.front()->queue->NowMs());
    }
    for (auto& lane : m_lanes) {
        Lane* l = lane.get();
        lane->thread = std::thread([this, l] { Run(*l); });
    }
    return true;
}

bool Worker::Reaches(int carrier, const std::string& number) const
{
    for (const auto& lane : m_lanes)
        if (lane->line.reach.Reaches(carrier, number))
            return true;
    return false;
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
    for (auto& lane : m_lanes)
        lane->woken = true;
    m_wake.notify_all();
}

void Worker::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        m_wake.notify_all();
    }
    for (auto& lane : m_lanes)
        lane->line.line->Stop();
    bool joined = false;
    for (auto& lane : m_lanes) {
        if (lane->thread.joinable()) {
            lane->thread.join();
            joined = true;
        }
    }
    if (joined && Several()) {
        std::lock_guard<std::mutex> lock(m_mutex);
        const std::int64_t now = m_lanes.front()->queue->NowMs();
        for (auto& lane : m_lanes) {
            lane->state = Lane::State::Stopped;
            lane->sinceMs = now;
            lane->pageId = 0;
            lane->recipient.clear();
        }
        Publish(now);
    }
}

void Worker::Publish(std::int64_t nowMs)
{
    if (m_options.statusPath.empty())
        return;
    LineStatusBoard board;
    board.pid = static_cast<long>(getpid());
    board.writtenMs = nowMs;
    for (const auto& lane : m_lanes) {
        LineStatus status;
        status.name = lane->line.name;
        status.port = lane->line.port;
        switch (lane->state) {
        case Lane::State::Idle: status.state = "idle"; break;
        case Lane::State::Sending: status.state = "sending"; break;
        case Lane::State::OutOfService: status.state = "out of service"; break;
        case Lane::State::Stopped: status.state = "stopped"; break;
        }
        status.sinceMs = lane->sinceMs;
        status.pageId = lane->pageId;
        status.recipient = lane->recipient;
        if (lane->state == Lane::State::OutOfService) {
            status.retryMs = lane->retryWallMs;
            status.reason = lane->reason;
        }
        board.lines.push_back(std::move(status));
    }
    std::string error;
    if (!WriteLineStatus(m_options.statusPath, board, m_options.statusMode, error))
        LogLine("the lines' states cannot be written: " + error);
}

void Worker::SetBusy(Lane& lane, const QueuedPage* page, bool worked)
{
    if (!Several())
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    std::int64_t now = lane.queue->NowMs();
    if (lane.state == Lane::State::OutOfService && page == nullptr) {
        if (!worked) {
            // The try ended before the line was used: still out of service.
            lane.pageId = 0;
            lane.recipient.clear();
            Publish(now);
            return;
        }
        // The try after the back-off went through.
        LogLine("line " + lane.line.name + " (" + lane.line.port + "): back in service");
        lane.failures = 0;
        lane.reason.clear();
    }
    if (page) {
        lane.pageId = page->id;
        lane.recipient = page->recipient;
    } else {
        lane.pageId = 0;
        lane.recipient.clear();
    }
    // A line out of service that tries a page stays out of service until
    // the try went through.
    if (lane.state != Lane::State::OutOfService || !page) {
        lane.state = page ? Lane::State::Sending : Lane::State::Idle;
        lane.sinceMs = now;
    }
    Publish(now);
}

bool Worker::TakeOutOfService(Lane& lane, const QueuedPage& page, const std::string& reason)
{
    bool handOn = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const std::int64_t now = lane.queue->NowMs();
        const double scale = m_options.schedule.timeScale;
        std::int64_t wait = m_options.lineBackOffMs;
        for (int n = 0; n < lane.failures && wait < m_options.lineBackOffMaxMs; ++n)
            wait *= 2;
        wait = static_cast<std::int64_t>(static_cast<double>(std::min(wait, m_options.lineBackOffMaxMs)) * scale);
        ++lane.failures;
        if (lane.state != Lane::State::OutOfService) {
            LogLine("line " + lane.line.name + " (" + lane.line.port + "): out of service: " + reason);
            lane.state = Lane::State::OutOfService;
            lane.sinceMs = now;
        }
        lane.reason = reason;
        lane.backInMs = SteadyMs() + wait;
        lane.retryWallMs = now + wait;
        lane.pageId = 0;
        lane.recipient.clear();
        // The page goes to another line when one in service reaches it;
        // when none does, the try counts as the single line's try does.
        for (const auto& other : m_lanes)
            if (other.get() != &lane && other->state != Lane::State::OutOfService
                && other->state != Lane::State::Stopped && other->line.reach.Reaches(page.carrier, page.number))
                handOn = true;
        Publish(now);
    }
    if (!handOn)
        return false;
    if (!lane.queue->ReleaseClaim(page.id, "line " + lane.line.name + " failed: " + reason)) {
        LogLine(Label(page) + ": " + lane.queue->LastError());
        return false;
    }
    LogLine(Label(page) + ": line " + lane.line.name + " failed (" + reason
            + "); queued again for another line, the try not counted");
    Wake();
    return true;
}

bool Worker::Record(Lane& lane, const QueuedPage& page, PageState state, const std::string& reason,
                    std::int64_t notBeforeMs)
{
    // The end of a try that cannot be written (a disk full even after the
    // reserve was given back) is written again every second: the page stays
    // in sending meanwhile, and a stop leaves it there for the next start.
    for (;;) {
        if (lane.queue->FinishTry(page.id, state, reason, notBeforeMs))
            return true;
        if (!lane.queue->LastErrorMayPass()) {
            // The page was changed behind the gateway's back.
            LogLine(Label(page) + ": " + lane.queue->LastError());
            return false;
        }
        LogLine(Label(page) + ": " + lane.queue->LastError() + "; trying again in a second");
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_wake.wait_for(lock, std::chrono::milliseconds(kMaxIdleMs), [this] { return m_stop; }))
            return false;
    }
}

void Worker::Finish(Lane& lane, const QueuedPage& page, const PageOutcome& outcome, bool dialled, bool claimLost)
{
    std::int64_t now = lane.queue->NowMs();
    switch (outcome.result) {
    case SendResult::Sent:
        SetBusy(lane, nullptr, true);
        if (Record(lane, page, PageState::Sent, outcome.reason))
            LogLine(Label(page) + ": sent" + (outcome.reason.empty() ? "" : " (" + outcome.reason + ")"));
        return;
    case SendResult::Stopped:
        if (claimLost)
            SetBusy(lane, nullptr, false);
        if (dialled) {
            // The modem has the whole dial: the pager got the page, and a
            // second dial would page it twice.
            if (Record(lane, page, PageState::Sent,
                       claimLost ? "hung up after the dial: its claim could not be renewed"
                                 : "hung up by the gateway's stop after the dial"))
                LogLine(Label(page) + (claimLost ? ": sent (hung up after the dial: its claim could not be renewed)"
                                                 : ": sent (the stop hung up after the dial)"));
            return;
        }
        if (claimLost) {
            // A shared queue's page that another gateway may send at once,
            // or has taken back already (the record then fails).
            if (Record(lane, page, PageState::Queued,
                       "sent again: hung up before the dial, since its claim could not be renewed"))
                LogLine(Label(page) + ": hung up before its dial, since its claim could not be renewed; queued again");
            return;
        }
        // Back to the queue, due at once: the next start sends it, and it
        // may be cancelled meanwhile. Should the record fail, the page stays
        // in sending, which the next start takes back all the same.
        if (Record(lane, page, PageState::Queued, "the gateway stopped before the dial"))
            LogLine(Label(page) + ": interrupted by the stop before its dial, queued again for the next start");
        return;
    case SendResult::Rejected:
        SetBusy(lane, nullptr, false);
        if (Record(lane, page, PageState::Failed, outcome.reason))
            LogLine(Label(page) + ": failed: " + outcome.reason);
        return;
    case SendResult::Failed:
        if (Several() && TakeOutOfService(lane, page, outcome.reason))
            return;
        if (std::optional<std::int64_t> next = m_options.schedule.NextTry(page.tries, now, page.createdMs)) {
            if (Record(lane, page, PageState::Retrying, outcome.reason, *next))
                LogLine(Label(page) + ": retrying in " + std::to_string((*next - now + 999) / 1000)
                        + " s: " + outcome.reason);
        } else if (Record(lane, page, PageState::Failed,
                          outcome.reason + " (after " + std::to_string(page.tries) + " tries)")) {
            LogLine(Label(page) + ": failed after " + std::to_string(page.tries) + " tries: " + outcome.reason);
        }
        return;
    }
}

bool Worker::PruneSome(Lane& lane)
{
    // The first line prunes for all.
    if (&lane != m_lanes.front().get())
        return false;
    std::int64_t now = lane.queue->NowMs();
    if (m_options.keepMs <= 0 || now < m_nextPruneMs)
        return false;
    int pruned = lane.queue->Prune(now - m_options.keepMs, kPruneBatch);
    if (pruned < 0)
        LogLine(lane.queue->LastError());
    if (pruned < kPruneBatch) {
        m_nextPruneMs = now + kPruneEveryMs;
        return false;
    }
    return true;
}

void Worker::Run(Lane& lane)
{
    for (;;) {
        std::int64_t backInMs = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stop)
                return;
            lane.woken = false;
            if (lane.state == Lane::State::OutOfService)
                backInMs = lane.backInMs;
        }
        std::int64_t wait = kMaxIdleMs;
        // A shared queue's pages whose lease ran out are taken back by
        // whichever gateway looks first.
        if (lane.renewer)
            LogRecovered(lane.queue->RecoverClaims(lane.claimer));
        if (backInMs == 0 || SteadyMs() >= backInMs) {
            std::optional<QueuedPage> page = lane.queue->ClaimNext(lane.claimer, lane.line.reach);
            if (page) {
                if (lane.renewer)
                    lane.renewer->Hold(page->id);
                LogLine(Label(*page) + ": sending" + (Several() ? " on line " + lane.line.name : "") + ", try "
                        + std::to_string(page->tries));
                SetBusy(lane, &*page, false);
                bool dialled = false;
                PageJob job{page->id, page->name, page->number, page->carrier, page->message, {}};
                job.dialled = [&] {
                    // Written at once, while the line is held: a stop from now
                    // on counts the page as sent, at this start and the next.
                    dialled = true;
                    if (!lane.queue->MarkDialled(page->id))
                        LogLine(Label(*page) + ": " + lane.queue->LastError());
                };
                PageOutcome outcome = lane.line.line->Send(job);
                bool lost = lane.renewer && lane.renewer->Release();
                Finish(lane, *page, outcome, dialled, lost);
                // A gateway that is never idle still prunes, a batch a page.
                PruneSome(lane);
                continue;
            }
            if (!lane.queue->LastError().empty())
                LogLine(lane.queue->LastError());
            if (PruneSome(lane))
                continue;
            if (std::optional<std::int64_t> due = lane.queue->NextDue())
                wait = std::clamp<std::int64_t>(*due - lane.queue->NowMs(), 0, kMaxIdleMs);
        } else {
            wait = std::clamp<std::int64_t>(backInMs - SteadyMs(), 0, kMaxIdleMs);
        }
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait_for(lock, std::chrono::milliseconds(wait), [this, &lane] { return m_stop || lane.woken; });
    }
}
