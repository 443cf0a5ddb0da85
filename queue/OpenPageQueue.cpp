#include "OpenPageQueue.h"

#include "PostgresPageQueue.h"
#include "QueueSpec.h"
#include "SqlitePageQueue.h"

std::unique_ptr<PageQueue> OpenPageQueue(const std::string& spec, QueueOpen mode, std::string& error,
                                         const QueueSetup& setup)
{
    std::unique_ptr<PageQueue> queue;
    if (IsSharedQueueSpec(spec)) {
        queue = std::make_unique<PostgresPageQueue>(setup.leaseMs);
    } else {
        auto sqlite = std::make_unique<SqlitePageQueue>();
        sqlite->SetLock(setup.lock);
        sqlite->SetReserve(setup.reserve);
        queue = std::move(sqlite);
    }
    if (!queue->Open(spec, mode)) {
        error = queue->LastError();
        return nullptr;
    }
    return queue;
}
