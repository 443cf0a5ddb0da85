// The page queue as the gateway and kotobel2-send see it, whatever holds it:
// pages are added all or none, claimed one at a time by a worker that says
// who it is, marked when their dial was written, and finished with the
// outcome of their try. A page whose Add has returned is on durable storage.
//
// Every time the queue stores or compares comes from the queue's own clock
// (NowMs), never from its caller's, so that the times that decide a retry
// mean the same to every connection.
//
// One object is one connection; use it from one thread.
#pragma once

#include "PageState.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// A page to add: one recipient, the message in Shift-JIS.
struct NewPage {
    std::string recipient; // as the client named it, UTF-8, for display
    std::string group;     // the group it came from, UTF-8, or empty
    std::string name;      // the phone book's name, Shift-JIS
    std::string number;    // the pager number, Shift-JIS (digits)
    int carrier = 0;       // CARRIER_DOCOMO or CARRIER_TOKYO
    std::string message;   // Shift-JIS
    std::string submitter; // the LOGI user, or empty
    std::int64_t notBeforeMs = 0; // held until then; earlier times mean at once
    std::string key; // a front end's key for the page (WithKey), or empty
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
    // The claim of the try that runs or ran last: who took the page, when,
    // and when its dial was written in full (0: not dialled in this try).
    std::string claimedBy;
    std::int64_t claimedMs = 0;
    std::int64_t dialledMs = 0;
    std::string key;
};

struct PageEvent {
    std::int64_t pageId = 0;
    std::int64_t atMs = 0;
    PageState state = PageState::Queued;
    std::string reason;
};

enum class QueueOpen {
    Create,   // make the queue (and its folders) when it is missing
    Existing, // only open a queue that exists, to read and change it
    ReadOnly, // only open a queue that exists, and only read it
};

enum class CancelResult { Cancelled, NotFound, NotWaiting, Error };

// What a start found of the tries that gateways no longer running left.
struct RecoveredPage {
    QueuedPage page;     // as it is now
    bool dialled = false; // its dial was written: counted as sent, not sent again
};

class PageQueue {
public:
    virtual ~PageQueue() = default;

    // Opens (and with QueueOpen::Create makes) the queue; false with the
    // reason in LastError().
    virtual bool Open(const std::string& path, QueueOpen mode) = 0;

    // The queue's clock, milliseconds since the epoch.
    virtual std::int64_t NowMs() = 0;

    // Adds several submissions in one transaction (a group commit): all or
    // none, each page in state queued. ids gets the ids of each
    // submission's pages, in order. Refused, as a full disk, while the
    // room that the worker's records need is not kept free.
    virtual bool AddAll(const std::vector<std::vector<NewPage>>& submissions,
                        std::vector<std::vector<std::int64_t>>& ids) = 0;
    // One submission.
    bool Add(const std::vector<NewPage>& pages, std::vector<std::int64_t>& ids);

    // Takes the waiting page that is due first, moves it to sending, counts
    // the try and records claimer as its holder. Nothing when none is due
    // or on an error (LastError() then says which).
    virtual std::optional<QueuedPage> ClaimNext(const std::string& claimer) = 0;

    // The earliest due time of a waiting page (with leases, also the
    // earliest end of another gateway's lease, when its page may be taken
    // back).
    virtual std::optional<std::int64_t> NextDue() = 0;

    // The dial of a claimed page was written in full: from now on a stop
    // counts the try as sent.
    virtual bool MarkDialled(std::int64_t id) = 0;

    // How long a claim holds without being renewed, in milliseconds; 0 when
    // a claim holds until the try ends (a queue that only one gateway uses,
    // whose start recovers what an earlier run left). With a lease, the
    // claimer renews it (RenewClaim) well before it runs out for as long as
    // it sends; a page whose lease ran out is taken back by any gateway.
    virtual std::int64_t ClaimLeaseMs() const { return 0; }
    // Extends claimer's claim of page id by a whole lease from the queue's
    // now. False when the claim is no longer claimer's (its lease ran out
    // and another gateway took the page back) or on an error.
    virtual bool RenewClaim(std::int64_t id, const std::string& claimer) = 0;

    // The end of a try: a page in sending moves to sent, retrying (due
    // again at notBeforeMs), failed, or back to queued (a try that a stop
    // ended before its dial), with its reason.
    virtual bool FinishTry(std::int64_t id, PageState state, const std::string& reason,
                           std::int64_t notBeforeMs = 0) = 0;

    // Pages in sending whose claim is not liveClaimer's were left by a
    // gateway that stopped in the middle of a try: those already dialled
    // become sent, the others go back to queued, due at once (sent again,
    // never lost). Without a lease, only a caller that knows no other
    // gateway sends from this queue may call it; with one, it takes back
    // only the pages whose lease ran out, and any gateway may call it at any
    // time.
    virtual std::vector<RecoveredPage> RecoverClaims(const std::string& liveClaimer) = 0;

    virtual CancelResult Cancel(std::int64_t id, const std::string& reason) = 0;

    virtual std::optional<QueuedPage> Get(std::int64_t id) = 0;
    // Calls visit for every page, oldest first, without holding them all;
    // stops early when visit returns false. One call sees one snapshot.
    virtual bool ForEach(const std::function<bool(const QueuedPage&)>& visit) = 0;
    virtual std::vector<PageEvent> Events(std::int64_t id) = 0;
    // The pages whose key begins with prefix (not empty), in any state,
    // oldest first.
    virtual bool WithKeyPrefix(const std::string& prefix, std::vector<QueuedPage>& pages) = 0;

    // Deletes at most batch pages that ended (sent, failed, cancelled)
    // before beforeMs, with their history, in one short transaction. The
    // number deleted, or -1 on an error.
    virtual int Prune(std::int64_t beforeMs, int batch) = 0;

    // Why the last operation failed; empty after one that succeeded.
    const std::string& LastError() const { return m_error; }
    // True when the last failure was a full disk or a database at its size
    // limit.
    bool LastErrorWasFull() const { return m_full; }
    // True when the last failure may pass: a full disk, an I/O error, or
    // another connection's write that outlasted the wait for it.
    bool LastErrorMayPass() const { return m_transient; }

    // A page added while an identical one (the same number, carrier, text
    // and key) waits, added at most windowMs before, is that page: AddAll
    // gives its id again and adds nothing, so that a monitoring system's
    // repeated alerts page once. 0, the default, adds every page.
    void SetMergeWindow(std::int64_t windowMs) { m_mergeWindowMs = windowMs; }
    // The ids that the last AddAll gave again instead of adding a page.
    const std::vector<std::int64_t>& LastMerged() const { return m_merged; }

protected:
    std::int64_t m_mergeWindowMs = 0;
    std::vector<std::int64_t> m_merged;

    void ClearError()
    {
        m_error.clear();
        m_full = false;
        m_transient = false;
    }
    void SetError(std::string error, bool full, bool transient)
    {
        m_error = std::move(error);
        m_full = full;
        m_transient = transient;
    }

private:
    std::string m_error;
    bool m_full = false;
    bool m_transient = false;
};

// A name for a worker's claims that no other process, earlier or later,
// uses: the host, the process and a random part.
std::string NewClaimerId();
