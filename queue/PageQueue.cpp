/*
 * Keeps pages and their history in an SQLite file and moves each page from state to state. A page
 * enters through AddAll, is claimed for sending by ClaimNext and leaves that state through
 * FinishTry or RequeueInterrupted; Cancel takes waiting pages only. These methods open a
 * Transaction, write through InsertPage or Change, which both add the history row, and commit; an
 * early return rolls the whole step back. Open must have succeeded first, since they all use its
 * connection. On a database error they call Fail, which turns the connection's latest error into
 * the text and flags behind LastError.
 */
#include "PageQueue.h"

#include "QueuePath.h"
#include "QueueSchema.h"

#include <cerrno>
#include <cstring>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

// One prepared statement, finalised when it goes out of scope.
class Statement {
public:
    // When the prepare fails, m_stmt stays null, which sqlite3_finalize accepts. Check Ok() before
    // binding or stepping.
    Statement(sqlite3* db, const char* sql) { m_rc = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return m_rc == SQLITE_OK; }
    // Parameters count from 1, while the columns read by Int and Bytes count from 0.
    void Bind(int i, std::int64_t value) { sqlite3_bind_int64(m_stmt, i, value); }
    void BindText(int i, const std::string& value)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so value need not outlive this call.
        sqlite3_bind_text(m_stmt, i, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }
    // For Shift-JIS strings: a blob is kept byte for byte, where text would be taken as UTF-8.
    void BindBlob(int i, const std::string& value)
    {
        sqlite3_bind_blob(m_stmt, i, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }
    // SQLITE_ROW, SQLITE_DONE or an error.
    int Step() { return sqlite3_step(m_stmt); }
    std::int64_t Int(int col) const { return sqlite3_column_int64(m_stmt, col); }
    std::string Bytes(int col) const
    {
        // The blob is fetched before its size, the order SQLite asks for. A NULL or zero-length
        // value gives a null pointer and so an empty string.
        const void* data = sqlite3_column_blob(m_stmt, col);
        int size = sqlite3_column_bytes(m_stmt, col);
        return data ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size)) : std::string();
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_rc = SQLITE_ERROR;
};

// Rolls back a transaction that was not committed.
class Transaction {
public:
    explicit Transaction(sqlite3* db) : m_db(db)
    {
        // IMMEDIATE takes the write lock at the start, so what is read inside the transaction
        // still holds when it is changed. A plain BEGIN would take the lock at the first write,
        // and could be refused after the read.
        m_open = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~Transaction()
    {
        if (m_open)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool Open() const { return m_open; }
    bool Commit()
    {
        if (sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
        // Cleared only after a successful COMMIT, so a failed one is still rolled back by the
        // destructor.
        m_open = false;
        return true;
    }

private:
    sqlite3* m_db;
    bool m_open = false;
};

// ReadPage reads these columns by position; a change to the order here must be made there too.
constexpr const char* kPageColumns =
    "id, recipient, grp, name, number, carrier, message, submitter, state, tries, not_before, created, updated, reason";

QueuedPage ReadPage(const Statement& s)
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
    return page;
}

// Builds the inside of an SQL IN list, in the form 'a', 'b'. The names come from the enum, never
// from input, so they are not escaped.
std::string StateList(std::initializer_list<PageState> states)
{
    std::string list;
    for (PageState state : states) {
        if (!list.empty())
            list += ", ";
        list += "'";
        list += PageStateName(state);
        list += "'";
    }
    return list;
}

} // namespace

// Statements are local to the methods and finalised by now; sqlite3_close refuses a connection
// that still has some. A null m_db, from a queue never opened, is accepted.
PageQueue::~PageQueue()
{
    sqlite3_close(m_db);
}

void PageQueue::ClearError()
{
    m_error.clear();
    m_full = false;
    m_transient = false;
}

// Always returns false, so that a bool method can return it directly. Call it before anything else
// uses the connection: in "return Fail(...)" it runs ahead of the Transaction's destructor, whose
// ROLLBACK would replace the error.
bool PageQueue::Fail(const char* what)
{
    // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE is 778, and 778 &
    // 0xff is 10, SQLITE_IOERR.
    int code = m_db ? sqlite3_extended_errcode(m_db) : SQLITE_ERROR;
    m_full = (code & 0xff) == SQLITE_FULL || (code & 0xff) == SQLITE_IOERR;
    m_transient = m_full || (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
    m_error = std::string(what) + ": " + (m_db ? sqlite3_errmsg(m_db) : "no database");
    return false;
}

bool PageQueue::Exec(const char* sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool PageQueue::Open(const std::string& path, QueueOpen mode)
{
    m_error.clear();
    struct stat st {};
    bool exists = stat(path.c_str(), &st) == 0;
    if (!exists && mode == QueueOpen::Existing) {
        m_error = path + ": no queue (" + std::strerror(errno) + ")";
        return false;
    }
    if (!exists && !MakeParentFolders(path)) {
        m_error = path + ": cannot make its folder (" + std::strerror(errno) + ")";
        return false;
    }
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | (exists ? 0 : SQLITE_OPEN_CREATE);
    // SQLite usually hands back a connection even when opening fails, so Fail can read the message
    // from it and the destructor closes it.
    if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK)
        return Fail(path.c_str());
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    // WAL lets the worker and kotobel2-send read while a page is added;
    // FULL syncs the log at every commit, so an answered page is on disk.
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL") || !Exec("PRAGMA foreign_keys=ON"))
        return Fail(path.c_str());

    int version = -1;
    {
        Statement s(m_db, "PRAGMA user_version");
        if (!s.Ok() || s.Step() != SQLITE_ROW)
            return Fail(path.c_str());
        version = static_cast<int>(s.Int(0));
    }
    // SQLite reports user_version 0 for a database where it was never set, so 0 means that the
    // schema may still have to be made.
    if (version == 0) {
        Transaction t(m_db);
        if (!t.Open())
            return Fail(path.c_str());
        // Another connection may have made the schema meanwhile.
        Statement s(m_db, "SELECT count(*) FROM sqlite_master WHERE name = 'pages'");
        if (!s.Ok() || s.Step() != SQLITE_ROW)
            return Fail(path.c_str());
        if (s.Int(0) == 0) {
            std::string setVersion = "PRAGMA user_version=" + std::to_string(kQueueSchemaVersion);
            if (!Exec(kQueueSchema) || !Exec(setVersion.c_str()))
                return Fail(path.c_str());
        }
        if (!t.Commit())
            return Fail(path.c_str());
        version = kQueueSchemaVersion;
    }
    // Older versions are refused as well as newer ones; nothing here converts a queue.
    if (version != kQueueSchemaVersion) {
        m_error = path + ": a queue of version " + std::to_string(version) + ", this program knows version "
                + std::to_string(kQueueSchemaVersion);
        return false;
    }
    return true;
}

// Opens no transaction of its own: the caller's must cover both this row and the page's change, or
// the history could differ from the page.
bool PageQueue::AddEvent(std::int64_t id, PageState state, std::int64_t nowMs, const std::string& reason)
{
    Statement s(m_db, "INSERT INTO events (page_id, at, state, reason) VALUES (?, ?, ?, ?)");
    if (!s.Ok())
        return false;
    s.Bind(1, id);
    s.Bind(2, nowMs);
    s.BindText(3, PageStateName(state));
    s.BindText(4, reason);
    return s.Step() == SQLITE_DONE;
}

// Passes the pages to AddAll as a single submission. That yields exactly one list of ids, even for
// no pages, so front() is valid after success. On failure ids is left empty.
bool PageQueue::Add(const std::vector<NewPage>& pages, std::int64_t nowMs, std::vector<std::int64_t>& ids)
{
    std::vector<std::vector<std::int64_t>> all;
    ids.clear();
    if (!AddAll({pages}, nowMs, all))
        return false;
    ids = all.front();
    return true;
}

bool PageQueue::InsertPage(const NewPage& page, std::int64_t nowMs, std::int64_t& id)
{
    Statement s(m_db, "INSERT INTO pages (recipient, grp, name, number, carrier, message, submitter, state, "
                      "not_before, created, updated) VALUES (?, ?, ?, ?, ?, ?, ?, 'queued', ?, ?, ?)");
    if (!s.Ok())
        return false;
    s.BindText(1, page.recipient);
    s.BindText(2, page.group);
    s.BindBlob(3, page.name);
    s.BindBlob(4, page.number);
    s.Bind(5, page.carrier);
    s.BindBlob(6, page.message);
    s.BindText(7, page.submitter);
    s.Bind(8, page.notBeforeMs);
    s.Bind(9, nowMs);
    s.Bind(10, nowMs);
    if (s.Step() != SQLITE_DONE)
        return false;
    // Must be read before AddEvent, whose own INSERT replaces the last row id.
    id = sqlite3_last_insert_rowid(m_db);
    return AddEvent(id, PageState::Queued, nowMs, page.group.empty() ? "" : "group " + page.group);
}

bool PageQueue::AddAll(const std::vector<std::vector<NewPage>>& submissions, std::int64_t nowMs,
                       std::vector<std::vector<std::int64_t>>& ids)
{
    ClearError();
    ids.clear();
    Transaction t(m_db);
    if (!t.Open())
        return Fail("cannot add the page");
    // Collected apart and handed over only after the commit, so the caller never gets ids of pages
    // that were rolled back. Submissions of two pages and one page may give {{7, 8}, {9}}.
    std::vector<std::vector<std::int64_t>> added(submissions.size());
    for (std::size_t n = 0; n < submissions.size(); ++n) {
        for (const NewPage& page : submissions[n]) {
            std::int64_t id = 0;
            if (!InsertPage(page, nowMs, id))
                return Fail("cannot add the page");
            added[n].push_back(id);
        }
    }
    if (!t.Commit())
        return Fail("cannot add the page");
    ids = std::move(added);
    return true;
}

// Moves a page only when its present state is in from, and adds the history row; the caller
// supplies the transaction. Without notBeforeMs the due time stays as it was.
bool PageQueue::Change(std::int64_t id, std::initializer_list<PageState> from, PageState to, std::int64_t nowMs,
                       const std::string& reason, std::optional<std::int64_t> notBeforeMs, bool countTry)
{
    std::string sql = "UPDATE pages SET state = ?, updated = ?, reason = ?, not_before = coalesce(?, not_before), "
                      "tries = tries + ? WHERE id = ? AND state IN ("
                    + StateList(from) + ")";
    Statement s(m_db, sql.c_str());
    if (!s.Ok())
        return false;
    s.BindText(1, PageStateName(to));
    s.Bind(2, nowMs);
    s.BindText(3, reason);
    // An unbound parameter is NULL, and coalesce then keeps the stored not_before.
    if (notBeforeMs)
        s.Bind(4, *notBeforeMs);
    s.Bind(5, countTry ? 1 : 0);
    s.Bind(6, id);
    // The UPDATE also succeeds when it matches no row, so the count is what shows that the page is
    // missing or in another state.
    if (s.Step() != SQLITE_DONE || sqlite3_changes(m_db) != 1)
        return false;
    return AddEvent(id, to, nowMs, reason);
}

// Selects and moves the page under one write lock, so two connections cannot claim the same page.
// With nowMs 5000 and pages due at 4000, 4500 and 6000, the one due at 4000 is taken; on equal
// times the lower id goes first.
std::optional<QueuedPage> PageQueue::ClaimNext(std::int64_t nowMs)
{
    ClearError();
    Transaction t(m_db);
    if (!t.Open()) {
        Fail("cannot read the queue");
        return std::nullopt;
    }
    std::int64_t id = 0;
    {
        Statement s(m_db, "SELECT id FROM pages WHERE state IN ('queued', 'retrying') AND not_before <= ? "
                          "ORDER BY not_before, id LIMIT 1");
        if (!s.Ok()) {
            Fail("cannot read the queue");
            return std::nullopt;
        }
        s.Bind(1, nowMs);
        if (s.Step() != SQLITE_ROW)
            return std::nullopt;
        id = s.Int(0);
    }
    if (!Change(id, {PageState::Queued, PageState::Retrying}, PageState::Sending, nowMs, "", std::nullopt, true)
        || !t.Commit()) {
        Fail("cannot change the page");
        return std::nullopt;
    }
    return Get(id);
}

std::optional<std::int64_t> PageQueue::NextDue()
{
    // min() gives one row even when no page waits, and its NULL would read as 0. The count tells
    // that case from a page really due at 0, the default of notBeforeMs.
    Statement s(m_db, "SELECT min(not_before), count(*) FROM pages WHERE state IN ('queued', 'retrying')");
    if (!s.Ok() || s.Step() != SQLITE_ROW || s.Int(1) == 0)
        return std::nullopt;
    return s.Int(0);
}

bool PageQueue::FinishTry(std::int64_t id, PageState state, std::int64_t nowMs, const std::string& reason,
                          std::int64_t notBeforeMs)
{
    ClearError();
    Transaction t(m_db);
    if (!t.Open())
        return Fail("cannot change the page");
    // Only a retry gets a new due time; for other states the argument, 0 by default, must not
    // overwrite the stored one. The try is not counted here, as ClaimNext has done so.
    std::optional<std::int64_t> due;
    if (state == PageState::Retrying)
        due = notBeforeMs;
    if (!Change(id, {PageState::Sending}, state, nowMs, reason, due, false) || !t.Commit())
        return Fail("cannot change the page");
    return true;
}

// Takes every page in sending, whoever claimed it, so call it before a worker starts claiming. The
// broken try stays counted: a page claimed once keeps tries at 1, and its next claim makes it 2.
// An empty result means either nothing to move or an error, which LastError() tells apart.
std::vector<QueuedPage> PageQueue::RequeueInterrupted(std::int64_t nowMs, const std::string& reason)
{
    ClearError();
    Transaction t(m_db);
    if (!t.Open()) {
        Fail("cannot read the queue");
        return {};
    }
    // The ids are gathered and the SELECT finalised first, so the updates do not alter rows that
    // it is still scanning.
    std::vector<std::int64_t> ids;
    {
        Statement s(m_db, "SELECT id FROM pages WHERE state = 'sending' ORDER BY id");
        while (s.Ok() && s.Step() == SQLITE_ROW)
            ids.push_back(s.Int(0));
    }
    for (std::int64_t id : ids)
        if (!Change(id, {PageState::Sending}, PageState::Queued, nowMs, reason, nowMs, false)) {
            Fail("cannot change the page");
            return {};
        }
    if (!t.Commit()) {
        Fail("cannot change the page");
        return {};
    }
    std::vector<QueuedPage> pages;
    for (std::int64_t id : ids)
        if (std::optional<QueuedPage> page = Get(id))
            pages.push_back(*page);
    return pages;
}

CancelResult PageQueue::Cancel(std::int64_t id, std::int64_t nowMs, const std::string& reason)
{
    ClearError();
    Transaction t(m_db);
    if (!t.Open()) {
        Fail("cannot cancel the page");
        return CancelResult::Error;
    }
    // Read under the write lock, so no worker can claim the page between this check and the
    // change. NotFound and NotWaiting leave LastError() empty and write nothing.
    std::optional<QueuedPage> page = Get(id);
    if (!page)
        return CancelResult::NotFound;
    if (!IsWaiting(page->state))
        return CancelResult::NotWaiting;
    if (!Change(id, {PageState::Queued, PageState::Retrying}, PageState::Cancelled, nowMs, reason, std::nullopt,
                false)
        || !t.Commit()) {
        Fail("cannot cancel the page");
        return CancelResult::Error;
    }
    return CancelResult::Cancelled;
}

// Needs no transaction, but also works inside the caller's, as in Cancel. It neither clears nor
// sets the error, so an empty result does not tell a missing page from a failed read.
std::optional<QueuedPage> PageQueue::Get(std::int64_t id)
{
    std::string sql = std::string("SELECT ") + kPageColumns + " FROM pages WHERE id = ?";
    Statement s(m_db, sql.c_str());
    if (!s.Ok())
        return std::nullopt;
    s.Bind(1, id);
    if (s.Step() != SQLITE_ROW)
        return std::nullopt;
    return ReadPage(s);
}

std::vector<QueuedPage> PageQueue::List()
{
    ClearError();
    std::vector<QueuedPage> pages;
    std::string sql = std::string("SELECT ") + kPageColumns + " FROM pages ORDER BY id";
    Statement s(m_db, sql.c_str());
    // The last result is kept because the loop ends on an error as well as at the end of the rows.
    // After an error the pages read so far are still returned, with LastError() set.
    int rc = s.Ok() ? s.Step() : SQLITE_ERROR;
    for (; rc == SQLITE_ROW; rc = s.Step())
        pages.push_back(ReadPage(s));
    if (rc != SQLITE_DONE)
        Fail("cannot read the queue");
    return pages;
}

// Gives the history in order of event id rather than time, so changes within one millisecond have
// a fixed order. A page without events gives an empty list, and LastError() is left untouched.
std::vector<PageEvent> PageQueue::Events(std::int64_t id)
{
    std::vector<PageEvent> events;
    Statement s(m_db, "SELECT page_id, at, state, reason FROM events WHERE page_id = ? ORDER BY id");
    if (!s.Ok())
        return events;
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
