// The page queue in a PostgreSQL database, shared by several gateways on
// several machines. A gateway claims the page that is due first with
// SELECT ... FOR UPDATE SKIP LOCKED, so that two gateways never take the
// same page, and holds it under a lease that it renews while it sends; a
// page whose lease ran out (its gateway died or lost the database) is taken
// back by any gateway: counted as sent when its dial had been recorded,
// else queued again. Every time that decides a retry or a lease is the
// database's clock (now()), never a gateway's own.
//
// The gateway creates the tables and brings older ones to its version, the
// version kept in the database. Statements are prepared once per
// connection; a connection that broke is opened again at the next call.
//
// The address is a libpq connection URI (postgresql://... or
// postgres://...); its password, when it holds one, is never logged.
#pragma once

#include "PageQueue.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

struct pg_conn;
struct pg_result;
struct PostgresParam;

class PostgresPageQueue final : public PageQueue {
public:
    static constexpr std::int64_t kDefaultLeaseMs = 60'000;

    explicit PostgresPageQueue(std::int64_t leaseMs = kDefaultLeaseMs);
    ~PostgresPageQueue() override;
    PostgresPageQueue(const PostgresPageQueue&) = delete;
    PostgresPageQueue& operator=(const PostgresPageQueue&) = delete;

    bool Open(const std::string& uri, QueueOpen mode) override;
    std::int64_t NowMs() override;
    bool AddAll(const std::vector<std::vector<NewPage>>& submissions,
                std::vector<std::vector<std::int64_t>>& ids) override;
    std::optional<QueuedPage> ClaimNext(const std::string& claimer) override;
    std::optional<std::int64_t> NextDue() override;
    bool MarkDialled(std::int64_t id) override;
    std::int64_t ClaimLeaseMs() const override { return m_leaseMs; }
    bool RenewClaim(std::int64_t id, const std::string& claimer) override;
    bool FinishTry(std::int64_t id, PageState state, const std::string& reason,
                   std::int64_t notBeforeMs = 0) override;
    std::vector<RecoveredPage> RecoverClaims(const std::string& liveClaimer) override;
    CancelResult Cancel(std::int64_t id, const std::string& reason) override;
    std::optional<QueuedPage> Get(std::int64_t id) override;
    bool ForEach(const std::function<bool(const QueuedPage&)>& visit) override;
    std::vector<PageEvent> Events(std::int64_t id) override;
    bool WithKeyPrefix(const std::string& prefix, std::vector<QueuedPage>& pages) override;
    int Prune(std::int64_t beforeMs, int batch) override;

    // The schema version the database holds, 0 when it holds no queue.
    int SchemaVersion() const { return m_version; }
    // The page columns for reading, also from a queue of an older version.
    std::string ReadColumns() const;

private:
    class Result;

    bool Connect();
    // Runs a statement prepared once for the connection under name.
    Result Run(const char* name, const char* sql, const std::vector<PostgresParam>& params);
    // Runs plain SQL (no parameters, maybe several statements).
    Result Exec(const std::string& sql);
    bool Fail(const std::string& what, const Result& result);
    bool MakeOrMigrate(QueueOpen mode);
    bool ReadVersion(bool& present);

    std::string m_uri;
    std::int64_t m_leaseMs;
    pg_conn* m_conn = nullptr;
    std::set<std::string> m_prepared;
    int m_version = 0;
    // The claimer of this connection's last claim: a try's dial and end are
    // written only while the page is still under that claim.
    std::string m_claimer;
};
