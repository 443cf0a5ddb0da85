// The page queue in an SQLite database in WAL mode with synchronous=FULL,
// so that a page whose Add has returned is on the disk and survives a crash
// or a power cut. Every state change is one transaction that updates the
// page and adds a row to its history. Each statement is prepared once per
// connection; the next due page is found through the index on (state,
// not_before), whatever the number of pages held or kept.
//
// Several connections (the daemon's intake and its worker, kotobel2-send)
// may share one file: each waits up to kBusyTimeoutMs for the others'
// writes.
#pragma once

#include "PageQueue.h"
#include "QueueClock.h"

#include <memory>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;
class DiskReserve;
class QueueLock;

class SqlitePageQueue final : public PageQueue {
public:
    static constexpr int kBusyTimeoutMs = 10000;

    // clock gives every time the queue stores; nullptr is the system's
    // wall clock. It is not owned.
    explicit SqlitePageQueue(IQueueClock* clock = nullptr);
    ~SqlitePageQueue() override;
    SqlitePageQueue(const SqlitePageQueue&) = delete;
    SqlitePageQueue& operator=(const SqlitePageQueue&) = delete;

    // The gateway's room for its worker (not owned): AddAll is refused while
    // it is not whole, and the worker's writes (claims, dials, the ends of
    // tries, recovery) borrow it when the disk is full.
    void SetReserve(DiskReserve* reserve) { m_reserve = reserve; }
    // The lock of the gateway that owns the queue (not owned; set before
    // Open): the ids handed out are remembered in it, and the queue's id
    // counter never goes below what it remembers.
    void SetLock(QueueLock* lock) { m_lock = lock; }

    bool Open(const std::string& path, QueueOpen mode) override;
    std::int64_t NowMs() override { return m_clock->NowMs(); }
    bool AddAll(const std::vector<std::vector<NewPage>>& submissions,
                std::vector<std::vector<std::int64_t>>& ids) override;
    std::optional<QueuedPage> ClaimNext(const std::string& claimer) override;
    std::optional<std::int64_t> NextDue() override;
    bool MarkDialled(std::int64_t id) override;
    // The lock of one gateway per queue keeps every other gateway away: a
    // claim holds until its try ends, and there is nothing to renew.
    bool RenewClaim(std::int64_t, const std::string&) override { return true; }
    bool FinishTry(std::int64_t id, PageState state, const std::string& reason,
                   std::int64_t notBeforeMs = 0) override;
    std::vector<RecoveredPage> RecoverClaims(const std::string& liveClaimer) override;
    CancelResult Cancel(std::int64_t id, const std::string& reason) override;
    std::optional<QueuedPage> Get(std::int64_t id) override;
    bool ForEach(const std::function<bool(const QueuedPage&)>& visit) override;
    std::vector<PageEvent> Events(std::int64_t id) override;
    bool WithKeyPrefix(const std::string& prefix, std::vector<QueuedPage>& pages) override;
    int Prune(std::int64_t beforeMs, int batch) override;

private:
    class Statement;
    class Transaction;

    sqlite3_stmt* Prepared(const std::string& sql);
    bool Exec(const char* sql);
    bool Fail(const std::string& what);
    bool CreateQueue(const std::string& path);
    bool Migrate(const std::string& path, int version);
    bool KeepIdsAboveIssued();
    // For a listing: whether the queue can be read as it was opened, and
    // the queue opened again as a file nobody changes when it cannot.
    bool ReadableAsIs(const std::string& path);
    bool OpenImmutable(const std::string& path);
    // Runs write; when it failed for a full disk and a reserve is set, lends
    // the reserve's room and runs it once more.
    template <class Write> bool WorkerWrite(Write write);
    bool AddEvent(std::int64_t id, PageState state, std::int64_t nowMs, const std::string& reason);
    // A waiting page like page added since sinceMs: its id.
    bool WaitingTwin(const NewPage& page, std::int64_t sinceMs, std::int64_t& id);
    bool InsertPage(const NewPage& page, std::int64_t nowMs, std::int64_t& id);
    bool SetState(std::int64_t id, PageState to, std::int64_t nowMs, const std::string& reason,
                  std::optional<std::int64_t> notBeforeMs);
    std::string PageColumns() const;

    SystemQueueClock m_systemClock;
    IQueueClock* m_clock;
    DiskReserve* m_reserve = nullptr;
    QueueLock* m_lock = nullptr;
    sqlite3* m_db = nullptr;
    int m_version = 0;
    std::unordered_map<std::string, sqlite3_stmt*> m_statements;
};
