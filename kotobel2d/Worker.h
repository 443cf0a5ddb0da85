// The worker: one thread per line, each sending one page at a time, in the
// order they are due, and recording every try in the queue: its claim
// (named for the line), the moment its dial was written in full, and its
// end. While idle the first line's thread prunes pages that ended long ago,
// a small batch at a time.
//
// With several lines, each line takes the next due page that it can reach.
// A line whose try failed (its port gone or busy, its modem failing) is out
// of service until its back-off has passed, and its page goes back to the
// queue for another line without spending a try, as long as another line
// in service can reach it; the lines' states are written to a status file
// for kotobel2-send --queue (LineStatusFile.h). One line works exactly as
// the gateway always has: a failed try waits for the retry schedule.
#pragma once

#include "Line.h"
#include "PageQueue.h"
#include "RetrySchedule.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ClaimRenewer;

struct WorkerOptions {
    RetrySchedule schedule;
    // Pages that ended (sent, failed, cancelled) longer ago than this are
    // deleted; 0 keeps them.
    std::int64_t keepMs = 0;
    // Several lines: how long a line that failed stays out of service, the
    // first time and at most; the wait doubles at each failure in a row.
    // Both are multiplied by schedule.timeScale.
    std::int64_t lineBackOffMs = 5'000;
    std::int64_t lineBackOffMaxMs = 300'000;
    // Several lines: where their states are written; empty for nowhere.
    std::string statusPath;
    unsigned statusMode = 0600;
};

// One line that the worker sends through, with its own connection to the
// queue, opened; with a queue whose claims are leases (ClaimLeaseMs), a
// second connection, renewing, which renews the claim of its page.
struct WorkerLine {
    std::string name;  // "1", "2", ...
    std::string port;  // UTF-8, for the log and the status
    ILine* line = nullptr; // not owned
    PageReach reach;
    std::unique_ptr<PageQueue> queue;
    std::unique_ptr<PageQueue> renewing;
};

class Worker {
public:
    // One line: queue is the worker's own connection, opened; renewing as
    // in WorkerLine.
    Worker(std::unique_ptr<PageQueue> queue, ILine& line, WorkerOptions options,
           std::unique_ptr<PageQueue> renewing = nullptr);
    Worker(std::vector<WorkerLine> lines, WorkerOptions options);
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Takes back the tries that earlier runs left unfinished and starts the
    // threads. With a queue without leases, only a process that holds the
    // queue's lock may call it. False with the reason in error.
    bool Start(std::string& error);
    // True when a line can send to the number of this carrier. Safe from
    // any thread.
    bool Reaches(int carrier, const std::string& number) const;
    // A page was added: every free line looks at the queue now.
    void Wake();
    // Hangs up the sends that run, records their ends and ends the threads.
    void Stop();

private:
    struct Lane;

    void Run(Lane& lane);
    void LogRecovered(const std::vector<RecoveredPage>& pages);
    // claimLost: a shared queue's claim could not be renewed, and the send
    // was hung up for it.
    void Finish(Lane& lane, const QueuedPage& page, const PageOutcome& outcome, bool dialled, bool claimLost);
    // FinishTry until it holds; false when a stop came first.
    bool Record(Lane& lane, const QueuedPage& page, PageState state, const std::string& reason,
                std::int64_t notBeforeMs = 0);
    // One batch of pruning when it is time; true when more may be left.
    bool PruneSome(Lane& lane);
    // The line of lane failed in the try of page: it goes out of service;
    // true when the page was given back for another line.
    bool TakeOutOfService(Lane& lane, const QueuedPage& page, const std::string& reason);
    // Sets what lane is doing (page, or nothing when it ended) and writes
    // the status file; a line out of service whose try worked is back in
    // service, with a log line. Takes m_mutex.
    void SetBusy(Lane& lane, const QueuedPage* page, bool worked);
    // Writes the status file, written at nowMs (the calling line's clock:
    // each connection is used by its own thread only); m_mutex held.
    void Publish(std::int64_t nowMs);
    bool Several() const { return m_lanes.size() > 1; }

    WorkerOptions m_options;
    std::vector<std::unique_ptr<Lane>> m_lanes;
    std::int64_t m_nextPruneMs = 0;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
};
