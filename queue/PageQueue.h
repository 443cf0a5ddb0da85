// The page queue: an SQLite database in WAL mode with synchronous=FULL, so
// that a page whose Add has returned is on the disk and survives a crash or
// a power cut. Every state change is one transaction that updates the page
// and adds a row to its history.
//
// One object is one connection; use it from one thread. Several
// connections (the daemon's listener and its worker, kotobel2-send) may
// share one file: each waits up to kBusyTimeoutMs for the others' writes.
#pragma once

#include "PageState.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

// A page to add: one recipient, the message in Shift-JIS.
struct NewPage {
    std::string recipient; // as the client named it, UTF-8, for display
    std::string group;     // the group it came from, UTF-8, or empty
    std::string name;      // the phone book's name, Shift-JIS
    std::string number;    // the pager number, Shift-JIS (digits)
    int carrier = 0;       // CARRIER_DOCOMO or CARRIER_TOKYO
    std::string message;   // Shift-JIS
    std::string submitter; // the LOGI user, or empty
    std::int64_t notBeforeMs = 0;
};

struct QueuedPage {
    std::int64_t id = 0;
    std::string recipient;
    std::string group;
    std::string name;
    std::string number;
    int carrier = 0;
    std::string message;
    std::string submitter;
    PageState state = PageState::Queued;
    int tries = 0;
    std::int64_t notBeforeMs = 0;
    std::int64_t createdMs = 0;
    std::int64_t updatedMs = 0;
    std::string reason;
};

struct PageEvent {
    std::int64_t pageId = 0;
    std::int64_t atMs = 0;
    PageState state = PageState::Queued;
    std::string reason;
};

enum class QueueOpen {
    Create,   // make the file (and its folders) when it is missing
    Existing, // only open a queue that exists
};

enum class CancelResult { Cancelled, NotFound, NotWaiting, Error };

class PageQueue {
public:
    static constexpr int kBusyTimeoutMs = 10000;

    PageQueue() = default;
    ~PageQueue();
    PageQueue(const PageQueue&) = delete;
    PageQueue& operator=(const PageQueue&) = delete;

    // Opens (and with QueueOpen::Create makes) the queue; false with the
    // reason in LastError().
    bool Open(const std::string& path, QueueOpen mode);

    // Adds every page in one transaction, each in state queued: all or
    // none. The ids of the new pages, in order, go to ids.
    bool Add(const std::vector<NewPage>& pages, std::int64_t nowMs, std::vector<std::int64_t>& ids);
    // Adds several submissions in one transaction (a group commit): all or
    // none. ids gets the ids of each submission's pages.
    bool AddAll(const std::vector<std::vector<NewPage>>& submissions, std::int64_t nowMs,
                std::vector<std::vector<std::int64_t>>& ids);

    // Takes the waiting page that is due first (not_before at most nowMs),
    // moves it to sending and counts the try. Nothing when none is due or
    // on an error (LastError() then says which).
    std::optional<QueuedPage> ClaimNext(std::int64_t nowMs);

    // The earliest not_before of a waiting page.
    std::optional<std::int64_t> NextDue();

    // The end of a try: a page in sending moves to sent, retrying (due
    // again at notBeforeMs) or failed, with its reason.
    bool FinishTry(std::int64_t id, PageState state, std::int64_t nowMs, const std::string& reason,
                   std::int64_t notBeforeMs = 0);

    // Pages left in sending by a daemon that stopped in the middle of a try
    // go back to queued, due at once: a page may be sent twice, never lost.
    // The pages moved, as they are now.
    std::vector<QueuedPage> RequeueInterrupted(std::int64_t nowMs, const std::string& reason);

    CancelResult Cancel(std::int64_t id, std::int64_t nowMs, const std::string& reason);

    std::optional<QueuedPage> Get(std::int64_t id);
    // Every page, oldest first.
    std::vector<QueuedPage> List();
    std::vector<PageEvent> Events(std::int64_t id);

    // Why the last operation failed; empty after one that succeeded.
    const std::string& LastError() const { return m_error; }
    // True when the last failure was a full disk or a database at its size
    // limit.
    bool LastErrorWasFull() const { return m_full; }
    // True when the last failure may pass: a full disk, an I/O error, or
    // another connection's write that outlasted kBusyTimeoutMs.
    bool LastErrorMayPass() const { return m_transient; }

private:
    bool Exec(const char* sql);
    bool Fail(const char* what);
    void ClearError();
    bool Change(std::int64_t id, std::initializer_list<PageState> from, PageState to, std::int64_t nowMs,
                const std::string& reason, std::optional<std::int64_t> notBeforeMs, bool countTry);
    bool AddEvent(std::int64_t id, PageState state, std::int64_t nowMs, const std::string& reason);
    bool InsertPage(const NewPage& page, std::int64_t nowMs, std::int64_t& id);

    sqlite3* m_db = nullptr;
    std::string m_error;
    bool m_full = false;
    bool m_transient = false;
};
