// The statements and transactions of SqlitePageQueue, shared by its
// source files; not part of the queue's interface.
#pragma once

#include "SqlitePageQueue.h"

#include <sqlite3.h>

// One use of a statement prepared once for the connection: bindings and
// results for the time of the use, reset when it goes out of scope.
class SqlitePageQueue::Statement {
public:
    Statement(SqlitePageQueue& queue, const std::string& sql) : m_stmt(queue.Prepared(sql)) {}
    ~Statement()
    {
        if (m_stmt) {
            sqlite3_reset(m_stmt);
            sqlite3_clear_bindings(m_stmt);
        }
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return m_stmt != nullptr; }
    void Bind(int i, std::int64_t value) { sqlite3_bind_int64(m_stmt, i, value); }
    void BindText(int i, const std::string& value)
    {
        sqlite3_bind_text(m_stmt, i, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }
    void BindBlob(int i, const std::string& value)
    {
        sqlite3_bind_blob(m_stmt, i, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }
    // SQLITE_ROW, SQLITE_DONE or an error.
    int Step() { return m_stmt ? sqlite3_step(m_stmt) : SQLITE_ERROR; }
    bool Done() { return Step() == SQLITE_DONE; }
    std::int64_t Int(int col) const { return sqlite3_column_int64(m_stmt, col); }
    std::string Bytes(int col) const
    {
        const void* data = sqlite3_column_blob(m_stmt, col);
        int size = sqlite3_column_bytes(m_stmt, col);
        return data ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size)) : std::string();
    }

private:
    sqlite3_stmt* m_stmt;
};

// A write transaction, taken at once (BEGIN IMMEDIATE) so that two writers
// wait for each other at its start and never fail at its commit; rolled
// back when it was not committed.
class SqlitePageQueue::Transaction {
public:
    explicit Transaction(SqlitePageQueue& queue) : m_queue(queue)
    {
        Statement begin(queue, "BEGIN IMMEDIATE");
        m_open = begin.Done();
    }
    ~Transaction()
    {
        if (m_open) {
            Statement rollback(m_queue, "ROLLBACK");
            rollback.Done();
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool Open() const { return m_open; }
    bool Commit()
    {
        Statement commit(m_queue, "COMMIT");
        if (!commit.Done())
            return false;
        m_open = false;
        return true;
    }

private:
    SqlitePageQueue& m_queue;
    bool m_open = false;
};
