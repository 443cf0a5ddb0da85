// The worker: one thread that sends one page at a time, in the order they
// are due, through the line, and records every try in the queue:
// its claim, the moment its dial was written in full, and its end. While
// idle it prunes pages that ended long ago, a small batch at a time.
#pragma once

#include "Line.h"
#include "PageQueue.h"
#include "RetrySchedule.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class ClaimRenewer;

struct WorkerOptions {
    RetrySchedule schedule;
    // Pages that ended (sent, failed, cancelled) longer ago than this are
    // deleted; 0 keeps them.
    std::int64_t keepMs = 0;
};

class Worker {
public:
    // queue is the worker's own connection, opened. With a queue whose
    // claims are leases (ClaimLeaseMs), renewing is a second connection to
    // it, which renews the claim of the page being sent.
    Worker(std::unique_ptr<PageQueue> queue, ILine& line, WorkerOptions options,
           std::unique_ptr<PageQueue> renewing = nullptr);
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Takes back the tries that earlier runs left unfinished and starts the
    // thread. With a queue without leases, only a process that holds the
    // queue's lock may call it. False with the reason in error.
    bool Start(std::string& error);
    // A page was added: look at the queue now.
    void Wake();
    // Hangs up a send that runs, records its end and ends the thread.
    void Stop();

private:
    void Run();
    void LogRecovered(const std::vector<RecoveredPage>& pages);
    // claimLost: a shared queue's claim could not be renewed, and the send
    // was hung up for it.
    void Finish(const QueuedPage& page, const PageOutcome& outcome, bool dialled, bool claimLost);
    // FinishTry until it holds; false when a stop came first.
    bool Record(const QueuedPage& page, PageState state, const std::string& reason, std::int64_t notBeforeMs = 0);
    // One batch of pruning when it is time; true when more may be left.
    bool PruneSome();

    std::unique_ptr<PageQueue> m_queue;
    ILine& m_line;
    WorkerOptions m_options;
    std::string m_claimer = NewClaimerId();
    // With a queue whose claims are leases: what renews them during a send.
    std::unique_ptr<ClaimRenewer> m_renewer;
    std::int64_t m_nextPruneMs = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_woken = false;
    bool m_stop = false;
};
