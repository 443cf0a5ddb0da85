/*
 * Keeps the page queue in PostgreSQL tables that several gateways can share. A typical call clears
 * the last error, makes sure of the connection, runs a prepared statement or a short transaction,
 * and turns rows into pages or a failure into the last error. A page changes state by an UPDATE
 * that names the state it must be in, and its history row is written by the same statement, so
 * neither is stored without the other. Claims carry a lease; m_claimer, set by ClaimNext and
 * RecoverClaims, ties the later MarkDialled, ReleaseClaim and FinishTry to this gateway's own
 * claim.
 */
#include "PostgresPageQueue.h"

#include "PostgresQueueSchema.h"
#include "QueueLocation.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <libpq-fe.h>

// One result of libpq, cleared when it goes out of scope; a null result (a
// connection that broke before answering) is an error.
class PostgresPageQueue::Result {
public:
    // Owns result from here on; conn is only borrowed, for its error text when the result has
    // none.
    Result(pg_result* result, pg_conn* conn) : m_result(result), m_conn(conn) {}
    ~Result() { PQclear(m_result); }
    // The source is left with a null result, which PQclear ignores, so the result is freed once.
    Result(Result&& other) noexcept : m_result(other.m_result), m_conn(other.m_conn) { other.m_result = nullptr; }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    Result& operator=(Result&&) = delete;

    bool Ok() const
    {
        ExecStatusType status = PQresultStatus(m_result);
        return m_result && (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK);
    }
    // A failed result counts as no rows, so a caller that needs exactly one row can test Rows() !=
    // 1 for a failure and a missing row at once.
    int Rows() const { return Ok() ? PQntuples(m_result) : 0; }
    bool Null(int row, int col) const { return PQgetisnull(m_result, row, col) != 0; }
    // Run asks for text results, so a number arrives as digits. A NULL arrives as an empty string
    // and reads as 0; where that matters, ask Null first, as NextDue does.
    std::int64_t Int(int row, int col) const { return std::strtoll(PQgetvalue(m_result, row, col), nullptr, 10); }
    std::string Text(int row, int col) const
    {
        return std::string(PQgetvalue(m_result, row, col), static_cast<std::size_t>(PQgetlength(m_result, row, col)));
    }
    // A bytea column, sent as text in libpq's hex form.
    std::string Bytes(int row, int col) const
    {
        std::size_t size = 0;
        // The answer is allocated by libpq and must go back through PQfreemem; it is null when
        // there was no memory for it.
        unsigned char* bytes =
            PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(m_result, row, col)), &size);
        if (!bytes)
            return {};
        std::string value(reinterpret_cast<const char*>(bytes), size);
        PQfreemem(bytes);
        return value;
    }
    std::string SqlState() const
    {
        // Empty when the database gave no answer; Fail takes that as a failure that may pass.
        const char* state = m_result ? PQresultErrorField(m_result, PG_DIAG_SQLSTATE) : nullptr;
        return state ? state : "";
    }
    std::string Error() const
    {
        std::string text = m_result ? PQresultErrorMessage(m_result) : "";
        if (text.empty() && m_conn)
            text = PQerrorMessage(m_conn);
        while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
            text.pop_back();
        return text.empty() ? "no answer from the database" : text;
    }

private:
    pg_result* m_result;
    pg_conn* m_conn;
};

// A statement's parameter: text, or bytes sent as binary (bytea), or NULL.
struct PostgresParam {
    std::string value;
    bool binary = false;
    bool null = false;
};

namespace {

using Param = PostgresParam;

// The queue's now, in every statement that stores or compares a time: the
// database's clock, the same for every gateway.
#define KOTOBEL2_PG_NOW "(extract(epoch FROM now()) * 1000)::bigint"

// ReadPage takes these by position, and Columns splits them at a comma and one space. A new column
// needs a change here, in ReadPage and in kPageColumnCount together.
const char* const kPageColumns = "id, recipient, grp, name, number, carrier, message, submitter, state, tries, "
                                 "not_before, created, updated, reason, claimed_by, claimed_at, dialled, page_key";
// How many there are: a statement's further columns come after them.
constexpr int kPageColumnCount = 18;

// Serialises the making and migrating of the tables between gateways that
// start at once (any constant the other users of the database leave alone).
constexpr const char* kSchemaLockKey = "7307245117104012602";

// Pages taken back by one statement of RecoverClaims, which goes on until a batch comes back
// short.
constexpr int kRecoverBatch = 100;
constexpr int kFetchRows = 256;

// With a table, puts its name before each column: Columns("p") begins "p.id, p.recipient".
// Statements that join pages with another list need this, because that list has an id too and a
// bare id would be ambiguous.
std::string Columns(const char* table = nullptr)
{
    if (!table)
        return kPageColumns;
    std::string out;
    const char* p = kPageColumns;
    while (*p) {
        const char* comma = std::strchr(p, ',');
        std::string column = comma ? std::string(p, comma) : std::string(p);
        out += std::string(table) + "." + column;
        if (!comma)
            break;
        out += ", ";
        p = comma + 2;
    }
    return out;
}

// The name, number and message are bytea columns and go through Bytes; the others are text or
// numbers. A state name that this program does not know reads as Queued.
template <class Row> QueuedPage ReadPage(const Row& r, int row)
{
    QueuedPage page;
    page.id = r.Int(row, 0);
    page.recipient = r.Text(row, 1);
    page.group = r.Text(row, 2);
    page.name = r.Bytes(row, 3);
    page.number = r.Bytes(row, 4);
    page.carrier = static_cast<int>(r.Int(row, 5));
    page.message = r.Bytes(row, 6);
    page.submitter = r.Text(row, 7);
    page.state = PageStateFromName(r.Text(row, 8)).value_or(PageState::Queued);
    page.tries = static_cast<int>(r.Int(row, 9));
    page.notBeforeMs = r.Int(row, 10);
    page.createdMs = r.Int(row, 11);
    page.updatedMs = r.Int(row, 12);
    page.reason = r.Text(row, 13);
    page.claimedBy = r.Text(row, 14);
    page.claimedMs = r.Int(row, 15);
    page.dialledMs = r.Int(row, 16);
    page.key = r.Text(row, 17);
    return page;
}

// text with LIKE's own characters escaped, so that it matches only itself.
std::string LikePattern(const std::string& text)
{
    std::string out;
    for (char c : text) {
        // "a_b%" becomes "a\_b\%"; the backslash is the escape character that WithKeyPrefix names
        // in its ESCAPE clause.
        if (c == '%' || c == '_' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

Param Int(std::int64_t value)
{
    return {std::to_string(value), false, false};
}

Param Text(const std::string& value)
{
    return {value, false, false};
}

// Sent in binary because the second byte of a Shift-JIS character can equal a backslash, which the
// text form of bytea would take as the start of an escape.
Param Bytes(const std::string& value)
{
    return {value, true, false};
}

// FinishTry passes this for a due time that is to stay as it is.
Param Null()
{
    return {{}, false, true};
}

} // namespace

// A lease of 0 or less selects the default.
PostgresPageQueue::PostgresPageQueue(std::int64_t leaseMs) : m_leaseMs(leaseMs > 0 ? leaseMs : kDefaultLeaseMs) {}

PostgresPageQueue::~PostgresPageQueue()
{
    PQfinish(m_conn);
}

// Returns at once while libpq holds the connection for good, else connects or reconnects. libpq
// notices a break only when it uses the connection, so the operation that meets the break fails
// and a later one reconnects here.
bool PostgresPageQueue::Connect()
{
    if (m_conn && PQstatus(m_conn) == CONNECTION_OK)
        return true;
    // Prepared statements belong to the server's session. A new session has none, so Run must
    // prepare each of them again.
    m_prepared.clear();
    if (m_conn) {
        // The connection broke (the server restarted, the network failed):
        // open it again with the same parameters.
        PQreset(m_conn);
    } else {
        // The URI goes in as dbname, and the final argument 1 lets libpq expand it.
        // client_encoding stands after it and so wins over one in the URI, while the application
        // name is used only when the URI gives none.
        const char* keys[] = {"dbname", "fallback_application_name", "client_encoding", nullptr};
        const char* values[] = {m_uri.c_str(), "kotobel2", "UTF8", nullptr};
        m_conn = PQconnectdbParams(keys, values, 1);
    }
    if (m_conn)
        // The server's notices (NOTICE, WARNING) are not the gateway's log.
        PQsetNoticeProcessor(m_conn, [](void*, const char*) {}, nullptr);
    if (!m_conn || PQstatus(m_conn) != CONNECTION_OK) {
        std::string why = m_conn ? PQerrorMessage(m_conn) : "out of memory";
        while (!why.empty() && (why.back() == '\n' || why.back() == ' '))
            why.pop_back();
        // Marked as a failure that may pass, but not as a full disk.
        SetError("cannot connect to the queue " + QueueLocationForLog(m_uri) + ": " + why, false, true);
        return false;
    }
    return true;
}

// Prepares the statement when this connection first needs it and afterwards only executes it. The
// name alone is the key: two different SQL texts must not share one, or the second call would run
// the first text. The caller must have been through Connect.
PostgresPageQueue::Result PostgresPageQueue::Run(const char* name, const char* sql,
                                                 const std::vector<PostgresParam>& params)
{
    if (!m_prepared.count(name)) {
        Result prepared(PQprepare(m_conn, name, sql, static_cast<int>(params.size()), nullptr), m_conn);
        // The name is not recorded, so the next call tries to prepare it again.
        if (!prepared.Ok())
            return prepared;
        m_prepared.insert(name);
    }
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;
    for (const Param& p : params) {
        // The pointers lead into the strings of params, which must live until PQexecPrepared
        // returns. libpq takes a null pointer as NULL, and it uses the length only for a binary
        // value; text is read up to its closing zero byte.
        values.push_back(p.null ? nullptr : p.value.data());
        lengths.push_back(static_cast<int>(p.value.size()));
        formats.push_back(p.binary ? 1 : 0);
    }
    // The last 0 asks for results as text, the form that Result's readers expect.
    return Result(PQexecPrepared(m_conn, name, static_cast<int>(params.size()), values.data(), lengths.data(),
                                 formats.data(), 0),
                  m_conn);
}

// For statements without parameters. PQexec also accepts several statements in one string, which a
// prepared statement cannot hold, and gives back the result of the last one run.
PostgresPageQueue::Result PostgresPageQueue::Exec(const std::string& sql)
{
    return Result(PQexec(m_conn, sql.c_str()), m_conn);
}

// Stores the failure with its two flags and returns false, so that a bool method can end with
// "return Fail(...)".
bool PostgresPageQueue::Fail(const std::string& what, const Result& result)
{
    std::string state = result.SqlState();
    // Class 53 is a lack of resources (53100: the disk is full); class 08 a
    // broken connection, 40 a conflict with another transaction, 57P a
    // server that shuts down: each may pass.
    bool full = state.rfind("53", 0) == 0;
    // 55P03 is a lock that could not be had, and an empty state means that no answer came. A
    // missing table (42P01) on a working connection fits none of these, so it counts as a lasting
    // failure.
    bool transient = full || state.rfind("08", 0) == 0 || state.rfind("40", 0) == 0 || state.rfind("57P", 0) == 0
                  || state == "55P03" || state.empty() || PQstatus(m_conn) != CONNECTION_OK;
    SetError(what + ": " + result.Error(), full, transient);
    return false;
}

// Sets present to whether queue_schema exists, and m_version to the number in it, or 0 without the
// table. False means that the tables cannot be read or are not a queue. MakeOrMigrate calls it
// once before taking the lock and once under it.
bool PostgresPageQueue::ReadVersion(bool& present)
{
    // Read from the catalog with the statement's own snapshot, not from the
    // connection's cache of names: after the wait for another gateway that
    // made the tables, the cache may not know them yet.
    Result r = Exec("SELECT count(*) FILTER (WHERE tablename = 'queue_schema') > 0, "
                    "count(*) FILTER (WHERE tablename = 'pages') > 0 FROM pg_catalog.pg_tables "
                    "WHERE schemaname = current_schema()");
    if (!r.Ok() || r.Rows() != 1)
        return Fail("cannot read the queue", r);
    // A boolean arrives as "t" or "f".
    present = r.Text(0, 0) == "t";
    m_version = 0;
    if (!present) {
        // Refused before anything is made, so that the queue's schema is not laid over tables of
        // another program.
        if (r.Text(0, 1) == "t") {
            SetError(QueueLocationForLog(m_uri) + ": not a queue (a table pages without queue_schema), refused", false,
                     false);
            return false;
        }
        return true;
    }
    Result v = Exec("SELECT version FROM queue_schema");
    if (!v.Ok())
        return Fail("cannot read the queue's version", v);
    if (v.Rows() != 1) {
        SetError(QueueLocationForLog(m_uri) + ": not a queue (queue_schema does not hold one version), refused", false,
                 false);
        return false;
    }
    m_version = static_cast<int>(v.Int(0, 0));
    return true;
}

// Looks at the version without a lock first, so that a queue already up to date costs no
// transaction. When there is work, one transaction covers the lock, the new tables and the
// migration steps, so a failure at any step leaves the database as it was.
bool PostgresPageQueue::MakeOrMigrate(QueueOpen mode)
{
    bool present = false;
    if (!ReadVersion(present))
        return false;
    if (!present && mode != QueueOpen::Create) {
        SetError(QueueLocationForLog(m_uri) + ": no queue in this database", false, false);
        return false;
    }
    if (m_version > kPostgresQueueSchemaVersion) {
        SetError(QueueLocationForLog(m_uri) + ": a queue of version " + std::to_string(m_version)
                     + ", this program knows version " + std::to_string(kPostgresQueueSchemaVersion),
                 false, false);
        return false;
    }
    // A reader cannot migrate and makes do with an older version; ReadColumns and WithKeyPrefix
    // allow for the column it lacks.
    if (m_version == kPostgresQueueSchemaVersion || mode == QueueOpen::ReadOnly)
        return true;
    // One gateway at a time makes or migrates the tables; the others wait
    // for it and then find them made.
    if (Result begin = Exec("BEGIN"); !begin.Ok())
        return Fail("cannot make the queue", begin);
    // Fail must come before ROLLBACK: when there is no result, the error text is the connection's
    // own, and the next command replaces that.
    auto failed = [&](const std::string& what, const Result& r) {
        Fail(what, r);
        Exec("ROLLBACK");
        return false;
    };
    // The lock belongs to the transaction, so COMMIT, ROLLBACK or a lost connection gives it back;
    // nothing has to release it by hand.
    if (Result lock = Exec(std::string("SELECT pg_advisory_xact_lock(") + kSchemaLockKey + ")"); !lock.Ok())
        return failed("cannot make the queue", lock);
    // What was read before the lock may be out of date, because another gateway may have made or
    // migrated the tables during the wait. This sets both present and m_version again.
    if (!ReadVersion(present)) {
        Exec("ROLLBACK");
        return false;
    }
    if (!present) {
        if (Result made = Exec(kPostgresQueueFirstSchema); !made.Ok())
            return failed("cannot make the queue", made);
        // The first schema is version 1, so a new queue goes through the same steps as an old one:
        // to reach version 3 it would take the step from 1 and then the step from 2.
        m_version = 1;
    }
    // When another gateway did the work during the wait, there is no step left and the transaction
    // commits without a change.
    for (; m_version < kPostgresQueueSchemaVersion; ++m_version) {
        const char* step = PostgresQueueMigration(m_version);
        if (!step) {
            SetError(QueueLocationForLog(m_uri) + ": cannot bring the queue from version " + std::to_string(m_version),
                     false, false);
            Exec("ROLLBACK");
            return false;
        }
        if (Result migrated = Exec(step); !migrated.Ok())
            return failed("cannot bring the queue from version " + std::to_string(m_version), migrated);
    }
    if (Result commit = Exec("COMMIT"); !commit.Ok())
        return failed("cannot make the queue", commit);
    return true;
}

// Starts afresh even on an object that is already open: the old connection is closed, and Connect
// finds a null m_conn and so makes a new one from m_uri, with no statements prepared.
bool PostgresPageQueue::Open(const std::string& uri, QueueOpen mode)
{
    ClearError();
    PQfinish(m_conn);
    m_conn = nullptr;
    m_uri = uri;
    if (!Connect())
        return false;
    if (mode == QueueOpen::ReadOnly) {
        // From here on the server itself refuses writes in this session.
        if (Result r = Exec("SET default_transaction_read_only = on"); !r.Ok())
            return Fail("cannot read the queue", r);
    }
    return MakeOrMigrate(mode);
}

// Returns 0 on an error, with the reason in LastError().
std::int64_t PostgresPageQueue::NowMs()
{
    ClearError();
    if (!Connect())
        return 0;
    Result r = Run("now", "SELECT " KOTOBEL2_PG_NOW, {});
    if (r.Rows() != 1) {
        Fail("cannot read the database's clock", r);
        return 0;
    }
    return r.Int(0, 0);
}

// Adds the submissions in one transaction. The new ids are gathered in added and reach the caller
// only after COMMIT succeeded, so ids stays empty on a failure.
bool PostgresPageQueue::AddAll(const std::vector<std::vector<NewPage>>& submissions,
                               std::vector<std::vector<std::int64_t>>& ids)
{
    ClearError();
    ids.clear();
    if (!Connect())
        return false;
    if (Result begin = Exec("BEGIN"); !begin.Ok())
        return Fail("cannot add the page", begin);
    // One list per submission, made beforehand, so that an empty submission keeps its place and
    // ids lines up with submissions.
    std::vector<std::vector<std::int64_t>> added(submissions.size());
    m_merged.clear();
    for (std::size_t n = 0; n < submissions.size(); ++n) {
        for (const NewPage& page : submissions[n]) {
            // The search also sees rows that this transaction has added, so two identical pages in
            // one call become one. With a window of 60000, a page created 59 seconds ago is a twin
            // and one created 61 seconds ago is not.
            if (m_mergeWindowMs > 0) {
                // An identical page that waits is this one; the lock on its
                // row keeps a worker from claiming it while this commits.
                Result twin = Run("twin",
                                  "SELECT id FROM pages WHERE state IN ('queued', 'retrying') AND number = $1::bytea "
                                  "AND carrier = $2::integer AND message = $3::bytea AND page_key = $4::text "
                                  "AND created >= " KOTOBEL2_PG_NOW " - $5::bigint ORDER BY id LIMIT 1 FOR UPDATE",
                                  {Bytes(page.number), Int(page.carrier), Bytes(page.message), Text(page.key),
                                   Int(m_mergeWindowMs)});
                // After a failed statement PostgreSQL refuses further work in the transaction, so
                // the whole call ends, not just this page.
                if (!twin.Ok()) {
                    Fail("cannot add the page", twin);
                    Exec("ROLLBACK");
                    return false;
                }
                if (twin.Rows() == 1) {
                    // The waiting page's id takes the new page's place, so the caller still gets
                    // one id per page.
                    added[n].push_back(twin.Int(0, 0));
                    m_merged.push_back(twin.Int(0, 0));
                    continue;
                }
            }
            // greatest raises an earlier due time to now: a page with notBeforeMs 0 is due at once
            // but sorts behind pages that were due before it. The id and time of the inserted page
            // feed its history row, and the one row returned shows that both were written.
            Result r = Run("add",
                           "WITH p AS (INSERT INTO pages (recipient, grp, name, number, carrier, message, submitter, "
                           "state, not_before, created, updated, page_key) SELECT $1::text, $2::text, $3::bytea, "
                           "$4::bytea, $5::integer, $6::bytea, $7::text, 'queued', greatest($8::bigint, t.now), "
                           "t.now, t.now, $10::text "
                           "FROM (SELECT " KOTOBEL2_PG_NOW " AS now) t RETURNING id, created) "
                           "INSERT INTO events (page_id, at, state, reason) SELECT id, created, 'queued', $9::text "
                           "FROM p RETURNING page_id",
                           {Text(page.recipient), Text(page.group), Bytes(page.name), Bytes(page.number),
                            Int(page.carrier), Bytes(page.message), Text(page.submitter), Int(page.notBeforeMs),
                            Text(page.group.empty() ? "" : "group " + page.group), Text(page.key)});
            if (r.Rows() != 1) {
                Fail("cannot add the page", r);
                Exec("ROLLBACK");
                return false;
            }
            added[n].push_back(r.Int(0, 0));
        }
    }
    if (Result commit = Exec("COMMIT"); !commit.Ok())
        return Fail("cannot add the page", commit);
    ids = std::move(added);
    return true;
}

// Picks, claims, records and returns a page in one statement. The row lock keeps two gateways from
// taking the same page, and SKIP LOCKED makes the second one move on to the next page instead of
// waiting. An empty list in reach sets no limit; when carriers and prefixes are both given, a page
// must match one of each.
std::optional<QueuedPage> PostgresPageQueue::ClaimNext(const std::string& claimer, const PageReach& reach)
{
    ClearError();
    // Kept for the calls that follow on this object: they act only on pages that this claimer
    // holds.
    m_claimer = claimer;
    if (!Connect())
        return std::nullopt;
    // A line's reach narrows the choice: the carriers are numbers written
    // into the statement, the prefixes are bound; each reach is a prepared
    // statement of its own.
    std::string narrow;
    // Carriers 1 and 2 add " AND carrier IN (1, 2)".
    if (!reach.carriers.empty()) {
        narrow += " AND carrier IN (";
        for (std::size_t n = 0; n < reach.carriers.size(); ++n)
            narrow += (n ? ", " : "") + std::to_string(reach.carriers[n]);
        narrow += ")";
    }
    // These are $1 and $2, so the first prefix becomes $3, which is the n + 3 below. The order of
    // params must match those numbers.
    std::vector<PostgresParam> params{Text(claimer), Int(m_leaseMs)};
    if (!reach.prefixes.empty()) {
        narrow += " AND (";
        for (std::size_t n = 0; n < reach.prefixes.size(); ++n) {
            // Compares the first bytes of the number: the prefix "090" gives "substring(number
            // from 1 for 3) = $3::bytea". Its length is written into the text and thus goes into
            // the statement's name; its value is bound, so prefixes of the same lengths share one
            // prepared statement.
            narrow += std::string(n ? " OR " : "") + "substring(number from 1 for "
                    + std::to_string(reach.prefixes[n].size()) + ") = $" + std::to_string(n + 3) + "::bytea";
            params.push_back(Bytes(reach.prefixes[n]));
        }
        narrow += ")";
    }
    // The page that is due first and that no other gateway is taking at
    // this moment; the claim and its history row are one statement.
    const std::string sql =
        "WITH t AS (SELECT " KOTOBEL2_PG_NOW " AS now), "
        "next AS (SELECT id FROM pages WHERE state IN ('queued', 'retrying') AND not_before <= (SELECT now FROM t)"
        + narrow + " ORDER BY not_before, id LIMIT 1 FOR UPDATE SKIP LOCKED), "
        "c AS (UPDATE pages p SET state = 'sending', updated = t.now, reason = '', tries = p.tries + 1, "
        "claimed_by = $1::text, claimed_at = t.now, dialled = 0, lease_until = t.now + $2::bigint "
        "FROM next, t WHERE p.id = next.id RETURNING " + Columns("p") + "), "
        "e AS (INSERT INTO events (page_id, at, state, reason) SELECT id, updated, 'sending', '' FROM c) "
        "SELECT " + Columns() + " FROM c";
    // A statement's name is cut at 63 bytes: each reach is named by the
    // hash of its narrowing.
    const std::string name = narrow.empty() ? "claim" : "claim " + std::to_string(std::hash<std::string>{}(narrow));
    // The statement counts the try at the claim, not at its end, so a try that a crash cuts short
    // has been counted. It also resets dialled to 0, so that the dial of an earlier try is not
    // taken for this one. PostgreSQL carries out the INSERT in e although the final SELECT does
    // not name it.
    Result r = Run(name.c_str(), sql.c_str(), params);
    if (!r.Ok()) {
        Fail("cannot claim a page", r);
        return std::nullopt;
    }
    // No row and no error: nothing within reach is due, or other gateways are taking what is.
    if (r.Rows() != 1)
        return std::nullopt;
    return ReadPage(r, 0);
}

// Undoes ClaimNext for a page that was not dialled. The claim had raised tries, and the CASE sees
// that raised number: 1 means that this was the first try, so the page returns to queued with 0
// tries, while 3 returns it to retrying with 2.
bool PostgresPageQueue::ReleaseClaim(std::int64_t id, const std::string& reason)
{
    ClearError();
    if (!Connect())
        return false;
    // Back to the state it had before this claim, due at once, its try not
    // counted; only a page of this gateway's claim that was not dialled.
    Result r = Run("release",
                   "WITH t AS (SELECT " KOTOBEL2_PG_NOW " AS now), "
                   "u AS (UPDATE pages SET state = CASE WHEN tries > 1 THEN 'retrying' ELSE 'queued' END, "
                   "tries = tries - 1, updated = t.now, not_before = t.now, reason = $2::text, claimed_by = '', "
                   "dialled = 0, lease_until = 0 FROM t WHERE id = $1::bigint AND state = 'sending' AND dialled = 0 "
                   "AND ($3::text = '' OR claimed_by = $3::text) RETURNING id, updated, state) "
                   "INSERT INTO events (page_id, at, state, reason) SELECT id, updated, state, $2::text FROM u "
                   "RETURNING page_id",
                   {Int(id), Text(reason), Text(m_claimer)});
    if (!r.Ok())
        return Fail("cannot give the page back", r);
    if (r.Rows() != 1) {
        SetError("cannot give the page back: it is no longer in sending under this gateway's claim, or was dialled",
                 false, false);
        return false;
    }
    return true;
}

// Tells when there may next be something to do. least skips a NULL, so when one side has no page
// the other side's time counts. With a page due at 5000 and another gateway's lease ending at 4000
// the answer is 4000, when RecoverClaims may take that page back.
std::optional<std::int64_t> PostgresPageQueue::NextDue()
{
    ClearError();
    if (!Connect())
        return std::nullopt;
    Result r = Run("next_due",
                   "SELECT least((SELECT min(not_before) FROM pages WHERE state IN ('queued', 'retrying')), "
                   "(SELECT min(lease_until) FROM pages WHERE state = 'sending' AND claimed_by <> $1::text))",
                   {Text(m_claimer)});
    if (r.Rows() != 1) {
        Fail("cannot read the queue", r);
        return std::nullopt;
    }
    // NULL means that no page waits and no other gateway holds one; nullopt then comes with an
    // empty LastError().
    if (r.Null(0, 0))
        return std::nullopt;
    return r.Int(0, 0);
}

// Stores the time of the dial, which decides what becomes of the page later: RecoverClaims counts
// a page with a dial as sent, and ReleaseClaim refuses it. The state stays sending and no history
// row is written. When m_claimer is empty, the test of the holder falls away, here as in
// ReleaseClaim and FinishTry.
bool PostgresPageQueue::MarkDialled(std::int64_t id)
{
    ClearError();
    if (!Connect())
        return false;
    Result r = Run("dialled",
                   "UPDATE pages SET dialled = " KOTOBEL2_PG_NOW " WHERE id = $1::bigint AND state = 'sending' "
                   "AND ($2::text = '' OR claimed_by = $2::text) RETURNING id",
                   {Int(id), Text(m_claimer)});
    if (!r.Ok())
        return Fail("cannot record the dial", r);
    if (r.Rows() != 1) {
        SetError("cannot record the dial: the page is no longer in sending under this gateway's claim", false,
                 false);
        return false;
    }
    return true;
}

// Counts the lease anew from the database's now, whatever was left of it: with a lease of 60000, a
// renewal at 100000 sets the end to 160000. A lease that has run out can still be renewed as long
// as no gateway took the page back, since the test is on the state and the claimer, not on the old
// end.
bool PostgresPageQueue::RenewClaim(std::int64_t id, const std::string& claimer)
{
    ClearError();
    if (!Connect())
        return false;
    Result r = Run("renew",
                   "UPDATE pages SET lease_until = " KOTOBEL2_PG_NOW " + $3::bigint WHERE id = $1::bigint "
                   "AND state = 'sending' AND claimed_by = $2::text RETURNING id",
                   {Int(id), Text(claimer), Int(m_leaseMs)});
    if (!r.Ok())
        return Fail("cannot renew the claim", r);
    if (r.Rows() != 1) {
        SetError("cannot renew the claim of page " + std::to_string(id)
                     + ": it is no longer this gateway's (its lease ran out and it was taken back)",
                 false, false);
        return false;
    }
    return true;
}

// Moves a page out of sending and ends its lease. notBeforeMs is stored only for Retrying;
// otherwise NULL is bound and coalesce keeps the old due time, which had passed when the page was
// claimed, so a page put back to queued is due at once. state is stored as given, so the caller
// must pass one that a try can end in.
bool PostgresPageQueue::FinishTry(std::int64_t id, PageState state, const std::string& reason,
                                  std::int64_t notBeforeMs)
{
    ClearError();
    if (!Connect())
        return false;
    Result r = Run("finish",
                   "WITH t AS (SELECT " KOTOBEL2_PG_NOW " AS now), "
                   "u AS (UPDATE pages SET state = $2::text, updated = t.now, reason = $3::text, "
                   "not_before = coalesce($4::bigint, not_before), lease_until = 0 FROM t WHERE id = $1::bigint "
                   "AND state = 'sending' AND ($5::text = '' OR claimed_by = $5::text) RETURNING id, updated) "
                   "INSERT INTO events (page_id, at, state, reason) SELECT id, updated, $2::text, $3::text FROM u "
                   "RETURNING page_id",
                   {Int(id), Text(PageStateName(state)), Text(reason),
                    state == PageState::Retrying ? Int(notBeforeMs) : Null(), Text(m_claimer)});
    if (!r.Ok())
        return Fail("cannot change the page", r);
    // This gateway lost the page, for instance because its lease ran out and another took it back;
    // the outcome is not written over what that one recorded.
    if (r.Rows() != 1) {
        SetError("cannot change the page: it is no longer in sending under this gateway's claim", false, false);
        return false;
    }
    return true;
}

// Takes back pages whose lease ran out, except those of liveClaimer itself. Each batch commits by
// itself, so on an error the pages already taken back are still returned and the reason is in
// LastError(); a caller must look at both.
std::vector<RecoveredPage> PostgresPageQueue::RecoverClaims(const std::string& liveClaimer)
{
    ClearError();
    // From here on the other calls on this object act for liveClaimer.
    m_claimer = liveClaimer;
    std::vector<RecoveredPage> pages;
    if (!Connect())
        return pages;
    // Pages whose lease ran out were left by a gateway that no longer
    // renews them: what it had dialled counts as sent, the rest is queued
    // again, due at once. SKIP LOCKED leaves a page that another gateway is
    // taking back at this moment to that one.
    static const std::string sql =
        "WITH t AS (SELECT " KOTOBEL2_PG_NOW " AS now), "
        "gone AS (SELECT id, dialled FROM pages WHERE state = 'sending' AND lease_until <= (SELECT now FROM t) "
        "AND claimed_by <> $1::text ORDER BY lease_until, id LIMIT " + std::to_string(kRecoverBatch)
        + " FOR UPDATE SKIP LOCKED), "
          "u AS (UPDATE pages p SET "
          "state = CASE WHEN gone.dialled <> 0 THEN 'sent' ELSE 'queued' END, "
          "reason = CASE WHEN gone.dialled <> 0 THEN 'dialled before its gateway stopped; not sent again' "
          "ELSE 'sent again: its gateway stopped during its send' END, "
          "not_before = CASE WHEN gone.dialled <> 0 THEN p.not_before ELSE t.now END, "
          "updated = t.now, lease_until = 0 FROM gone, t WHERE p.id = gone.id "
          "RETURNING " + Columns("p") + ", gone.dialled AS was_dialled), "
          "e AS (INSERT INTO events (page_id, at, state, reason) SELECT id, updated, state, reason FROM u) "
          "SELECT " + Columns() + ", was_dialled FROM u ORDER BY id";
    // A page taken back has left sending, so the next round cannot find it again. 250 pages come
    // as 100, 100 and 50, and the short batch ends the loop; exactly 100 pages take one more
    // round, which finds none.
    for (;;) {
        Result r = Run("recover", sql.c_str(), {Text(liveClaimer)});
        if (!r.Ok()) {
            Fail("cannot take back the pages of stopped gateways", r);
            return pages;
        }
        // was_dialled follows the 18 page columns and is therefore column 18, counted from 0.
        for (int row = 0; row < r.Rows(); ++row)
            pages.push_back({ReadPage(r, row), r.Int(row, kPageColumnCount) != 0});
        if (r.Rows() < kRecoverBatch)
            return pages;
    }
}

// The UPDATE decides, not a look beforehand: a page that a worker claims at the same moment is
// either cancelled or claimed, since both changes need the row in a waiting state.
CancelResult PostgresPageQueue::Cancel(std::int64_t id, const std::string& reason)
{
    ClearError();
    if (!Connect())
        return CancelResult::Error;
    Result r = Run("cancel",
                   "WITH t AS (SELECT " KOTOBEL2_PG_NOW " AS now), "
                   "u AS (UPDATE pages SET state = 'cancelled', updated = t.now, reason = $2::text FROM t "
                   "WHERE id = $1::bigint AND state IN ('queued', 'retrying') RETURNING id, updated) "
                   "INSERT INTO events (page_id, at, state, reason) SELECT id, updated, 'cancelled', $2::text "
                   "FROM u RETURNING page_id",
                   {Int(id), Text(reason)});
    if (!r.Ok()) {
        Fail("cannot cancel the page", r);
        return CancelResult::Error;
    }
    if (r.Rows() == 1)
        return CancelResult::Cancelled;
    // No row was changed, so Get finds out why. It clears the last error first, so no page with an
    // empty LastError() means that the id does not exist.
    std::optional<QueuedPage> page = Get(id);
    if (!page)
        return LastError().empty() ? CancelResult::NotFound : CancelResult::Error;
    return CancelResult::NotWaiting;
}

std::optional<QueuedPage> PostgresPageQueue::Get(std::int64_t id)
{
    ClearError();
    if (!Connect())
        return std::nullopt;
    // The text depends on m_version, yet one name is enough: the version changes only within Open,
    // which makes a new connection and so has m_prepared cleared.
    const std::string sql = "SELECT " + ReadColumns() + " FROM pages WHERE id = $1::bigint";
    Result r = Run("get", sql.c_str(), {Int(id)});
    if (!r.Ok()) {
        Fail("cannot read the queue", r);
        return std::nullopt;
    }
    if (r.Rows() != 1)
        return std::nullopt;
    return ReadPage(r, 0);
}

std::string PostgresPageQueue::ReadColumns() const
{
    // A queue of an older version, opened only to read, has no keys yet.
    std::string columns = Columns();
    // The empty text takes the key's place in the list, which then ends in "dialled, ''::text".
    // The number of columns and the positions that ReadPage uses stay the same.
    if (m_version < 3)
        columns.replace(columns.rfind("page_key"), std::strlen("page_key"), "''::text");
    return columns;
}

bool PostgresPageQueue::WithKeyPrefix(const std::string& prefix, std::vector<QueuedPage>& pages)
{
    ClearError();
    pages.clear();
    // Success with no pages. Without this test an empty prefix would match every page that has a
    // key, and on a queue older than version 3 the statement would name a column that does not
    // exist.
    if (prefix.empty() || m_version < 3)
        return true;
    if (!Connect())
        return false;
    // The prefix "job_1" is bound as "job\_1" and the statement adds the %, so it finds "job_12"
    // but not "jobX12".
    Result r = Run("with key", (std::string("SELECT ") + kPageColumns
                                + " FROM pages WHERE page_key <> '' AND page_key LIKE $1::text || '%' ESCAPE '\\' "
                                  "ORDER BY id").c_str(),
                   {Text(LikePattern(prefix))});
    if (!r.Ok())
        return Fail("cannot read the queue", r);
    for (int row = 0; row < r.Rows(); ++row)
        pages.push_back(ReadPage(r, row));
    return true;
}

// visit runs while this connection's transaction is open, so it must not call back into the same
// object: a write would be refused as read-only and would spoil the transaction for the fetches
// that follow, and a second ForEach could not begin its own.
bool PostgresPageQueue::ForEach(const std::function<bool(const QueuedPage&)>& visit)
{
    ClearError();
    if (!Connect())
        return false;
    // One snapshot, read through a cursor a few rows at a time: the memory
    // does not grow with the queue.
    if (Result begin = Exec("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"); !begin.Ok())
        return Fail("cannot read the queue", begin);
    // A cursor of this kind lives only inside a transaction, which is why BEGIN comes first even
    // though nothing is written.
    Result declare =
        Exec("DECLARE queue_pages NO SCROLL CURSOR FOR SELECT " + ReadColumns() + " FROM pages ORDER BY id");
    if (!declare.Ok()) {
        Fail("cannot read the queue", declare);
        Exec("ROLLBACK");
        return false;
    }
    for (;;) {
        Result rows = Exec("FETCH " + std::to_string(kFetchRows) + " FROM queue_pages");
        if (!rows.Ok()) {
            Fail("cannot read the queue", rows);
            Exec("ROLLBACK");
            return false;
        }
        for (int row = 0; row < rows.Rows(); ++row) {
            // A visitor that stops early is no failure, so the answer is true and LastError()
            // stays empty.
            if (!visit(ReadPage(rows, row))) {
                Exec("ROLLBACK");
                return true;
            }
        }
        // Fewer rows than asked for means that the cursor is at its end: 600 pages come as 256,
        // 256 and 88.
        if (rows.Rows() < kFetchRows)
            break;
    }
    // Nothing was written, so ROLLBACK ends the transaction as well as COMMIT would; it also
    // closes the cursor.
    Exec("ROLLBACK");
    return true;
}

std::vector<PageEvent> PostgresPageQueue::Events(std::int64_t id)
{
    ClearError();
    std::vector<PageEvent> events;
    if (!Connect())
        return events;
    // Ordered by the event's own id, since two events can bear the same time. An unknown page
    // gives an empty list, as an error does; LastError() tells them apart.
    Result r = Run("events", "SELECT page_id, at, state, reason FROM events WHERE page_id = $1::bigint ORDER BY id",
                   {Int(id)});
    if (!r.Ok()) {
        Fail("cannot read the queue", r);
        return events;
    }
    for (int row = 0; row < r.Rows(); ++row) {
        PageEvent event;
        event.pageId = r.Int(row, 0);
        event.atMs = r.Int(row, 1);
        event.state = PageStateFromName(r.Text(row, 2)).value_or(PageState::Queued);
        event.reason = r.Text(row, 3);
        events.push_back(event);
    }
    return events;
}

// Takes the pages that ended longest ago first, judged by updated. A result equal to batch means
// that more may be left, so a caller can repeat the call until it returns less.
int PostgresPageQueue::Prune(std::int64_t beforeMs, int batch)
{
    ClearError();
    if (!Connect())
        return -1;
    // The history goes with its page (ON DELETE CASCADE); pages that
    // another gateway prunes at this moment are skipped.
    Result r = Run("prune",
                   "WITH old AS (SELECT id FROM pages WHERE state IN ('sent', 'failed', 'cancelled') "
                   "AND updated < $1::bigint ORDER BY updated LIMIT $2::bigint FOR UPDATE SKIP LOCKED), "
                   "d AS (DELETE FROM pages WHERE id IN (SELECT id FROM old) RETURNING id) "
                   "SELECT count(*) FROM d",
                   {Int(beforeMs), Int(batch)});
    // count(*) gives one row even when nothing was deleted, so anything else is an error.
    if (r.Rows() != 1) {
        Fail("cannot prune the queue", r);
        return -1;
    }
    return static_cast<int>(r.Int(0, 0));
}
