// Opening a queue: the checks of its file, the making of a new one, the
// steps from older versions, and the ids kept above what the lock
// remembers.
#include "SqliteStatement.h"

#include "QueueFile.h"
#include "QueueLock.h"
#include "QueueSchema.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

bool SqlitePageQueue::CreateQueue(const std::string& path)
{
    std::string error;
    if (!MakeNewQueueFile(path, error)) {
        SetError(error, false, false);
        return false;
    }
    std::string temp = path + ".new";
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) == SQLITE_OK;
    std::string script = std::string("PRAGMA journal_mode=WAL; BEGIN; ") + kQueueSchema
                       + "PRAGMA user_version=" + std::to_string(kQueueSchemaVersion) + "; COMMIT;";
    ok = ok && sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok)
        error = temp + ": " + (db ? sqlite3_errmsg(db) : "cannot be opened");
    // The last close writes the log into the file and removes it.
    ok = sqlite3_close(db) == SQLITE_OK && ok;
    if (!ok) {
        unlink(temp.c_str());
        SetError(error.empty() ? temp + ": cannot be closed" : error, false, false);
        return false;
    }
    if (!PlaceNewQueue(path, error)) {
        std::string again;
        // Another start made the queue meanwhile: open that one.
        if (CheckQueuePath(path, again) == QueuePathState::Queue)
            return true;
        SetError(error, false, false);
        return false;
    }
    return true;
}

bool SqlitePageQueue::Migrate(const std::string& path, int version)
{
    Transaction t(*this);
    if (!t.Open())
        return Fail(path);
    for (int v = version; v < kQueueSchemaVersion; ++v) {
        const char* step = QueueMigration(v);
        std::string setVersion = "PRAGMA user_version=" + std::to_string(v + 1);
        if (!step || !Exec(step) || !Exec(setVersion.c_str()))
            return Fail(path + ": cannot bring the queue from version " + std::to_string(v));
    }
    return t.Commit() || Fail(path);
}

bool SqlitePageQueue::KeepIdsAboveIssued()
{
    std::int64_t counter = 0;
    {
        Statement s(*this, "SELECT max(coalesce((SELECT seq FROM sqlite_sequence WHERE name = 'pages'), 0), "
                           "coalesce((SELECT max(id) FROM pages), 0))");
        if (s.Step() != SQLITE_ROW)
            return Fail("cannot read the queue's ids");
        counter = s.Int(0);
    }
    if (counter < m_lock->IssuedIds()) {
        // The queue lost commits whose ids were answered: hand out none of
        // them again.
        Transaction t(*this);
        Statement del(*this, "DELETE FROM sqlite_sequence WHERE name = 'pages'");
        Statement ins(*this, "INSERT INTO sqlite_sequence (name, seq) VALUES ('pages', ?)");
        ins.Bind(1, m_lock->IssuedIds());
        if (!t.Open() || !del.Done() || !ins.Done() || !t.Commit())
            return Fail("cannot keep the queue's ids");
    }
    m_lock->RecordIssued(counter);
    return true;
}

bool SqlitePageQueue::Open(const std::string& path, QueueOpen mode)
{
    ClearError();
    std::string error;
    switch (CheckQueuePath(path, error)) {
    case QueuePathState::Refused: SetError(error, false, false); return false;
    case QueuePathState::Missing:
        if (mode != QueueOpen::Create) {
            SetError(path + ": no queue (" + std::strerror(ENOENT) + ")", false, false);
            return false;
        }
        if (!CreateQueue(path))
            return false;
        break;
    case QueuePathState::Queue: break;
    }
    bool readOnly = mode == QueueOpen::ReadOnly;
    if (!readOnly)
        KeepOwnerOnly(path);
    int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_FULLMUTEX
              | SQLITE_OPEN_NOFOLLOW;
    if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK)
        return Fail(path);
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    // The version is read before anything is written: a file that is no
    // database, or a database that is no queue, is left as it is.
    if (readOnly && !ReadableAsIs(path) && !OpenImmutable(path))
        return false;
    {
        Statement s(*this, "PRAGMA user_version");
        int rc = s.Step();
        if (rc != SQLITE_ROW) {
            if ((sqlite3_extended_errcode(m_db) & 0xff) == SQLITE_NOTADB) {
                SetError(path + ": not a queue (not an SQLite database), refused", false, false);
                return false;
            }
            return Fail(path);
        }
        m_version = static_cast<int>(s.Int(0));
    }
    if (m_version <= 0) {
        SetError(path + ": not a queue (an SQLite database without its tables), refused", false, false);
        return false;
    }
    // WAL lets the worker and kotobel2-send read while a page is added;
    // FULL syncs the log at every commit, so an answered page is on disk.
    if (!readOnly
        && (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL") || !Exec("PRAGMA foreign_keys=ON")))
        return Fail(path);
    if (m_version > kQueueSchemaVersion) {
        SetError(path + ": a queue of version " + std::to_string(m_version) + ", this program knows version "
                     + std::to_string(kQueueSchemaVersion),
                 false, false);
        return false;
    }
    if (m_version < kQueueSchemaVersion && !readOnly) {
        if (!Migrate(path, m_version))
            return false;
        m_version = kQueueSchemaVersion;
    }
    if (m_lock && !readOnly && !KeepIdsAboveIssued())
        return false;
    return true;
}

bool SqlitePageQueue::ReadableAsIs(const std::string& path)
{
    int rc = sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if ((rc & 0xff) != SQLITE_READONLY && (rc & 0xff) != SQLITE_CANTOPEN)
        return true;
    // A queue in WAL mode needs its -shm file to be read; a user who may not
    // write the folder cannot make it.
    struct stat st {};
    return lstat((path + "-wal").c_str(), &st) == 0;
}

bool SqlitePageQueue::OpenImmutable(const std::string& path)
{
    // Without a -wal file the database file holds every commit: it may be
    // read as a file that nobody changes, with no -shm at all.
    for (auto& [sql, stmt] : m_statements)
        sqlite3_finalize(stmt);
    m_statements.clear();
    sqlite3_close(m_db);
    m_db = nullptr;
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    uri += "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX
                                                | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK)
        return Fail(path);
    return true;
}
