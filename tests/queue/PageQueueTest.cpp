// The page queue on a real database file; what it wrote is read back with
// plain SQL through a connection of the test's own.
#include "PageQueue.h"
#include "QueueSchema.h"

#include "TempSettingsFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Drives a page queue through adding, claiming, finishing, cancelling and requeueing, and checks
// both the return values and the rows left in the file. SetUp creates a new database for each
// fixture test, so row ids can be written as plain numbers. Add stores pages as queued, ClaimNext
// turns a due one into sending and counts the try, and FinishTry or Cancel moves it on. Each step
// leaves an event that History spells out. The time is an argument in milliseconds, so no test has
// to wait.
class PageQueueTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs on a queue that did not
    // open.
    void SetUp() override { ASSERT_TRUE(m_queue.Open(Path(), QueueOpen::Create)) << m_queue.LastError(); }

    std::string Path() const { return m_folder.Directory() + "/state/kotobel2/queue.db"; }

    // One value of a query, read with a plain connection.
    std::string Query(const std::string& sql)
    {
        sqlite3* db = nullptr;
        // Without SQLITE_OPEN_CREATE a missing file is an error here, not a new empty database.
        EXPECT_EQ(sqlite3_open_v2(Path().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        std::string value;
        sqlite3_stmt* stmt = nullptr;
        // The null tail argument means that only the first statement of the text is run. An error,
        // a result without rows and a NULL value all come back as an empty string.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW
            && sqlite3_column_text(stmt, 0))
            value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // The statement goes first, because sqlite3_close refuses to close a connection that still
        // has one. Finalizing a null statement does nothing.
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return value;
    }

    static NewPage Page(const std::string& who, std::int64_t notBefore = 0)
    {
        NewPage page;
        page.recipient = who;
        page.name = who;
        page.number = "0201234567";
        page.message = "OK";
        page.notBeforeMs = notBefore;
        return page;
    }

    std::vector<std::int64_t> Add(std::vector<NewPage> pages, std::int64_t now = 1000)
    {
        std::vector<std::int64_t> ids;
        // EXPECT, not ASSERT: a fatal assertion needs a function that returns void.
        EXPECT_TRUE(m_queue.Add(pages, now, ids)) << m_queue.LastError();
        return ids;
    }

    std::string History(std::int64_t id)
    {
        std::string text;
        for (const PageEvent& e : m_queue.Events(id))
            text += std::string(text.empty() ? "" : " ") + PageStateName(e.state);
        return text;
    }

    // Declared before the queue, so the queue is destroyed first, while its folder object still
    // exists.
    TempSettingsFile m_folder;
    PageQueue m_queue;
};

TEST_F(PageQueueTest, TheFileIsInWalModeWithItsSchemaVersion)
{
    // WAL mode and user_version are kept in the file itself, so a second connection can see them.
    EXPECT_EQ(Query("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(Query("PRAGMA user_version"), std::to_string(kQueueSchemaVersion));
    // synchronous is a setting of each connection: the queue's own.
    EXPECT_EQ(Query("SELECT count(*) FROM pages"), "0");
}

TEST_F(PageQueueTest, TheStateColumnTakesOnlyTheKnownStates)
{
    Add({Page("a")});
    EXPECT_EQ(Query("UPDATE pages SET state = 'lost' WHERE id = 1; SELECT 1"), "");
    EXPECT_EQ(Query("SELECT state FROM pages WHERE id = 1"), "queued");
}

TEST_F(PageQueueTest, AWholeTryIsAHistoryOfRows)
{
    std::vector<std::int64_t> ids = Add({Page("a"), Page("b")});
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[1], ids[0] + 1);

    // Both pages are due at 2000, and the one added first is taken.
    std::optional<QueuedPage> first = m_queue.ClaimNext(2000);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->id, ids[0]);
    EXPECT_EQ(first->state, PageState::Sending);
    EXPECT_EQ(first->tries, 1);
    ASSERT_TRUE(m_queue.FinishTry(first->id, PageState::Retrying, 3000, "port busy", 5000));
    // The second page is due before the first one's retry.
    std::optional<QueuedPage> second = m_queue.ClaimNext(3000);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->id, ids[1]);
    ASSERT_TRUE(m_queue.FinishTry(second->id, PageState::Sent, 3500, ""));
    // At 4999 the first page is one millisecond short of its retry and the second is already sent,
    // so there is nothing to claim.
    EXPECT_FALSE(m_queue.ClaimNext(4999));
    EXPECT_EQ(m_queue.NextDue(), 5000);
    std::optional<QueuedPage> again = m_queue.ClaimNext(5000);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->tries, 2);
    ASSERT_TRUE(m_queue.FinishTry(again->id, PageState::Failed, 6000, "modem error"));
    EXPECT_FALSE(m_queue.NextDue());

    EXPECT_EQ(History(ids[0]), "queued sending retrying sending failed");
    EXPECT_EQ(History(ids[1]), "queued sending sent");
    EXPECT_EQ(Query("SELECT reason FROM events WHERE page_id = 1 AND state = 'retrying'"), "port busy");
    // The page row holds the number of tries and the latest reason; the earlier "port busy" is
    // kept only in the events.
    EXPECT_EQ(Query("SELECT tries || ' ' || reason FROM pages WHERE id = 1"), "2 modem error");
    // A finished page cannot be finished again.
    EXPECT_FALSE(m_queue.FinishTry(ids[1], PageState::Failed, 7000, "late"));
}

TEST_F(PageQueueTest, HeldPagesWaitForTheirTime)
{
    Add({Page("later", 10'000), Page("now")});
    // "later" was added first, but the claim passes over it because its time has not come.
    std::optional<QueuedPage> page = m_queue.ClaimNext(2000);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->recipient, "now");
    // The limit is inclusive: 9999 is too early and 10'000 is due.
    EXPECT_FALSE(m_queue.ClaimNext(9999));
    EXPECT_TRUE(m_queue.ClaimNext(10'000));
}

TEST_F(PageQueueTest, CancelTakesOnlyWaitingPages)
{
    std::vector<std::int64_t> ids = Add({Page("a"), Page("b")});
    ASSERT_TRUE(m_queue.ClaimNext(2000));
    // The claim above put the first page into sending, which is no longer waiting.
    EXPECT_EQ(m_queue.Cancel(ids[0], 2500, "by hand"), CancelResult::NotWaiting);
    EXPECT_EQ(m_queue.Cancel(ids[1], 2500, "by hand"), CancelResult::Cancelled);
    EXPECT_EQ(m_queue.Cancel(ids[1], 2600, "by hand"), CancelResult::NotWaiting);
    EXPECT_EQ(m_queue.Cancel(999, 2600, "by hand"), CancelResult::NotFound);
    EXPECT_EQ(History(ids[1]), "queued cancelled");
}

TEST_F(PageQueueTest, PagesLeftInSendingAreQueuedAgainByTheNextConnection)
{
    std::vector<std::int64_t> ids = Add({Page("a")});
    ASSERT_TRUE(m_queue.ClaimNext(2000));
    // The first connection stays open and never finishes its try, so the row is still in sending
    // when the second one opens.
    PageQueue next;
    ASSERT_TRUE(next.Open(Path(), QueueOpen::Existing)) << next.LastError();
    std::vector<QueuedPage> again = next.RequeueInterrupted(3000, "restart");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].id, ids[0]);
    EXPECT_EQ(again[0].state, PageState::Queued);
    std::optional<QueuedPage> page = next.ClaimNext(3000);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->id, ids[0]);
    // The interrupted try still counts, so this claim is the second.
    EXPECT_EQ(page->tries, 2);
    EXPECT_EQ(History(ids[0]), "queued sending queued sending");
}

TEST_F(PageQueueTest, AllOrNoneOfOneAdd)
{
    // The message column refuses NULL; a page with a carrier outside the
    // CHECK refuses the whole transaction.
    NewPage bad = Page("bad");
    bad.carrier = 7;
    std::vector<std::int64_t> ids;
    // The good page comes first, so the empty tables below show that its insert was undone with
    // the bad one's.
    EXPECT_FALSE(m_queue.Add({Page("good"), bad}, 1000, ids));
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(Query("SELECT count(*) FROM pages"), "0");
    EXPECT_EQ(Query("SELECT count(*) FROM events"), "0");
}

TEST_F(PageQueueTest, AGroupCommitIsAllOrNoneAcrossItsSubmissions)
{
    std::vector<std::vector<std::int64_t>> ids;
    ASSERT_TRUE(m_queue.AddAll({{Page("a"), Page("b")}, {Page("c")}}, 1000, ids)) << m_queue.LastError();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0].size(), 2u);
    ASSERT_EQ(ids[1].size(), 1u);
    // Ids run on from one submission to the next: 1 and 2 for the first, 3 for the second.
    EXPECT_EQ(ids[1][0], ids[0][1] + 1);
    NewPage bad = Page("bad");
    bad.carrier = 7;
    EXPECT_FALSE(m_queue.AddAll({{Page("d")}, {bad}}, 1000, ids));
    // The list still held the ids of the first call, so a failed call must empty it.
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(Query("SELECT count(*) FROM pages"), "3");
    EXPECT_EQ(Query("SELECT count(*) FROM events"), "3");
}

TEST(PageQueueOpenTest, AnotherVersionOrNoFileIsRefused)
{
    TempSettingsFile folder;
    std::string path = folder.Directory() + "/q.db";
    PageQueue missing;
    EXPECT_FALSE(missing.Open(path, QueueOpen::Existing));
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // A file that already has a pages table but carries another schema version; even
        // QueueOpen::Create must not take it over.
        sqlite3_exec(db, "CREATE TABLE pages (x); PRAGMA user_version = 7", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    PageQueue other;
    EXPECT_FALSE(other.Open(path, QueueOpen::Create));
    EXPECT_NE(other.LastError().find("version 7"), std::string::npos) << other.LastError();
}

} // namespace
