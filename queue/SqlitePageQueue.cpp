/*
 * Keeps the page queue in SQLite and moves pages through their states. AddAll stores pages as
 * queued; a worker takes one with ClaimNext, notes its dial with MarkDialled and ends the try with
 * FinishTry, which may leave it retrying and so claimable again. RecoverClaims settles pages left
 * in sending by a stopped claimer, and Prune deletes old ended ones. A change of state and its row
 * in events share one transaction, so the history matches the page. The worker's writes go through
 * WorkerWrite, which can borrow the disk reserve when the disk is full.
 */
#include "SqliteStatement.h"

#include "DiskReserve.h"
#include "QueueLock.h"

namespace {

// Reads by position, so the order must match PageColumns exactly. A state name that is not known
// reads as Queued.
template <class Row> QueuedPage ReadPageFrom(const Row& s)
{
    QueuedPage page;
    page.id = s.Int(0);
    page.recipient = s.Bytes(1);
    page.group = s.Bytes(2);
    page.name = s.Bytes(3);
    page.number = s.Bytes(4);
    page.carrier = static_cast<int>(s.Int(5));
    page.message = s.Bytes(6);
    page.submitter = s.Bytes(7);
    page.state = PageStateFromName(s.Bytes(8)).value_or(PageState::Queued);
    page.tries = static_cast<int>(s.Int(9));
    page.notBeforeMs = s.Int(10);
    page.createdMs = s.Int(11);
    page.updatedMs = s.Int(12);
    page.reason = s.Bytes(13);
    page.claimedBy = s.Bytes(14);
    page.claimedMs = s.Int(15);
    page.dialledMs = s.Int(16);
    page.key = s.Bytes(17);
    return page;
}

// Extended codes carry the primary code in the low byte: SQLITE_IOERR_WRITE, 778, gives 10,
// SQLITE_IOERR. An I/O error is thus treated like a full disk.
bool IsFull(int code)
{
    return (code & 0xff) == SQLITE_FULL || (code & 0xff) == SQLITE_IOERR;
}

} // namespace
// A given clock is not owned and must outlive the queue; null falls back to the queue's own system
// clock.
SqlitePageQueue::SqlitePageQueue(IQueueClock* clock) : m_clock(clock ? clock : &m_systemClock) {}

SqlitePageQueue::~SqlitePageQueue()
{
    // Statements go first: sqlite3_close refuses to close a connection that still has some.
    for (auto& [sql, stmt] : m_statements)
        sqlite3_finalize(stmt);
    sqlite3_close(m_db);
}

// Prepares each SQL text once and keeps the statement in m_statements, which owns it; callers must
// not finalize it. Two users of the same text share one statement, so they must not overlap. A
// failed prepare is not kept, and the next call tries again.
sqlite3_stmt* SqlitePageQueue::Prepared(const std::string& sql)
{
    auto it = m_statements.find(sql);
    if (it != m_statements.end())
        return it->second;
    sqlite3_stmt* stmt = nullptr;
    if (!m_db || sqlite3_prepare_v3(m_db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
        return nullptr;
    m_statements.emplace(sql, stmt);
    return stmt;
}

// Turns the connection's latest error into the queue's error, so it must run before another SQLite
// call replaces that error. In "return Fail(...)" it runs before the caller's locals are
// destroyed. It returns false so that callers can pass the result straight on.
bool SqlitePageQueue::Fail(const std::string& what)
{
    int code = m_db ? sqlite3_extended_errcode(m_db) : SQLITE_ERROR;
    bool full = IsFull(code);
    bool busy = (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
    std::string text = what + ": " + (m_db ? sqlite3_errmsg(m_db) : "no database");
    if (busy)
        text += " (the queue is locked by another program; waited " + std::to_string(kBusyTimeoutMs / 1000) + " s)";
    SetError(text, full, full || busy);
    return false;
}

bool SqlitePageQueue::Exec(const char* sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Constants stand in for columns an older queue lacks, so that ReadPageFrom finds the same 18
// positions in every version: version 2 has the claims but reads '' as its key.
std::string SqlitePageQueue::PageColumns() const
{
    // A queue of version 1, opened only to read, has no claims yet.
    return std::string("id, recipient, grp, name, number, carrier, message, submitter, state, tries, not_before, "
                       "created, updated, reason, ")
         + (m_version >= 2 ? "claimed_by, claimed_at, dialled, " : "'', 0, 0, ")
         + (m_version >= 3 ? "page_key" : "''");
}

// Runs write, and runs it a second time with the reserve lent out if the first failure was a full
// disk. As write can run twice, it must reset whatever it fills in its caller, as ClaimNext does
// with id and RecoverClaims with left. Other failures, such as a locked queue, are not tried again
// here.
template <class Write> bool SqlitePageQueue::WorkerWrite(Write write)
{
    ClearError();
    if (write())
        return true;
    if (!m_reserve || !LastErrorWasFull())
        return false;
    m_reserve->Lend();
    ClearError();
    if (!write())
        return false;
    // Reached only when the second run succeeded; after a second failure the reserve stays lent.
    m_reserve->Returned();
    return true;
}

// Call it inside the transaction that changes the page, or the history could differ from the
// page's state.
bool SqlitePageQueue::AddEvent(std::int64_t id, PageState state, std::int64_t nowMs, const std::string& reason)
{
    Statement s(*this, "INSERT INTO events (page_id, at, state, reason) VALUES (?, ?, ?, ?)");
    s.Bind(1, id);
    s.Bind(2, nowMs);
    s.BindText(3, PageStateName(state));
    s.BindText(4, reason);
    return s.Done();
}

bool SqlitePageQueue::InsertPage(const NewPage& page, std::int64_t nowMs, std::int64_t& id)
{
    Statement s(*this, "INSERT INTO pages (recipient, grp, name, number, carrier, message, submitter, state, "
                       "not_before, created, updated, page_key) VALUES (?, ?, ?, ?, ?, ?, ?, 'queued', ?, ?, ?, ?)");
    s.BindText(1, page.recipient);
    s.BindText(2, page.group);
    s.BindBlob(3, page.name);
    s.BindBlob(4, page.number);
    s.Bind(5, page.carrier);
    s.BindBlob(6, page.message);
    s.BindText(7, page.submitter);
    // Never earlier than now: at now = 1000, a time of 0 is stored as 1000 and 5000 stays 5000.
    // Pages without a delay are therefore claimed in the order they were accepted.
    s.Bind(8, page.notBeforeMs > nowMs ? page.notBeforeMs : nowMs);
    s.Bind(9, nowMs);
    s.Bind(10, nowMs);
    s.BindText(11, page.key);
    if (!s.Done())
        return false;
    // Must be read before AddEvent, whose own INSERT changes the last rowid.
    id = sqlite3_last_insert_rowid(m_db);
    return AddEvent(id, PageState::Queued, nowMs, page.group.empty() ? "" : "group " + page.group);
}

// Looks for the oldest waiting page with the same number, carrier, message and key, created at
// sinceMs or later. The recipient's name is not compared, and a page already in sending is no
// twin. Pages added earlier in the same transaction are found too, so duplicates within one call
// also merge.
bool SqlitePageQueue::WaitingTwin(const NewPage& page, std::int64_t sinceMs, std::int64_t& id)
{
    Statement s(*this, "SELECT id FROM pages WHERE state IN ('queued', 'retrying') AND number = ? AND carrier = ? "
                       "AND message = ? AND page_key = ? AND created >= ? ORDER BY id LIMIT 1");
    s.BindBlob(1, page.number);
    s.Bind(2, page.carrier);
    s.BindBlob(3, page.message);
    s.BindText(4, page.key);
    s.Bind(5, sinceMs);
    if (s.Step() != SQLITE_ROW)
        return false;
    id = s.Int(0);
    return true;
}

// Adds all submissions or none. ids[n] lists the ids for submissions[n] in the order of its pages,
// with the twin's id where a page was merged; on failure ids stays empty.
bool SqlitePageQueue::AddAll(const std::vector<std::vector<NewPage>>& submissions,
                             std::vector<std::vector<std::int64_t>>& ids)
{
    ClearError();
    ids.clear();
    // New pages are turned away while the reserve is in use, so that they cannot take the room
    // that recording the sends needs.
    if (m_reserve && !m_reserve->Whole()) {
        SetError("cannot add the page: the disk is full (the room kept for recording the sends is taken)", true,
                 true);
        return false;
    }
    std::int64_t now = NowMs();
    Transaction t(*this);
    if (!t.Open())
        return Fail("cannot add the page");
    std::vector<std::vector<std::int64_t>> added(submissions.size());
    std::int64_t last = 0;
    m_merged.clear();
    for (std::size_t n = 0; n < submissions.size(); ++n) {
        for (const NewPage& page : submissions[n]) {
            std::int64_t id = 0;
            // With a window of 60000 and now at 100000, twins created from 40000 on count. A
            // window of 0 turns merging off.
            if (m_mergeWindowMs > 0 && WaitingTwin(page, now - m_mergeWindowMs, id)) {
                added[n].push_back(id);
                m_merged.push_back(id);
                continue;
            }
            if (!InsertPage(page, now, id))
                return Fail("cannot add the page");
            added[n].push_back(id);
            last = id;
        }
    }
    if (!t.Commit())
        return Fail("cannot add the page");
    // After the commit, so that only stored ids are recorded. Ids rise, so last is the highest; it
    // stays 0 when every page was merged, and RecordIssued then changes nothing.
    if (m_lock)
        m_lock->RecordIssued(last);
    ids = std::move(added);
    return true;
}

bool SqlitePageQueue::SetState(std::int64_t id, PageState to, std::int64_t nowMs, const std::string& reason,
                               std::optional<std::int64_t> notBeforeMs)
{
    // coalesce keeps the page's not_before when the fourth parameter is NULL.
    Statement s(*this, "UPDATE pages SET state = ?, updated = ?, reason = ?, not_before = coalesce(?, not_before) "
                       "WHERE id = ?");
    s.BindText(1, PageStateName(to));
    s.Bind(2, nowMs);
    s.BindText(3, reason);
    if (notBeforeMs)
        s.Bind(4, *notBeforeMs);
    s.Bind(5, id);
    // The order matters: sqlite3_changes must be read before AddEvent inserts a row and sets it to
    // 1. An unknown id changes 0 rows and gives false.
    return s.Done() && sqlite3_changes(m_db) == 1 && AddEvent(id, to, nowMs, reason);
}

// Takes the waiting page that has been due longest and returns it in its new state, sending. An
// empty result means that nothing is due or that the claim failed; WorkerWrite clears the error
// first, so the last error tells the two apart.
std::optional<QueuedPage> SqlitePageQueue::ClaimNext(const std::string& claimer)
{
    std::int64_t id = 0;
    bool ok = WorkerWrite([&] {
        id = 0;
        Transaction t(*this);
        if (!t.Open())
            return Fail("cannot read the queue");
        std::int64_t now = NowMs();
        // One look into the index per waiting state: the first due page of
        // each, whatever the number of pages held for later.
        std::int64_t bestDue = 0;
        for (const char* sql : {"SELECT id, not_before FROM pages WHERE state = 'queued' AND not_before <= ? "
                                "ORDER BY not_before, id LIMIT 1",
                                "SELECT id, not_before FROM pages WHERE state = 'retrying' AND not_before <= ? "
                                "ORDER BY not_before, id LIMIT 1"}) {
            Statement s(*this, sql);
            s.Bind(1, now);
            int rc = s.Step();
            if (rc == SQLITE_ROW) {
                // The earlier due time wins, then the lower id: queued page 9 and retrying page 4,
                // both due at 1000, give page 4.
                if (id == 0 || s.Int(1) < bestDue || (s.Int(1) == bestDue && s.Int(0) < id)) {
                    id = s.Int(0);
                    bestDue = s.Int(1);
                }
            } else if (rc != SQLITE_DONE) {
                return Fail("cannot read the queue");
            }
        }
        if (id == 0)
            return true;
        // The try is counted at the claim, so it counts even if the gateway stops during it.
        // dialled goes back to 0 so that RecoverClaims does not judge this try by an earlier dial.
        Statement s(*this, "UPDATE pages SET state = 'sending', updated = ?1, reason = '', tries = tries + 1, "
                           "claimed_by = ?2, claimed_at = ?1, dialled = 0 WHERE id = ?3 "
                           "AND state IN ('queued', 'retrying')");
        s.Bind(1, now);
        s.BindText(2, claimer);
        s.Bind(3, id);
        if (!s.Done() || sqlite3_changes(m_db) != 1 || !AddEvent(id, PageState::Sending, now, "") || !t.Commit())
            return Fail("cannot change the page");
        return true;
    });
    if (!ok || id == 0)
        return std::nullopt;
    return Get(id);
}

// The earliest not_before among waiting pages, which may already be past; empty when none waits.
// Pages in sending do not count.
std::optional<std::int64_t> SqlitePageQueue::NextDue()
{
    std::optional<std::int64_t> due;
    for (const char* sql : {"SELECT not_before FROM pages WHERE state = 'queued' ORDER BY not_before LIMIT 1",
                            "SELECT not_before FROM pages WHERE state = 'retrying' ORDER BY not_before LIMIT 1"}) {
        Statement s(*this, sql);
        if (s.Step() == SQLITE_ROW && (!due || s.Int(0) < *due))
            due = s.Int(0);
    }
    return due;
}

// Belongs between ClaimNext and FinishTry. The time stored here is what makes RecoverClaims mark
// the page sent instead of queueing it again.
bool SqlitePageQueue::MarkDialled(std::int64_t id)
{
    return WorkerWrite([&] {
        Statement s(*this, "UPDATE pages SET dialled = ? WHERE id = ? AND state = 'sending'");
        s.Bind(1, NowMs());
        s.Bind(2, id);
        if (!s.Done())
            return Fail("cannot record the dial");
        if (sqlite3_changes(m_db) != 1) {
            // Changing no row is no SQLite error, so Fail would have nothing fitting to report.
            // The error is not marked as full, which keeps WorkerWrite from a second run.
            SetError("cannot record the dial: the page is no longer in sending", false, false);
            return false;
        }
        return true;
    });
}

bool SqlitePageQueue::FinishTry(std::int64_t id, PageState state, const std::string& reason,
                                std::int64_t notBeforeMs)
{
    return WorkerWrite([&] {
        Transaction t(*this);
        if (!t.Open())
            return Fail("cannot change the page");
        std::optional<std::int64_t> due;
        // For any other state notBeforeMs is ignored and the page keeps its old due time.
        if (state == PageState::Retrying)
            due = notBeforeMs;
        // Checked in the same transaction as the change, so that a page which has left sending,
        // for example through RecoverClaims, is not overwritten.
        Statement check(*this, "SELECT count(*) FROM pages WHERE id = ? AND state = 'sending'");
        check.Bind(1, id);
        if (check.Step() != SQLITE_ROW)
            return Fail("cannot change the page");
        if (check.Int(0) != 1) {
            SetError("cannot change the page: it is no longer in sending", false, false);
            return false;
        }
        if (!SetState(id, state, NowMs(), reason, due) || !t.Commit())
            return Fail("cannot change the page");
        return true;
    });
}

// Settles every page in sending whose claimer is not liveClaimer, so the name must be the one the
// running worker claims with, or its own page would be taken from it. Returns the changed pages
// with whether each had been dialled.
std::vector<RecoveredPage> SqlitePageQueue::RecoverClaims(const std::string& liveClaimer)
{
    std::vector<std::pair<std::int64_t, bool>> left;
    bool ok = WorkerWrite([&] {
        left.clear();
        Transaction t(*this);
        if (!t.Open())
            return Fail("cannot read the queue");
        {
            // The list is read to its end in a scope of its own, so the SELECT is finished before
            // the same table is updated.
            Statement s(*this, "SELECT id, dialled FROM pages WHERE state = 'sending' AND claimed_by != ? ORDER BY id");
            s.BindText(1, liveClaimer);
            int rc;
            while ((rc = s.Step()) == SQLITE_ROW)
                left.emplace_back(s.Int(0), s.Int(1) != 0);
            if (rc != SQLITE_DONE)
                return Fail("cannot read the queue");
        }
        std::int64_t now = NowMs();
        for (auto [id, dialled] : left) {
            // A page with dialled = 1000 becomes sent, as a second dial could deliver it twice;
            // one with dialled = 0 is queued again, due at once.
            bool changed = dialled ? SetState(id, PageState::Sent, now,
                                              "dialled before the gateway stopped; not sent again", std::nullopt)
                                   : SetState(id, PageState::Queued, now,
                                              "sent again: the gateway stopped during its send", now);
            if (!changed)
                return Fail("cannot change the page");
        }
        return t.Commit() || Fail("cannot change the page");
    });
    std::vector<RecoveredPage> pages;
    if (!ok)
        return pages;
    // Read again after the commit, so callers see the new state and reason.
    for (auto [id, dialled] : left)
        if (std::optional<QueuedPage> page = Get(id))
            pages.push_back({*page, dialled});
    return pages;
}

// Only a waiting page can be cancelled. Its state is read and changed in one transaction, so a
// claim cannot slip in between.
CancelResult SqlitePageQueue::Cancel(std::int64_t id, const std::string& reason)
{
    ClearError();
    Transaction t(*this);
    if (!t.Open()) {
        Fail("cannot cancel the page");
        return CancelResult::Error;
    }
    std::optional<QueuedPage> page = Get(id);
    // Get returns nothing both for a missing row and for a failed read; since the error was
    // cleared above, an empty one means the row is missing.
    if (!page)
        return LastError().empty() ? CancelResult::NotFound : CancelResult::Error;
    if (!IsWaiting(page->state))
        return CancelResult::NotWaiting;
    if (!SetState(id, PageState::Cancelled, NowMs(), reason, std::nullopt) || !t.Commit()) {
        Fail("cannot cancel the page");
        return CancelResult::Error;
    }
    return CancelResult::Cancelled;
}

// Does not clear the last error, unlike ForEach, so a caller that needs to tell "not found" from a
// failure clears it first, as Cancel does.
std::optional<QueuedPage> SqlitePageQueue::Get(std::int64_t id)
{
    Statement s(*this, "SELECT " + PageColumns() + " FROM pages WHERE id = ?");
    s.Bind(1, id);
    int rc = s.Step();
    if (rc == SQLITE_ROW)
        return ReadPageFrom(s);
    if (rc != SQLITE_DONE)
        Fail("cannot read the queue");
    return std::nullopt;
}

// Visits pages in id order. When visit returns false the walk stops early, which still counts as
// success.
bool SqlitePageQueue::ForEach(const std::function<bool(const QueuedPage&)>& visit)
{
    ClearError();
    Statement s(*this, "SELECT " + PageColumns() + " FROM pages ORDER BY id");
    int rc = s.Step();
    for (; rc == SQLITE_ROW; rc = s.Step())
        if (!visit(ReadPageFrom(s)))
            return true;
    return rc == SQLITE_DONE || Fail("cannot read the queue");
}

bool SqlitePageQueue::WithKeyPrefix(const std::string& prefix, std::vector<QueuedPage>& pages)
{
    ClearError();
    pages.clear();
    // An empty prefix would match every keyed page, and queues before version 3 have no keys; both
    // give an empty list and true.
    if (prefix.empty() || m_version < 3)
        return true;
    // A range over the index: every key from the prefix up to the prefix
    // followed by the highest byte that UTF-8 text holds.
    Statement s(*this, "SELECT " + PageColumns()
                           + " FROM pages WHERE page_key != '' AND page_key >= ?1 AND page_key < ?1 || x'ff' "
                             "ORDER BY id");
    // || binds tighter than <, so the prefix "ab" finds "ab" and "abc" but not "ac". The test for
    // a non-empty key lets SQLite use the partial index pages_key.
    s.BindText(1, prefix);
    int rc = s.Step();
    for (; rc == SQLITE_ROW; rc = s.Step())
        pages.push_back(ReadPageFrom(s));
    return rc == SQLITE_DONE || Fail("cannot read the queue");
}

// The page's history, oldest first; a page without events gives an empty list.
std::vector<PageEvent> SqlitePageQueue::Events(std::int64_t id)
{
    std::vector<PageEvent> events;
    Statement s(*this, "SELECT page_id, at, state, reason FROM events WHERE page_id = ? ORDER BY id");
    s.Bind(1, id);
    while (s.Step() == SQLITE_ROW) {
        PageEvent event;
        event.pageId = s.Int(0);
        event.atMs = s.Int(1);
        event.state = PageStateFromName(s.Bytes(2)).value_or(PageState::Queued);
        event.reason = s.Bytes(3);
        events.push_back(event);
    }
    return events;
}

// Deletes at most batch ended pages last changed before beforeMs, oldest first, and returns how
// many, or -1 on failure. A count equal to batch means that more may be left.
int SqlitePageQueue::Prune(std::int64_t beforeMs, int batch)
{
    ClearError();
    Transaction t(*this);
    if (!t.Open()) {
        Fail("cannot prune the queue");
        return -1;
    }
    std::vector<std::int64_t> ids;
    {
        Statement s(*this, "SELECT id FROM pages WHERE state IN ('sent', 'failed', 'cancelled') AND updated < ? "
                           "ORDER BY updated LIMIT ?");
        s.Bind(1, beforeMs);
        s.Bind(2, batch);
        while (s.Step() == SQLITE_ROW)
            ids.push_back(s.Int(0));
    }
    for (std::int64_t id : ids) {
        // Events go before their page, because events.page_id refers to pages and the other order
        // would break that reference where foreign keys are enforced.
        Statement events(*this, "DELETE FROM events WHERE page_id = ?");
        events.Bind(1, id);
        Statement page(*this, "DELETE FROM pages WHERE id = ?");
        page.Bind(1, id);
        if (!events.Done() || !page.Done()) {
            Fail("cannot prune the queue");
            return -1;
        }
    }
    if (!ids.empty() && !t.Commit()) {
        Fail("cannot prune the queue");
        return -1;
    }
    return static_cast<int>(ids.size());
}
