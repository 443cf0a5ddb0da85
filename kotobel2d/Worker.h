// The worker: one thread that sends one page at a time, in the order they
// are due, through the line, and records every try in the queue.
#pragma once

#include "PageQueue.h"
#include "Line.h"
#include "RetrySchedule.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class Worker {
public:
    Worker(std::string queuePath, ILine& line, RetrySchedule schedule);
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Opens its own connection to the queue and starts the thread. False
    // with the reason in error.
    bool Start(std::string& error);
    // A page was added: look at the queue now.
    void Wake();
    // Hangs up a send that runs and ends the thread.
    void Stop();

private:
    void Run();
    void Finish(const QueuedPage& page, const PageOutcome& outcome);
    // FinishTry until it holds; false when a stop came first.
    bool Record(const QueuedPage& page, PageState state, const std::string& reason, std::int64_t notBeforeMs = 0);

    std::string m_queuePath;
    ILine& m_line;
    RetrySchedule m_schedule;
    PageQueue m_queue;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_woken = false;
    bool m_stop = false;
};

// Milliseconds since the epoch, the queue's times.
std::int64_t NowMs();
