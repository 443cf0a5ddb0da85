#include "Worker.h"

#include "Log.h"
#include "Sjis.h"

#include <algorithm>
#include <chrono>

namespace {

// The longest sleep between two looks at the queue, so that a page that
// kotobel2-send changed, or a clock that jumped, is noticed.
constexpr std::int64_t kMaxIdleMs = 1000;

std::string Label(const QueuedPage& page)
{
    return "page " + std::to_string(page.id) + " to " + page.recipient;
}

} // namespace

std::int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

Worker::Worker(std::string queuePath, ILine& line, RetrySchedule schedule)
    : m_queuePath(std::move(queuePath)), m_line(line), m_schedule(schedule)
{
}

Worker::~Worker()
{
    Stop();
}

bool Worker::Start(std::string& error)
{
    if (!m_queue.Open(m_queuePath, QueueOpen::Existing)) {
        error = m_queue.LastError();
        return false;
    }
    m_thread = std::thread([this] { Run(); });
    return true;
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
    // The end of a try that cannot be written (a full disk) is written
    // again every second: the page stays in sending meanwhile, and a stop
    // leaves it there to be sent again at the next start.
    for (;;) {
        if (m_queue.FinishTry(page.id, state, NowMs(), reason, notBeforeMs))
            return true;
        if (!m_queue.LastErrorMayPass()) {
            // The page was changed behind the gateway's back.
            LogLine(Label(page) + ": " + m_queue.LastError());
            return false;
        }
        LogLine(Label(page) + ": " + m_queue.LastError() + "; trying again in a second");
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_wake.wait_for(lock, std::chrono::milliseconds(kMaxIdleMs), [this] { return m_stop; }))
            return false;
    }
}

void Worker::Finish(const QueuedPage& page, const PageOutcome& outcome)
{
    std::int64_t now = NowMs();
    switch (outcome.result) {
    case SendResult::Sent:
        if (Record(page, PageState::Sent, outcome.reason))
            LogLine(Label(page) + ": sent" + (outcome.reason.empty() ? "" : " (" + outcome.reason + ")"));
        return;
    case SendResult::Stopped:
        // Left in sending: the next start sends it again.
        LogLine(Label(page) + ": interrupted by the stop, to be sent again at the next start");
        return;
    case SendResult::Rejected:
        if (Record(page, PageState::Failed, outcome.reason))
            LogLine(Label(page) + ": failed: " + outcome.reason);
        return;
    case SendResult::Failed:
        if (std::optional<std::int64_t> next = m_schedule.NextTry(page.tries, now, page.createdMs)) {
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

void Worker::Run()
{
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stop)
                return;
            m_woken = false;
        }
        std::optional<QueuedPage> page = m_queue.ClaimNext(NowMs());
        if (page) {
            LogLine(Label(*page) + ": sending, try " + std::to_string(page->tries));
            PageJob job{page->id, page->name, page->number, page->carrier, page->message};
            Finish(*page, m_line.Send(job));
            continue;
        }
        if (!m_queue.LastError().empty())
            LogLine(m_queue.LastError());
        std::int64_t wait = kMaxIdleMs;
        if (std::optional<std::int64_t> due = m_queue.NextDue())
            wait = std::clamp<std::int64_t>(*due - NowMs(), 0, kMaxIdleMs);
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait_for(lock, std::chrono::milliseconds(wait), [this] { return m_stop || m_woken; });
    }
}
