// One gateway per queue file: an exclusive flock on QUEUE.lock, beside the
// queue, held for the whole life of the daemon and taken before it touches
// the queue. The file names the process that holds it, so that a second
// start can say which one runs, and it keeps the highest page id handed
// out, so that ids are never handed out twice even when the queue lost its
// last commits (a -wal file removed by hand after a crash).
//
// kotobel2-send's --queue and --cancel do not take it: they only read, or
// change one waiting page in a transaction of their own.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

class QueueLock {
public:
    QueueLock() = default;
    ~QueueLock();
    QueueLock(const QueueLock&) = delete;
    QueueLock& operator=(const QueueLock&) = delete;

    // Makes the queue's folder (0700) when missing and takes the lock; false
    // with the reason in error, naming the process that holds it.
    bool Acquire(const std::string& queuePath, std::string& error);

    // The highest id handed out that the lock file remembers, 0 for none.
    std::int64_t IssuedIds() const { return m_issued.load(); }
    // Remembers that ids up to id were handed out. The file is written, not
    // synced: it must outlive the daemon's process, which a write does, and a
    // power cut keeps the queue's own commits. Safe from any thread.
    void RecordIssued(std::int64_t id);

    static std::string PathFor(const std::string& queuePath) { return queuePath + ".lock"; }

private:
    void Write();

    int m_fd = -1;
    std::mutex m_mutex;
    std::atomic<std::int64_t> m_issued{0};
};
