// The page queue on a real database file; what it wrote is read back with
// plain SQL through a connection of the test's own.
#include "QueueLock.h"
#include "QueueSchema.h"
#include "SqlitePageQueue.h"

#include "TempSettingsFile.h"

#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The queue's clock, set by the test.
class ManualClock final : public IQueueClock {
public:
    // Hands back whatever the test last stored, so time stands still between calls and the due
    // times and time stamps checked below are exact.
    std::int64_t NowMs() override { return now; }
    std::int64_t now = 1000;
};

// The fixture gives each test a fresh queue file, so page ids start at 1 and the SQL in the tests
// can name them as literals. The helpers with a time argument set the shared clock first and then
// call the queue. A test that uses the queue directly must set m_clock.now itself.
class PageQueueTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs on a queue
    // that did not open.
    void SetUp() override { ASSERT_TRUE(m_queue.Open(Path(), QueueOpen::Create)) << m_queue.LastError(); }

    std::string Path() const { return m_folder.Directory() + "/state/kotobel2/queue.db"; }

    // One value of a query, read with a plain connection.
    std::string Query(const std::string& sql)
    {
        // A connection of its own sees only what the queue has committed. A page still inside an
        // open transaction would not show up here.
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(Path().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        std::string value;
        sqlite3_stmt* stmt = nullptr;
        // The prepare call compiles just the first statement of the text, and one step reads just
        // its first row. A refused statement, a result with no row and a NULL all come back as the
        // same empty string.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW
            && sqlite3_column_text(stmt, 0))
            value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // The statement must be finalized before the close, because sqlite3_close refuses a
        // connection that still has one. The text was copied into value beforehand, since its
        // pointer dies with the statement.
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return value;
    }

    // Two calls with the same arguments give pages alike in every field, which the merge test
    // relies on. A notBefore of 0 makes the page due at once, and the carrier and key keep their
    // defaults.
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

    // The ids come back in the order of the pages, one for each. The check is an EXPECT because a
    // function that returns a value cannot use ASSERT, so after a failure the caller still gets
    // the vector.
    std::vector<std::int64_t> Add(std::vector<NewPage> pages, std::int64_t now = 1000)
    {
        m_clock.now = now;
        std::vector<std::int64_t> ids;
        EXPECT_TRUE(m_queue.Add(pages, ids)) << m_queue.LastError();
        return ids;
    }

    // Claims under the fixed name "this worker". RecoverClaims leaves alone the claims of the name
    // it is given, so the recovery tests depend on this exact text.
    std::optional<QueuedPage> ClaimAt(std::int64_t now)
    {
        m_clock.now = now;
        return m_queue.ClaimNext("this worker");
    }

    // notBefore matters when the state is Retrying, where it is the time of the next try. For a
    // page that has ended it stays 0.
    bool FinishAt(std::int64_t id, PageState state, std::int64_t now, const std::string& reason,
                  std::int64_t notBefore = 0)
    {
        m_clock.now = now;
        return m_queue.FinishTry(id, state, reason, notBefore);
    }

    CancelResult CancelAt(std::int64_t id, std::int64_t now, const std::string& reason)
    {
        m_clock.now = now;
        return m_queue.Cancel(id, reason);
    }

    // Joins the states of the page's events with single spaces, so a whole life can be compared as
    // one string, such as "queued sending sent". A missing or doubled event changes the string.
    std::string History(std::int64_t id)
    {
        std::string text;
        for (const PageEvent& e : m_queue.Events(id))
            text += std::string(text.empty() ? "" : " ") + PageStateName(e.state);
        return text;
    }

    // Members are destroyed in reverse order: the queue goes first, while the clock it points to
    // and the folder holding its file still exist. Keep m_queue last.
    TempSettingsFile m_folder;
    ManualClock m_clock;
    SqlitePageQueue m_queue{&m_clock};
};

TEST_F(PageQueueTest, TheFileIsInWalModeWithItsSchemaVersion)
{
    // WAL mode is stored in the database file itself, so this second connection can see what the
    // queue chose when it opened the file.
    EXPECT_EQ(Query("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(Query("PRAGMA user_version"), std::to_string(kQueueSchemaVersion));
    // synchronous is a setting of each connection: the queue's own.
    EXPECT_EQ(Query("SELECT count(*) FROM pages"), "0");
}

TEST_F(PageQueueTest, TheStateColumnTakesOnlyTheKnownStates)
{
    Add({Page("a")});
    EXPECT_EQ(Query("UPDATE pages SET state = 'lost' WHERE id = 1; SELECT 1"), "");
    // The row still reads queued, so the unknown state did not reach the table.
    EXPECT_EQ(Query("SELECT state FROM pages WHERE id = 1"), "queued");
}

TEST_F(PageQueueTest, AWholeTryIsAHistoryOfRows)
{
    std::vector<std::int64_t> ids = Add({Page("a"), Page("b")});
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[1], ids[0] + 1);

    // Both pages are due, and the one with the lower id is claimed first.
    std::optional<QueuedPage> first = ClaimAt(2000);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->id, ids[0]);
    EXPECT_EQ(first->state, PageState::Sending);
    // The try is counted when the page is claimed, not when it finishes: 1 here, and 2 after the
    // claim at 5000.
    EXPECT_EQ(first->tries, 1);
    ASSERT_TRUE(FinishAt(first->id, PageState::Retrying, 3000, "port busy", 5000));
    // The second page is due before the first one's retry.
    std::optional<QueuedPage> second = ClaimAt(3000);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->id, ids[1]);
    ASSERT_TRUE(FinishAt(second->id, PageState::Sent, 3500, ""));
    // At 4999 nothing can be claimed: the first page waits for 5000 and the second has been sent.
    // The due time itself counts as due, so the claim at 5000 succeeds.
    EXPECT_FALSE(ClaimAt(4999));
    EXPECT_EQ(m_queue.NextDue(), 5000);
    std::optional<QueuedPage> again = ClaimAt(5000);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->tries, 2);
    ASSERT_TRUE(FinishAt(again->id, PageState::Failed, 6000, "modem error"));
    // One page has failed and the other is sent, so nothing waits and there is no next due time at
    // all, rather than a time of 0.
    EXPECT_FALSE(m_queue.NextDue());

    EXPECT_EQ(History(ids[0]), "queued sending retrying sending failed");
    EXPECT_EQ(History(ids[1]), "queued sending sent");
    EXPECT_EQ(Query("SELECT reason FROM events WHERE page_id = 1 AND state = 'retrying'"), "port busy");
    EXPECT_EQ(Query("SELECT tries || ' ' || reason FROM pages WHERE id = 1"), "2 modem error");
    // A finished page cannot be finished again.
    EXPECT_FALSE(FinishAt(ids[1], PageState::Failed, 7000, "late"));
}

TEST_F(PageQueueTest, HeldPagesWaitForTheirTime)
{
    // The held page is added first and has the lower id, so claiming "now" at 2000 shows that a
    // page not yet due does not block those behind it.
    Add({Page("later", 10'000), Page("now")});
    std::optional<QueuedPage> page = ClaimAt(2000);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->recipient, "now");
    EXPECT_FALSE(ClaimAt(9999));
    EXPECT_TRUE(ClaimAt(10'000));
}

TEST_F(PageQueueTest, CancelTakesOnlyWaitingPages)
{
    std::vector<std::int64_t> ids = Add({Page("a"), Page("b")});
    // This claim takes ids[0], the lower id, and moves it to sending. That is why the first cancel
    // below is refused while ids[1], still queued, can be cancelled.
    ASSERT_TRUE(ClaimAt(2000));
    EXPECT_EQ(CancelAt(ids[0], 2500, "by hand"), CancelResult::NotWaiting);
    EXPECT_EQ(CancelAt(ids[1], 2500, "by hand"), CancelResult::Cancelled);
    // A second cancel of the same page changes nothing and adds no event, which the short history
    // at the end confirms.
    EXPECT_EQ(CancelAt(ids[1], 2600, "by hand"), CancelResult::NotWaiting);
    EXPECT_EQ(CancelAt(999, 2600, "by hand"), CancelResult::NotFound);
    EXPECT_EQ(History(ids[1]), "queued cancelled");
}

TEST_F(PageQueueTest, PagesLeftInSendingAreQueuedAgainByTheNextConnection)
{
    std::vector<std::int64_t> ids = Add({Page("a")});
    ASSERT_TRUE(ClaimAt(2000));
    // A second connection to the same file plays the next worker. The fixture's queue stays open
    // with its claim unfinished, as if its worker had stopped halfway.
    SqlitePageQueue next(&m_clock);
    ASSERT_TRUE(next.Open(Path(), QueueOpen::Existing)) << next.LastError();
    m_clock.now = 3000;
    // The claim was made by "this worker", so it counts as another's for "next worker". No dial
    // was recorded for it, so the page goes back to queued instead of being taken as sent.
    std::vector<RecoveredPage> again = next.RecoverClaims("next worker");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].page.id, ids[0]);
    EXPECT_EQ(again[0].page.state, PageState::Queued);
    EXPECT_FALSE(again[0].dialled);
    std::optional<QueuedPage> page = next.ClaimNext("next worker");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->id, ids[0]);
    // Recovery keeps the count of the interrupted try, so the new claim makes it 2.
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
    // The good page comes first, so its row may already be written when the bad one is refused.
    // The rollback must take that row and its event back too.
    EXPECT_FALSE(m_queue.Add({Page("good"), bad}, ids));
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(Query("SELECT count(*) FROM pages"), "0");
    EXPECT_EQ(Query("SELECT count(*) FROM events"), "0");
}

TEST_F(PageQueueTest, AGroupCommitIsAllOrNoneAcrossItsSubmissions)
{
    std::vector<std::vector<std::int64_t>> ids;
    // Each inner list is one submission, and the ids come back in the same shape: two, then one.
    // Numbering runs on across submissions, so the third page's id follows the second's.
    ASSERT_TRUE(m_queue.AddAll({{Page("a"), Page("b")}, {Page("c")}}, ids)) << m_queue.LastError();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0].size(), 2u);
    ASSERT_EQ(ids[1].size(), 1u);
    EXPECT_EQ(ids[1][0], ids[0][1] + 1);
    NewPage bad = Page("bad");
    bad.carrier = 7;
    EXPECT_FALSE(m_queue.AddAll({{Page("d")}, {bad}}, ids));
    // ids still held the two lists of the successful call, so this shows that a failed call clears
    // it. Both tables stay at 3, with one queued event for each page.
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(Query("SELECT count(*) FROM pages"), "3");
    EXPECT_EQ(Query("SELECT count(*) FROM events"), "3");
}

TEST(PageQueueOpenTest, AnotherVersionOrNoFileIsRefused)
{
    TempSettingsFile folder;
    std::string path = folder.Directory() + "/q.db";
    SqlitePageQueue missing;
    // Existing must not create a file. This runs before the block below makes a database at the
    // same path.
    EXPECT_FALSE(missing.Open(path, QueueOpen::Existing));
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "CREATE TABLE pages (x); PRAGMA user_version = 7", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    SqlitePageQueue other;
    // Even Create refuses a file whose version it does not know, instead of building its own
    // tables over it.
    EXPECT_FALSE(other.Open(path, QueueOpen::Create));
    EXPECT_NE(other.LastError().find("version 7"), std::string::npos) << other.LastError();
}

TEST_F(PageQueueTest, AClaimNamesItsWorkerAndADialledPageIsNotSentAgain)
{
    std::vector<std::int64_t> ids = Add({Page("dialled"), Page("not dialled"), Page("mine")});
    SqlitePageQueue gone(&m_clock);
    ASSERT_TRUE(gone.Open(Path(), QueueOpen::Existing));
    m_clock.now = 2000;
    // These two claims take the first two pages in id order. The third is left for "this worker"
    // to claim at 2600, so the recovery finds claims under both names.
    std::optional<QueuedPage> first = gone.ClaimNext("worker that died");
    std::optional<QueuedPage> second = gone.ClaimNext("worker that died");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->claimedBy, "worker that died");
    EXPECT_EQ(first->claimedMs, 2000);
    m_clock.now = 2500;
    // Records the time of the dial, 2500, while the page stays in sending. From here on a recovery
    // counts the page as sent, since queueing it again could send it twice.
    ASSERT_TRUE(gone.MarkDialled(first->id)) << gone.LastError();
    std::optional<QueuedPage> mine = ClaimAt(2600);
    ASSERT_TRUE(mine);

    // Only the claims of others are taken back; the dialled one counts as sent.
    m_clock.now = 3000;
    std::vector<RecoveredPage> left = m_queue.RecoverClaims("this worker");
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].page.id, ids[0]);
    EXPECT_TRUE(left[0].dialled);
    EXPECT_EQ(left[0].page.state, PageState::Sent);
    EXPECT_EQ(left[0].page.dialledMs, 2500);
    EXPECT_EQ(left[1].page.id, ids[1]);
    EXPECT_EQ(left[1].page.state, PageState::Queued);
    EXPECT_EQ(Query("SELECT state FROM pages WHERE id = " + std::to_string(ids[2])), "sending");
    // Marking the dial adds no event of its own: the history goes straight from sending to sent.
    EXPECT_EQ(History(ids[0]), "queued sending sent");
    // A dial cannot be recorded for a page no longer in sending.
    EXPECT_FALSE(m_queue.MarkDialled(ids[1]));
}

TEST_F(PageQueueTest, TheNextDuePageIsFoundAmongManyHeldOnes)
{
    // The 500 held pages have lower ids than the due one, so a search that looked at just the
    // first rows by id would miss it.
    std::vector<NewPage> held(500, Page("held", 1'000'000));
    held.push_back(Page("due", 1500));
    Add(held);
    FinishAt(ClaimAt(1500)->id, PageState::Retrying, 1600, "busy", 1700);
    // A retrying page counts as waiting, so its 1700 comes before the held pages' 1,000,000. Once
    // it is claimed again and in sending it no longer counts, and the last check sees the held
    // time.
    EXPECT_EQ(m_queue.NextDue(), 1700);
    EXPECT_FALSE(ClaimAt(1699));
    std::optional<QueuedPage> again = ClaimAt(1700);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->recipient, "due");
    EXPECT_EQ(m_queue.NextDue(), 1'000'000);
}

TEST_F(PageQueueTest, PruningDeletesOnlyPagesThatEndedLongAgo)
{
    std::vector<std::int64_t> ids = Add({Page("old sent"), Page("old waiting"), Page("new sent")});
    // This claims ids[0], which ends at 2000. The cancelled ids[1] ends at 1000, so both ended
    // before the limit of 5000 used below.
    FinishAt(ClaimAt(1000)->id, PageState::Sent, 2000, "");
    ASSERT_EQ(CancelAt(ids[1], 1000, "x"), CancelResult::Cancelled);
    ASSERT_EQ(CancelAt(ids[1], 1000, "x"), CancelResult::NotWaiting);
    Add({Page("later")}, 9000);
    // "new sent" and "later" are both due, and the lower id is claimed, so "new sent" ends at 9000
    // while "later" stays queued.
    FinishAt(ClaimAt(9000)->id, PageState::Sent, 9000, "");
    // The first argument is the time limit and the second the most pages to delete in one call.
    // Two pages qualify, so a maximum of 1 takes one, the next call takes the other and the third
    // finds none.
    EXPECT_EQ(m_queue.Prune(5000, 1), 1);
    EXPECT_EQ(m_queue.Prune(5000, 10), 1);
    EXPECT_EQ(m_queue.Prune(5000, 10), 0);
    EXPECT_EQ(Query("SELECT group_concat(recipient) FROM pages"), "new sent,later");
    EXPECT_EQ(Query("SELECT count(*) FROM events WHERE page_id IN (1, 2)"), "0");
    // Ids of pruned pages are not handed out again.
    EXPECT_GT(Add({Page("next")})[0], 4);
}

TEST_F(PageQueueTest, IdsStayAboveWhatTheLockRemembers)
{
    Add({Page("a")});
    QueueLock lock;
    std::string error;
    ASSERT_TRUE(lock.Acquire(Path(), error)) << error;
    // The database has issued just id 1, but the lock now remembers 40, as if the file had been
    // replaced by an older one.
    lock.RecordIssued(40);
    SqlitePageQueue reopened(&m_clock);
    // The lock is set before Open, so the queue knows the remembered id before it hands out any.
    reopened.SetLock(&lock);
    ASSERT_TRUE(reopened.Open(Path(), QueueOpen::Existing)) << reopened.LastError();
    std::vector<std::int64_t> ids;
    ASSERT_TRUE(reopened.Add({Page("b")}, ids));
    EXPECT_EQ(ids[0], 41);
    // The queue also reports new ids back to the lock: the page got 41, and the lock now remembers
    // 41.
    EXPECT_EQ(lock.IssuedIds(), 41);
    // A second holder is refused with the first one's pid.
    QueueLock second;
    // The first lock is still held, and by this same process, so the refusal has to work between
    // two objects of one process and the pid in the message is our own.
    EXPECT_FALSE(second.Acquire(Path(), error));
    EXPECT_NE(error.find("pid " + std::to_string(getpid())), std::string::npos) << error;
}

TEST_F(PageQueueTest, AQueueOfVersionOneIsReadAndBroughtUpToDate)
{
    std::string path = m_folder.Directory() + "/v1.db";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // Version 1's tables, with a page in sending.
        const char* v1 = "CREATE TABLE pages (id INTEGER PRIMARY KEY AUTOINCREMENT, recipient TEXT NOT NULL, "
                         "grp TEXT NOT NULL DEFAULT '', name BLOB NOT NULL, number BLOB NOT NULL, carrier INTEGER "
                         "NOT NULL, message BLOB NOT NULL, submitter TEXT NOT NULL DEFAULT '', state TEXT NOT NULL, "
                         "tries INTEGER NOT NULL DEFAULT 0, not_before INTEGER NOT NULL, created INTEGER NOT NULL, "
                         "updated INTEGER NOT NULL, reason TEXT NOT NULL DEFAULT '');"
                         "CREATE INDEX pages_due ON pages (state, not_before, id);"
                         "CREATE TABLE events (id INTEGER PRIMARY KEY AUTOINCREMENT, page_id INTEGER NOT NULL, "
                         "at INTEGER NOT NULL, state TEXT NOT NULL, reason TEXT NOT NULL DEFAULT '');"
                         "INSERT INTO pages (recipient, name, number, carrier, message, state, tries, not_before, "
                         "created, updated) VALUES ('old', 'old', '1', 0, 'm', 'sending', 1, 0, 0, 0);"
                         "PRAGMA user_version = 1;";
        ASSERT_EQ(sqlite3_exec(db, v1, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    SqlitePageQueue reader(&m_clock);
    // The read-only open comes first, while the file still has version 1's tables, which have no
    // columns for a claim's worker, a dial or a key. Reading must cope without them and leaves the
    // page in sending.
    ASSERT_TRUE(reader.Open(path, QueueOpen::ReadOnly)) << reader.LastError();
    ASSERT_TRUE(reader.Get(1));
    EXPECT_EQ(reader.Get(1)->state, PageState::Sending);
    SqlitePageQueue writer(&m_clock);
    ASSERT_TRUE(writer.Open(path, QueueOpen::Existing)) << writer.LastError();
    // The old page names no worker, so its claim counts as another's. No dial is recorded for it
    // either, so it goes back to queued.
    std::vector<RecoveredPage> left = writer.RecoverClaims("new worker");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].page.state, PageState::Queued);
}

// One kind of file that must be refused. says is a part of the error text to look for, so the rest
// of the message may change.
struct RefusedFile {
    const char* what;
    const char* bytes; // nullptr: a dangling symbolic link
    const char* says;
};

TEST(PageQueueOpenTest, WhatIsNoQueueIsRefusedAndLeftAsItWas)
{
    const RefusedFile cases[] = {
        {"an empty file", "", "empty"},
        {"a text file", "hello, this is no database at all\n", "not a queue"},
        {"a dangling symbolic link", nullptr, "symbolic link"},
    };
    for (const RefusedFile& c : cases) {
        // Create is tried as well, because SQLite takes an empty file for a new database and would
        // fill it. The folder is made anew for each mode, so no attempt sees what another left
        // behind.
        for (QueueOpen mode : {QueueOpen::Create, QueueOpen::Existing, QueueOpen::ReadOnly}) {
            TempSettingsFile folder;
            std::string path = folder.Directory() + "/q.db";
            if (c.bytes) {
                int fd = open(path.c_str(), O_WRONLY | O_CREAT, 0600);
                ASSERT_EQ(write(fd, c.bytes, std::strlen(c.bytes)), static_cast<ssize_t>(std::strlen(c.bytes)));
                close(fd);
            } else {
                ASSERT_EQ(symlink("nowhere.db", path.c_str()), 0);
            }
            SqlitePageQueue queue;
            EXPECT_FALSE(queue.Open(path, mode)) << c.what;
            EXPECT_NE(queue.LastError().find(c.says), std::string::npos) << c.what << ": " << queue.LastError();
            struct stat st {};
            if (c.bytes) {
                ASSERT_EQ(stat(path.c_str(), &st), 0);
                EXPECT_EQ(st.st_size, static_cast<off_t>(std::strlen(c.bytes))) << c.what;
            } else {
                // SQLite opening the link with permission to create could have made its target.
                // The target must still not exist after the refusal.
                EXPECT_NE(stat((folder.Directory() + "/nowhere.db").c_str(), &st), 0) << c.what;
            }
        }
    }
}

TEST(PageQueueOpenTest, TheQueueAndItsSideFilesAreOwnerOnlyWhateverTheUmask)
{
    TempSettingsFile folder;
    std::string path = folder.Directory() + "/new/state/q.db";
    // Under this umask an ordinary create with mode 0666 would give 0644, and a directory made
    // with 0777 would give 0755. The modes checked below therefore have to come from the queue
    // itself.
    mode_t old = umask(022);
    {
        SqlitePageQueue queue;
        ASSERT_TRUE(queue.Open(path, QueueOpen::Create)) << queue.LastError();
        std::vector<std::int64_t> ids;
        NewPage page;
        page.recipient = page.name = page.number = page.message = "1";
        ASSERT_TRUE(queue.Add({page}, ids));
        // The files are checked while the queue is open and after a write, because SQLite normally
        // removes the -wal and -shm files when the last connection closes.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            struct stat st {};
            ASSERT_EQ(stat((path + suffix).c_str(), &st), 0) << suffix;
            EXPECT_EQ(st.st_mode & 0777, 0600u) << suffix;
        }
        for (const std::string& made : {folder.Directory() + "/new", folder.Directory() + "/new/state"}) {
            struct stat st {};
            ASSERT_EQ(stat(made.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
        }
    }
    // The umask belongs to the whole process, so it is put back for the tests that follow.
    umask(old);
}

} // namespace

TEST_F(PageQueueTest, PagesAreFoundByTheBeginningOfTheirKey)
{
    NewPage a = Page("a"), b = Page("b"), c = Page("c"), none = Page("none");
    a.key = "to x alert f1 t1 firing";
    b.key = "to x alert f1 t1 resolved";
    c.key = "to x alert f10 t1 firing"; // a longer fingerprint with the same start
    std::vector<std::int64_t> ids = Add({a, b, c, none});
    struct Row {
        const char* prefix;
        std::vector<std::int64_t> found;
    };
    // The space at the end of a prefix closes the fingerprint: "f1 " finds a and b, while "f1"
    // alone also finds c, whose fingerprint is f10. The ids are compared in order, so the pages
    // must come back by rising id.
    const Row rows[] = {
        {"to x alert f1 ", {ids[0], ids[1]}},
        {"to x alert f1", {ids[0], ids[1], ids[2]}},
        {"to x alert f1 t1 firing", {ids[0]}},
        {"to y ", {}},
        {"", {}}, // no key finds the pages that have none
    };
    for (const Row& row : rows) {
        std::vector<QueuedPage> pages;
        ASSERT_TRUE(m_queue.WithKeyPrefix(row.prefix, pages)) << m_queue.LastError();
        std::vector<std::int64_t> found;
        for (const QueuedPage& page : pages)
            found.push_back(page.id);
        EXPECT_EQ(found, row.found) << row.prefix;
    }
    std::vector<QueuedPage> pages;
    ASSERT_TRUE(m_queue.WithKeyPrefix("to x alert f1 t1 r", pages));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].key, b.key);
}

TEST_F(PageQueueTest, AnIdenticalPageAddedWhileOneWaitsIsThatPage)
{
    // Pages are merged when they are alike and the waiting one was added within the last 60000 ms.
    m_queue.SetMergeWindow(60000);
    NewPage keyed = Page("a");
    keyed.key = "alert";
    NewPage other = Page("a");
    other.message = "NG";
    std::vector<std::int64_t> first = Add({Page("a")}, 1000);
    struct Row {
        const char* what;
        NewPage page;
        std::int64_t at;
        bool merged;
    };
    // The first page was added at 1000. At 30000 it is 29000 ms old and takes the same page in; at
    // 62000 it is 61000 ms old and does not. The merge at 30000 must not restart the window, or
    // the last row would merge too.
    const Row rows[] = {
        {"the same page within the window", Page("a"), 30000, true},
        {"another text", other, 30000, false},
        {"another key", keyed, 30000, false},
        {"the same page after the window", Page("a"), 62000, false},
    };
    for (const Row& row : rows) {
        std::vector<std::int64_t> ids = Add({row.page}, row.at);
        // A merged page gets the id of the one already waiting, so comparing ids tells the two
        // outcomes apart. LastMerged covers just the latest Add, which is why it is empty again
        // after a row that did not merge.
        EXPECT_EQ(ids[0] == first[0], row.merged) << row.what;
        EXPECT_EQ(m_queue.LastMerged().size(), row.merged ? 1u : 0u) << row.what;
    }
    // Two alike in one commit are one page too.
    std::vector<std::int64_t> twice = Add({other, other}, 30000);
    EXPECT_EQ(twice[0], twice[1]);
    // A page in sending no longer waits: a new one is added.
    ASSERT_TRUE(ClaimAt(63000));
    EXPECT_NE(Add({Page("a")}, 63000)[0], first[0]);
}
