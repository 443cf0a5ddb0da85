// The shared page queue against a private PostgreSQL cluster that the test's
// wrapper starts (its URI in KOTOBEL2_TEST_PG_URI); what the queue wrote is
// read back with plain SQL through a libpq connection of the test's own.
// Each test starts from an empty database.
#include "PostgresPageQueue.h"
#include "PostgresQueueSchema.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <map>
#include <set>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A lease short enough to run out within a test.
constexpr std::int64_t kShortLeaseMs = 300;
// Eventually returns as soon as its probe holds, so this long limit costs time only when a test
// fails.
constexpr auto kPollLimit = 20s;

// An unset variable becomes an empty string, which SetUp takes as the sign to skip the test.
std::string Uri()
{
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    const char* uri = std::getenv("KOTOBEL2_TEST_PG_URI");
    return uri ? uri : "";
}

// A plain connection of the test: raw SQL, one text value back.
class Sql {
public:
    // Runs while the fixture is constructed, before SetUp can skip, so it must bear an empty URI
    // or a server that does not answer. PQconnectdb hands back an object even when connecting
    // failed, and Ok() tells the two apart. The SET keeps the notices of DROP ... CASCADE out of
    // the test's output.
    Sql() : m_conn(PQconnectdb(Uri().c_str())) { (*this)("SET client_min_messages = warning"); }
    // libpq wants PQfinish for a connection that failed to open as well, so there is no check of
    // the status here.
    ~Sql() { PQfinish(m_conn); }
    // A copy would share m_conn, and both destructors would then finish the same connection.
    Sql(const Sql&) = delete;
    Sql& operator=(const Sql&) = delete;

    bool Ok() const { return PQstatus(m_conn) == CONNECTION_OK; }
    // The first value of the last statement's result; "ERROR" when it failed.
    std::string operator()(const std::string& sql)
    {
        // The string may hold several statements. PQexec runs them as one transaction unless they
        // say BEGIN themselves, and returns only the last result. On a dead connection it may
        // return null, which PQresultStatus reports as a fatal error and PQclear ignores.
        PGresult* r = PQexec(m_conn, sql.c_str());
        std::string value;
        ExecStatusType status = PQresultStatus(r);
        // A statement without rows, an empty result and an SQL NULL all give an empty string, so
        // only "ERROR" tells a failure.
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
            value = "ERROR";
        else if (status == PGRES_TUPLES_OK && PQntuples(r) > 0 && PQnfields(r) > 0)
            value = PQgetvalue(r, 0, 0);
        // Only after the value is copied: PQgetvalue points into the result, which this frees.
        PQclear(r);
        return value;
    }

private:
    PGconn* m_conn;
};

// A page whose recipient and name are both the given word, so that a test can tell its pages
// apart. A notBefore of 0 lies in the past and makes the page due at once; the fields not set here
// keep the defaults of NewPage.
NewPage Page(const std::string& who, std::int64_t notBefore = 0)
{
    NewPage page;
    page.recipient = who;
    page.name = who;
    page.number = "0201234567";
    page.message = "OK";
    page.notBeforeMs = notBefore;
    return page;
}

// Polls probe until it holds, for at most kPollLimit.
template <class Probe> bool Eventually(Probe probe)
{
    // The deadline is looked at only after a probe that failed, so the probe runs at least once.
    // The steady clock keeps a change of the system's time from shortening or stretching the wait.
    auto deadline = std::chrono::steady_clock::now() + kPollLimit;
    while (!probe()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// gtest builds a new fixture for each test, so m_sql is a new connection every time, apart from
// those the queues open for themselves.
class PostgresPageQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come first: without a URI, the DROP SCHEMA below could reach whatever database
        // libpq's defaults lead to.
        if (Uri().empty())
            GTEST_SKIP() << "no cluster: run through postgres_cluster.py (KOTOBEL2_TEST_PG_URI)";
        ASSERT_TRUE(m_sql.Ok()) << "cannot reach the test's cluster";
        // Both statements go in one PQexec and so in one transaction: the database is never left
        // without the schema.
        ASSERT_NE(m_sql("DROP SCHEMA public CASCADE; CREATE SCHEMA public"), "ERROR");
    }

    // An opened queue of the test's own. A failure is noted with EXPECT, since ASSERT cannot leave
    // a function that returns a value; the queue comes back even then, and the test goes on with
    // it.
    std::unique_ptr<PostgresPageQueue> Open(std::int64_t leaseMs = PostgresPageQueue::kDefaultLeaseMs,
                                            QueueOpen mode = QueueOpen::Create)
    {
        auto queue = std::make_unique<PostgresPageQueue>(leaseMs);
        EXPECT_TRUE(queue->Open(Uri(), mode)) << queue->LastError();
        return queue;
    }

    // Adds the pages in one call and returns their ids, which the tests take to be in the order of
    // the pages: ids[0] belongs to pages[0].
    std::vector<std::int64_t> Add(PageQueue& queue, std::vector<NewPage> pages)
    {
        std::vector<std::int64_t> ids;
        EXPECT_TRUE(queue.Add(pages, ids)) << queue.LastError();
        return ids;
    }

    // The states of the page's events in one line with single spaces, such as "queued sending
    // sent", so that one comparison checks both which events there are and their order.
    static std::string History(PageQueue& queue, std::int64_t id)
    {
        std::string text;
        for (const PageEvent& e : queue.Events(id))
            text += std::string(text.empty() ? "" : " ") + PageStateName(e.state);
        return text;
    }

    // Goes through the test's connection, so it sees only what the queue has committed.
    std::string State(std::int64_t id) { return m_sql("SELECT state FROM pages WHERE id = " + std::to_string(id)); }

    Sql m_sql;
};

TEST_F(PostgresPageQueueTest, TheGatewayMakesTheTablesWithTheirVersion)
{
    auto queue = Open();
    EXPECT_EQ(queue->SchemaVersion(), kPostgresQueueSchemaVersion);
    EXPECT_EQ(m_sql("SELECT version FROM queue_schema"), std::to_string(kPostgresQueueSchemaVersion));
    EXPECT_EQ(m_sql("SELECT count(*) FROM queue_schema"), "1");
    EXPECT_EQ(m_sql("SELECT count(*) FROM pages"), "0");
    // The UPDATE below needs a row to touch: a check on a column is tested only for rows that are
    // written, and on an empty table it would succeed.
    Add(*queue, {Page("a")});
    EXPECT_EQ(m_sql("UPDATE pages SET state = 'lost'"), "ERROR");
    // A second gateway finds the tables made and changes nothing.
    auto second = Open();
    EXPECT_EQ(m_sql("SELECT count(*) FROM pages"), "1");
}

TEST_F(PostgresPageQueueTest, GatewaysThatStartAtOnceMakeTheTablesOnce)
{
    constexpr int kGateways = 6;
    // Atomic because all the threads count here without a lock.
    std::atomic<int> opened{0};
    std::vector<std::thread> threads;
    for (int n = 0; n < kGateways; ++n)
        threads.emplace_back([&] {
            // One queue for each thread, as each gateway has its own connection; a libpq
            // connection must not be used by two threads at once.
            PostgresPageQueue queue;
            if (queue.Open(Uri(), QueueOpen::Create))
                ++opened;
            else
                ADD_FAILURE() << queue.LastError();
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(opened, kGateways);
    // A second row would mean that two gateways had both made the tables.
    EXPECT_EQ(m_sql("SELECT count(*) FROM queue_schema"), "1");
}

TEST_F(PostgresPageQueueTest, WhatIsNoQueueOrANewerOneIsRefused)
{
    {
        PostgresPageQueue queue;
        // Neither Existing nor ReadOnly may make tables, so in an empty database both have to
        // fail.
        EXPECT_FALSE(queue.Open(Uri(), QueueOpen::Existing));
        EXPECT_NE(queue.LastError().find("no queue"), std::string::npos) << queue.LastError();
        EXPECT_FALSE(queue.Open(Uri(), QueueOpen::ReadOnly));
    }
    // A table with the queue's name but a foreign shape, and no queue_schema beside it.
    ASSERT_NE(m_sql("CREATE TABLE pages (id integer)"), "ERROR");
    {
        PostgresPageQueue queue;
        EXPECT_FALSE(queue.Open(Uri(), QueueOpen::Create));
        EXPECT_NE(queue.LastError().find("not a queue"), std::string::npos) << queue.LastError();
        // The refusal left nothing half made: no version table was added next to the foreign one.
        EXPECT_EQ(m_sql("SELECT to_regclass('queue_schema') IS NULL"), "t");
    }
    ASSERT_NE(m_sql("DROP TABLE pages"), "ERROR");
    // The queue is closed again at the end of this statement; only the tables it made are needed.
    Open();
    ASSERT_NE(m_sql("UPDATE queue_schema SET version = 99"), "ERROR");
    PostgresPageQueue newer;
    EXPECT_FALSE(newer.Open(Uri(), QueueOpen::Create));
    EXPECT_NE(newer.LastError().find("version 99"), std::string::npos) << newer.LastError();
    // The refused gateway did not write its own lower version over the 99.
    EXPECT_EQ(m_sql("SELECT version FROM queue_schema"), "99");
}

TEST_F(PostgresPageQueueTest, AQueueOfVersionOneIsBroughtUpAndItsClaimsTakenBack)
{
    // Lays the first schema down by hand, since opening a queue with Create would make the current
    // one.
    ASSERT_NE(m_sql(kPostgresQueueFirstSchema), "ERROR");
    // A page in the middle of its first try, written as plain SQL because the version 1 row has to
    // exist before any queue is opened with Create.
    ASSERT_NE(m_sql("INSERT INTO pages (recipient, name, number, carrier, message, state, tries, not_before, "
                    "created, updated, claimed_by) VALUES ('old', 'old', '0201234567', 0, 'OK', 'sending', 1, 0, 0, 0, "
                    "'a gateway of version 1')"),
              "ERROR");
    {
        // Reading does not migrate.
        PostgresPageQueue reader;
        ASSERT_TRUE(reader.Open(Uri(), QueueOpen::ReadOnly)) << reader.LastError();
        EXPECT_EQ(reader.SchemaVersion(), 1);
        int seen = 0;
        EXPECT_TRUE(reader.ForEach([&](const QueuedPage& page) {
            EXPECT_EQ(page.recipient, "old");
            // True for every page, as seen is at least 1 after the increment; false would end the
            // reading.
            return ++seen > 0;
        }));
        EXPECT_EQ(seen, 1);
        EXPECT_EQ(m_sql("SELECT version FROM queue_schema"), "1");
    }
    // Opening with Create is what migrates: the version goes from 1 to the current one and the
    // claimed page stays in place.
    auto queue = Open();
    EXPECT_EQ(queue->SchemaVersion(), kPostgresQueueSchemaVersion);
    EXPECT_EQ(m_sql("SELECT version FROM queue_schema"), std::to_string(kPostgresQueueSchemaVersion));
    // A lease that ends at 0 has long run out, so the claim below can be taken back without
    // waiting.
    EXPECT_EQ(m_sql("SELECT lease_until FROM pages"), "0");
    // The old gateway renews nothing: its page is queued again at once.
    std::vector<RecoveredPage> back = queue->RecoverClaims("new");
    ASSERT_EQ(back.size(), 1u);
    EXPECT_FALSE(back[0].dialled);
    EXPECT_EQ(back[0].page.state, PageState::Queued);
    std::optional<QueuedPage> again = queue->ClaimNext("new");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->recipient, "old");
    // The old try counts: the row came with tries 1 and this claim makes it 2.
    EXPECT_EQ(again->tries, 2);
}

TEST_F(PostgresPageQueueTest, AWholeTryIsAHistoryOfRowsOnTheDatabasesClock)
{
    auto queue = Open();
    std::vector<std::int64_t> ids = Add(*queue, {Page("a"), Page("b")});
    ASSERT_EQ(ids.size(), 2u);
    // Whole milliseconds since the epoch, the unit of the queue's own times.
    std::int64_t dbNow = std::stoll(m_sql("SELECT (extract(epoch FROM now()) * 1000)::bigint"));
    std::int64_t now = queue->NowMs();
    // The two readings are taken one after the other, so they may differ a little; 5 seconds
    // leaves room for a slow machine but not for a wrong unit.
    EXPECT_LE(std::llabs(now - dbNow), 5000);

    std::optional<QueuedPage> first = queue->ClaimNext("gw1");
    ASSERT_TRUE(first);
    // Both pages are due at once, and the one added first is claimed first.
    EXPECT_EQ(first->id, ids[0]);
    EXPECT_EQ(first->state, PageState::Sending);
    EXPECT_EQ(first->tries, 1);
    EXPECT_EQ(first->claimedBy, "gw1");
    EXPECT_GE(first->claimedMs, first->createdMs);
    // Exact and without tolerance, because the lease has to start from the very claimed_at stored
    // in the row.
    EXPECT_EQ(m_sql("SELECT lease_until - claimed_at FROM pages WHERE id = " + std::to_string(ids[0])),
              std::to_string(PostgresPageQueue::kDefaultLeaseMs));
    // A minute ahead, so that the next claim passes over this page and takes the second one.
    std::int64_t retryAt = queue->NowMs() + 60'000;
    ASSERT_TRUE(queue->FinishTry(first->id, PageState::Retrying, "port busy", retryAt)) << queue->LastError();
    std::optional<QueuedPage> second = queue->ClaimNext("gw1");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->id, ids[1]);
    ASSERT_TRUE(queue->FinishTry(second->id, PageState::Sent, ""));
    EXPECT_FALSE(queue->ClaimNext("gw1"));
    // ClaimNext returns nothing both when no page is due and when it failed; only the empty error
    // text shows that it was the first.
    EXPECT_TRUE(queue->LastError().empty()) << queue->LastError();
    // The second page has ended, so the retry is the only time left to wait for.
    EXPECT_EQ(queue->NextDue(), retryAt);
    EXPECT_EQ(History(*queue, ids[0]), "queued sending retrying");
    EXPECT_EQ(History(*queue, ids[1]), "queued sending sent");
    EXPECT_EQ(m_sql("SELECT reason FROM pages WHERE id = " + std::to_string(ids[0])), "port busy");
    // Ending a try clears the lease as well as the state, so a page waiting for its retry carries
    // no leftover lease.
    EXPECT_EQ(m_sql("SELECT lease_until FROM pages WHERE id = " + std::to_string(ids[0])), "0");
    // The retry comes due once the database's clock reaches it.
    ASSERT_NE(m_sql("UPDATE pages SET not_before = not_before - 60000 WHERE id = " + std::to_string(ids[0])),
              "ERROR");
    std::optional<QueuedPage> retried = queue->ClaimNext("gw1");
    ASSERT_TRUE(retried);
    EXPECT_EQ(retried->tries, 2);
}

TEST_F(PostgresPageQueueTest, TheBytesOfTheMessageAndNamesComeBackUnchanged)
{
    auto queue = Open();
    NewPage page = Page("やまだ たろう");
    // The length is given because the string has a zero byte: without it the literal would end
    // after five of its seven bytes. The bytes are not valid UTF-8 either, so a text column in a
    // UTF-8 database would refuse them.
    page.name = std::string("\x82\xe2\x82\xdc\x5c\x00\xff", 7);
    page.message = std::string("\xb1\xb2\x00\x7f\x80", 5);
    page.group = "当番";
    page.submitter = "alice";
    page.carrier = 1;
    std::vector<std::int64_t> ids = Add(*queue, {page});
    std::optional<QueuedPage> back = queue->Get(ids.at(0));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, page.name);
    EXPECT_EQ(back->message, page.message);
    EXPECT_EQ(back->recipient, page.recipient);
    EXPECT_EQ(back->group, "当番");
    EXPECT_EQ(back->submitter, "alice");
    EXPECT_EQ(back->carrier, 1);
    // Read as hex on the server, so that a change on writing which is undone on reading would
    // still show.
    EXPECT_EQ(m_sql("SELECT encode(message, 'hex') FROM pages"), "b1b2007f80");
    // The group is kept in the reason of the page's first event too.
    EXPECT_EQ(m_sql("SELECT reason FROM events"), "group 当番");
}

TEST_F(PostgresPageQueueTest, AClaimSkipsAPageThatAnotherConnectionHoldsLocked)
{
    auto queue = Open();
    std::vector<std::int64_t> ids = Add(*queue, {Page("a"), Page("b")});
    // Another gateway in the middle of claiming the first page.
    Sql other;
    // The transaction is left open on purpose: the row lock lasts until the ROLLBACK further down.
    ASSERT_NE(other("BEGIN; SELECT id FROM pages WHERE id = " + std::to_string(ids[0]) + " FOR UPDATE"), "ERROR");
    // Without SKIP LOCKED this claim would wait for the other transaction;
    // the lock timeout turns such a wait into an error.
    ASSERT_NE(m_sql("ALTER DATABASE " + m_sql("SELECT current_database()") + " SET lock_timeout = '5s'"), "ERROR");
    // Opened only now, because a setting made with ALTER DATABASE applies to new sessions; the
    // first queue's connection would not have the timeout.
    auto second = Open();
    std::optional<QueuedPage> page = second->ClaimNext("gw2");
    ASSERT_TRUE(page) << second->LastError();
    EXPECT_EQ(page->id, ids[1]);
    // The only page still queued is the locked one. That has to look like an empty queue, not like
    // an error.
    EXPECT_FALSE(second->ClaimNext("gw2"));
    EXPECT_TRUE(second->LastError().empty()) << second->LastError();
    // The other transaction only locked the row and changed nothing, so the page is free to claim
    // as it was.
    other("ROLLBACK");
    std::optional<QueuedPage> first = second->ClaimNext("gw2");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->id, ids[0]);
    // The setting belongs to the database and not to the schema, so the DROP SCHEMA of the next
    // test would not remove it.
    m_sql("ALTER DATABASE " + m_sql("SELECT current_database()") + " RESET lock_timeout");
}

TEST_F(PostgresPageQueueTest, GatewaysClaimingAtOnceTakeEveryPageOnce)
{
    constexpr int kGateways = 4;
    constexpr int kPages = 200;
    auto adder = Open();
    std::vector<NewPage> pages;
    for (int n = 0; n < kPages; ++n)
        pages.push_back(Page("p" + std::to_string(n)));
    std::vector<std::int64_t> ids = Add(*adder, pages);
    // Guards claimedBy and doubles, which all the gateways' threads write.
    std::mutex mutex;
    std::map<std::int64_t, std::string> claimedBy;
    std::vector<std::string> doubles;
    std::vector<std::thread> threads;
    for (int g = 0; g < kGateways; ++g)
        threads.emplace_back([&, g] {
            PostgresPageQueue queue;
            // The adder has made the tables already. A thread that cannot open them just ends, and
            // the others have to empty the queue.
            if (!queue.Open(Uri(), QueueOpen::Existing))
                return;
            std::string me = "gw" + std::to_string(g);
            while (std::optional<QueuedPage> page = queue.ClaimNext(me)) {
                std::lock_guard<std::mutex> lock(mutex);
                // emplace refuses an id that is already in the map, which means that two claims
                // returned the same page.
                if (!claimedBy.emplace(page->id, me).second)
                    doubles.push_back(std::to_string(page->id));
                queue.FinishTry(page->id, PageState::Sent, "");
            }
        });
    for (std::thread& t : threads)
        t.join();
    // The message is built only when the check fails, so front() is never called on an empty
    // vector.
    EXPECT_TRUE(doubles.empty()) << "claimed twice: " << doubles.front();
    EXPECT_EQ(claimedBy.size(), static_cast<std::size_t>(kPages));
    // The database's side of the same claim: tries = 1 rules out a second claim that the map might
    // have missed, and 200 sending events make one for each page.
    EXPECT_EQ(m_sql("SELECT count(*) FROM pages WHERE state = 'sent' AND tries = 1"), std::to_string(kPages));
    EXPECT_EQ(m_sql("SELECT count(*) FROM events WHERE state = 'sending'"), std::to_string(kPages));
}

TEST_F(PostgresPageQueueTest, ALeaseThatRunsOutIsTakenBackByAnotherGatewayOnce)
{
    auto dying = Open(kShortLeaseMs);
    auto other = Open(kShortLeaseMs);
    std::vector<std::int64_t> ids = Add(*dying, {Page("a")});
    std::optional<QueuedPage> page = dying->ClaimNext("dying");
    ASSERT_TRUE(page);
    // While the lease runs, nothing is taken back; NextDue says when it ends.
    EXPECT_TRUE(other->RecoverClaims("other").empty());
    // The page is in state sending and nothing else waits, so there is nothing for the second
    // gateway to claim.
    EXPECT_FALSE(other->ClaimNext("other"));
    std::optional<std::int64_t> due = other->NextDue();
    ASSERT_TRUE(due);
    // Claimed at 1000, for example, the page falls free at 1300.
    EXPECT_EQ(*due, page->claimedMs + kShortLeaseMs);
    // The dying gateway's own connection does not take its page back.
    ASSERT_TRUE(Eventually([&] { return other->NowMs() > *due; }));
    // Has to come before the other gateway's call: once that one has taken the page back, an empty
    // answer here would prove nothing.
    EXPECT_TRUE(dying->RecoverClaims("dying").empty());

    std::vector<RecoveredPage> back = other->RecoverClaims("other");
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].page.id, ids[0]);
    EXPECT_FALSE(back[0].dialled);
    EXPECT_EQ(back[0].page.state, PageState::Queued);
    EXPECT_NE(back[0].page.reason.find("sent again"), std::string::npos) << back[0].page.reason;
    // The page is queued again after the first call, so there is no claim left to take back.
    EXPECT_TRUE(other->RecoverClaims("other").empty());
    std::optional<QueuedPage> again = other->ClaimNext("other");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->tries, 2);
    EXPECT_EQ(again->claimedBy, "other");
    // The first gateway, were it still alive, can neither renew, record a
    // dial nor end the try that is no longer its own.
    EXPECT_FALSE(dying->RenewClaim(ids[0], "dying"));
    EXPECT_FALSE(dying->MarkDialled(ids[0]));
    EXPECT_FALSE(dying->FinishTry(ids[0], PageState::Sent, ""));
    // The loss of a claim is final: repeating the call would not help, and the error says so.
    EXPECT_FALSE(dying->LastErrorMayPass());
    ASSERT_TRUE(other->FinishTry(ids[0], PageState::Sent, "")) << other->LastError();
    // The try that was lost stays in the history, so sending appears twice.
    EXPECT_EQ(History(*other, ids[0]), "queued sending queued sending sent");
}

TEST_F(PostgresPageQueueTest, ARenewedLeaseIsNotTakenBack)
{
    // Renewed every tenth of the lease for two leases: a loaded machine's
    // pauses stay well inside it.
    constexpr std::int64_t kLeaseMs = 1500;
    auto holder = Open(kLeaseMs);
    auto other = Open(kLeaseMs);
    std::vector<std::int64_t> ids = Add(*holder, {Page("a")});
    std::optional<QueuedPage> page = holder->ClaimNext("holder");
    ASSERT_TRUE(page);
    // Two leases, 3000 ms: without renewal the claim would have run out halfway.
    std::int64_t until = holder->NowMs() + 2 * kLeaseMs;
    while (holder->NowMs() < until) {
        ASSERT_TRUE(holder->RenewClaim(ids[0], "holder")) << holder->LastError();
        EXPECT_TRUE(other->RecoverClaims("other").empty());
        EXPECT_FALSE(other->ClaimNext("other"));
        std::this_thread::sleep_for(std::chrono::milliseconds(kLeaseMs / 10));
    }
    // Without renewals the lease would end at claimedMs + 1500. One made after 2000 ms moves the
    // end to about 3500, past the 3000 asked for here.
    EXPECT_GT(std::stoll(m_sql("SELECT lease_until FROM pages")), page->claimedMs + 2 * kLeaseMs);
    EXPECT_EQ(State(ids[0]), "sending");
    // The name has to match the claim, even while the lease still runs.
    EXPECT_FALSE(holder->RenewClaim(ids[0], "someone else"));
    ASSERT_TRUE(holder->FinishTry(ids[0], PageState::Sent, ""));
    // Renewing prolongs the same try and does not count as another one.
    EXPECT_EQ(m_sql("SELECT tries FROM pages"), "1");
}

TEST_F(PostgresPageQueueTest, ADialledPageWhoseGatewayDiedCountsAsSent)
{
    auto dying = Open(kShortLeaseMs);
    auto other = Open(kShortLeaseMs);
    std::vector<std::int64_t> ids = Add(*dying, {Page("a"), Page("b")});
    std::optional<QueuedPage> page = dying->ClaimNext("dying");
    ASSERT_TRUE(page);
    // From here on the page is marked as dialled in the database, where another gateway finds it
    // after this one is gone.
    ASSERT_TRUE(dying->MarkDialled(page->id)) << dying->LastError();
    EXPECT_NE(m_sql("SELECT dialled FROM pages WHERE id = " + std::to_string(page->id)), "0");
    std::vector<RecoveredPage> back;
    // RecoverClaims itself is polled: it returns nothing until the lease has run out. The polling
    // stops at the first answer that is not empty, so back holds exactly that one.
    ASSERT_TRUE(Eventually([&] {
        back = other->RecoverClaims("other");
        return !back.empty();
    }));
    // Page b was never claimed, so it is not among those taken back.
    ASSERT_EQ(back.size(), 1u);
    EXPECT_TRUE(back[0].dialled);
    // The undialled page in the test of the lease went back to queued; a dialled one ends as sent
    // and is not dialled again.
    EXPECT_EQ(back[0].page.state, PageState::Sent);
    EXPECT_EQ(State(page->id), "sent");
    // Only the other page is left to send.
    std::optional<QueuedPage> next = other->ClaimNext("other");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->id, ids[1]);
    EXPECT_FALSE(other->ClaimNext("other"));
    EXPECT_EQ(History(*other, page->id), "queued sending sent");
}

TEST_F(PostgresPageQueueTest, CancelTakesOnlyWaitingPages)
{
    auto queue = Open();
    // The third page is held for an hour, 3,600,000 ms.
    std::vector<std::int64_t> ids = Add(*queue, {Page("a"), Page("b"), Page("c", queue->NowMs() + 3'600'000)});
    // Takes ids[0], the page added first, and so puts it beyond cancelling.
    ASSERT_TRUE(queue->ClaimNext("gw"));
    EXPECT_EQ(queue->Cancel(ids[0], "too late"), CancelResult::NotWaiting);
    EXPECT_EQ(queue->Cancel(ids[1], "by hand"), CancelResult::Cancelled);
    // A page whose time has not come is waiting as well.
    EXPECT_EQ(queue->Cancel(ids[2], "held and cancelled"), CancelResult::Cancelled);
    EXPECT_EQ(queue->Cancel(ids[1], "again"), CancelResult::NotWaiting);
    // The database was empty when the test began, so an id 100 above the last one belongs to no
    // page.
    EXPECT_EQ(queue->Cancel(ids[2] + 100, "none"), CancelResult::NotFound);
    EXPECT_EQ(State(ids[0]), "sending");
    EXPECT_EQ(m_sql("SELECT reason FROM pages WHERE id = " + std::to_string(ids[1])), "by hand");
    EXPECT_EQ(History(*queue, ids[2]), "queued cancelled");
    // One page is being sent and two are cancelled, so nothing is left to claim.
    EXPECT_FALSE(queue->ClaimNext("gw"));
}

TEST_F(PostgresPageQueueTest, ForEachReadsOneSnapshotInOrderAndStopsWhenAsked)
{
    constexpr int kPages = 600; // more than one fetch of the cursor
    auto queue = Open();
    std::vector<NewPage> pages;
    for (int n = 0; n < kPages; ++n)
        pages.push_back(Page(std::to_string(n)));
    Add(*queue, pages);
    // A queue of its own for the callback below, since the first one's connection is still in the
    // cursor's transaction at that time.
    auto writer = Open();
    std::int64_t last = 0;
    int seen = 0;
    bool ordered = true;
    ASSERT_TRUE(queue->ForEach([&](const QueuedPage& page) {
        // The pages were added as "0" to "599", so seen, before it is counted up, is the name the
        // next page must have.
        ordered = ordered && page.id > last && page.recipient == std::to_string(seen);
        last = page.id;
        if (++seen == 10)
            Add(*writer, {Page("later")}); // not in this snapshot
        return true;
    })) << queue->LastError();
    EXPECT_TRUE(ordered);
    EXPECT_EQ(seen, kPages);
    int stopped = 0;
    // The callback answers true, true, false. Stopping early is no failure, so ForEach still
    // returns true.
    ASSERT_TRUE(queue->ForEach([&](const QueuedPage&) { return ++stopped < 3; }));
    EXPECT_EQ(stopped, 3);
    // The connection is usable afterwards: the cursor's transaction ended.
    EXPECT_TRUE(queue->ClaimNext("gw"));
    EXPECT_EQ(m_sql("SELECT count(*) FROM pages"), std::to_string(kPages + 1));
}

TEST_F(PostgresPageQueueTest, PruningDeletesOnlyPagesThatEndedBeforeTheTimeInBatches)
{
    auto queue = Open();
    std::vector<std::int64_t> ids = Add(*queue, {Page("sent1"), Page("sent2"), Page("sent3"), Page("waits")});
    // The three claims take the pages in the order they were added, which leaves "waits" queued.
    for (int n = 0; n < 3; ++n) {
        std::optional<QueuedPage> page = queue->ClaimNext("gw");
        ASSERT_TRUE(page);
        ASSERT_TRUE(queue->FinishTry(page->id, PageState::Sent, ""));
    }
    // One millisecond more, so that a page that ended in the very millisecond of NowMs still lies
    // before the time.
    std::int64_t after = queue->NowMs() + 1;
    // All three ended after this time, an hour ago, so none may go.
    EXPECT_EQ(queue->Prune(after - 3'600'000, 10), 0);
    // At most two pages go in one call: three ended pages take calls that delete 2, 1 and then 0.
    EXPECT_EQ(queue->Prune(after, 2), 2);
    EXPECT_EQ(queue->Prune(after, 2), 1);
    EXPECT_EQ(queue->Prune(after, 2), 0);
    EXPECT_EQ(m_sql("SELECT string_agg(recipient, ',') FROM pages"), "waits");
    // The events go with their pages: only those of the waiting page remain.
    EXPECT_EQ(m_sql("SELECT count(*) FROM events WHERE page_id <> " + std::to_string(ids[3])), "0");
}

TEST_F(PostgresPageQueueTest, IdsAreNeverHandedOutTwice)
{
    auto queue = Open();
    std::vector<std::int64_t> first = Add(*queue, {Page("a"), Page("b")});
    // A refused group commit (a carrier the table does not take) rolls
    // back, but its ids stay used.
    NewPage bad = Page("bad");
    bad.carrier = 7;
    std::vector<std::vector<std::int64_t>> none;
    // The group with page c is good by itself, but both groups share one commit, so the bad
    // carrier undoes it too.
    EXPECT_FALSE(queue->AddAll({{Page("c")}, {bad}}, none));
    EXPECT_FALSE(queue->LastErrorMayPass());
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(m_sql("SELECT count(*) FROM pages"), "2");
    // Pruned pages leave their ids used too.
    while (std::optional<QueuedPage> page = queue->ClaimNext("gw"))
        queue->FinishTry(page->id, PageState::Sent, "");
    // Only a and b are there to prune, and afterwards the table is empty.
    EXPECT_EQ(queue->Prune(queue->NowMs() + 1, 10), 2);
    std::vector<std::int64_t> later = Add(*queue, {Page("d")});
    // If a and b got 1 and 2, page c used up 3, so d must be above 3. Ids counted from the highest
    // row in the table would start again at 1.
    EXPECT_GT(later.at(0), first.at(1) + 1);
    // Two gateways adding at once get ids of their own.
    std::set<std::int64_t> all;
    std::mutex mutex;
    std::vector<std::thread> threads;
    for (int g = 0; g < 3; ++g)
        threads.emplace_back([&] {
            PostgresPageQueue q;
            if (!q.Open(Uri(), QueueOpen::Existing))
                return;
            for (int n = 0; n < 50; ++n) {
                std::vector<std::int64_t> ids;
                if (q.Add({Page("x"), Page("y")}, ids)) {
                    std::lock_guard<std::mutex> lock(mutex);
                    all.insert(ids.begin(), ids.end());
                }
            }
        });
    for (std::thread& t : threads)
        t.join();
    // 3 threads times 50 calls times 2 pages. The set keeps an id only once, so any repeat, or any
    // call that failed, makes it smaller.
    EXPECT_EQ(all.size(), 300u);
    EXPECT_GT(*all.begin(), later.at(0));
}

TEST_F(PostgresPageQueueTest, AReadOnlyConnectionChangesNothing)
{
    auto queue = Open();
    std::vector<std::int64_t> ids = Add(*queue, {Page("a")});
    PostgresPageQueue reader;
    ASSERT_TRUE(reader.Open(Uri(), QueueOpen::ReadOnly)) << reader.LastError();
    // Error and not NotWaiting: the page is waiting, it is the connection that may not write.
    EXPECT_EQ(reader.Cancel(ids[0], "no"), CancelResult::Error);
    EXPECT_FALSE(reader.ClaimNext("reader"));
    EXPECT_FALSE(reader.LastError().empty());
    EXPECT_EQ(State(ids[0]), "queued");
}

TEST_F(PostgresPageQueueTest, ABrokenConnectionIsOpenedAgainAtTheNextCall)
{
    // The one queue open in this test, so the statement below has to find exactly one session with
    // its application name.
    auto queue = Open();
    Add(*queue, {Page("a")});
    // The server ends the queue's connection, as a restart of it would.
    ASSERT_EQ(m_sql("SELECT count(*) FROM (SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE "
                    "application_name = 'kotobel2' AND pid <> pg_backend_pid()) t"),
              "1");
    std::vector<std::int64_t> ids;
    bool added = false;
    // The first call after the break may fail, as one that may pass.
    for (int attempt = 0; attempt < 3 && !added; ++attempt) {
        // The queue may learn of the lost connection only by using it; a later attempt then opens
        // a new one.
        added = queue->Add({Page("b")}, ids);
        if (!added) {
            EXPECT_TRUE(queue->LastErrorMayPass()) << queue->LastError();
        }
    }
    EXPECT_TRUE(added) << queue->LastError();
    // Page b is there once: an attempt that failed must not have left a copy behind.
    EXPECT_EQ(m_sql("SELECT count(*) FROM pages"), "2");
}

} // namespace

TEST_F(PostgresPageQueueTest, PagesAreFoundByTheBeginningOfTheirKey)
{
    auto queue = Open();
    NewPage a = Page("a"), b = Page("b"), c = Page("c"), d = Page("d");
    a.key = "to x alert f1 t1 firing";
    b.key = "to x alert f1 t1 resolved";
    c.key = "to x alert f10 t1 firing";
    d.key = "to x alert f_ t1 firing"; // LIKE's own characters match only themselves
    std::vector<std::int64_t> ids = Add(*queue, {a, b, c, d, Page("none")});
    struct Row {
        const char* prefix;
        std::vector<std::int64_t> found;
    };
    // The blank at the end of the first prefix keeps f10 out, and without it three pages match.
    // Read as a LIKE pattern, "f_" would also find f1 and f10, and "f%" all four. An empty prefix
    // finds nothing, not every page.
    const Row rows[] = {
        {"to x alert f1 ", {ids[0], ids[1]}},
        {"to x alert f1", {ids[0], ids[1], ids[2]}},
        {"to x alert f_", {ids[3]}},
        {"to x alert f%", {}},
        {"", {}},
    };
    for (const Row& row : rows) {
        std::vector<QueuedPage> pages;
        ASSERT_TRUE(queue->WithKeyPrefix(row.prefix, pages)) << queue->LastError();
        std::vector<std::int64_t> found;
        for (const QueuedPage& page : pages)
            found.push_back(page.id);
        // Comparing the vectors also checks the order, which is that of the ids.
        EXPECT_EQ(found, row.found) << row.prefix;
    }
}

TEST_F(PostgresPageQueueTest, AnIdenticalPageAddedWhileOneWaitsIsThatPage)
{
    auto queue = Open();
    queue->SetMergeWindow(60000);
    NewPage other = Page("a");
    other.message = "NG";
    std::vector<std::int64_t> first = Add(*queue, {Page("a")});
    // The second page is not stored: Add answers with the id of the one that waits.
    EXPECT_EQ(Add(*queue, {Page("a")})[0], first[0]);
    EXPECT_EQ(queue->LastMerged().size(), 1u);
    // The same recipient with another message is a page of its own.
    EXPECT_NE(Add(*queue, {other})[0], first[0]);
    std::optional<QueuedPage> claimed = queue->ClaimNext("worker");
    ASSERT_TRUE(claimed);
    EXPECT_EQ(claimed->id, first[0]);
    // The first page is being sent and no longer waits, so an identical one has to become a new
    // page.
    EXPECT_NE(Add(*queue, {Page("a")})[0], first[0]);
    queue->SetMergeWindow(0);
    // A page like this one still waits from above, so with merging on both calls would return its
    // id. Which of the two runs first does not matter, as only the difference is checked.
    EXPECT_NE(Add(*queue, {other})[0], Add(*queue, {other})[0]);
}
