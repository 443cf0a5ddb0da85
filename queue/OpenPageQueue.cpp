/*
 * Makes the kind of queue that fits the location, hands it its part of the setup and opens it;
 * when Open fails, the reason is copied out before the object goes, and the caller gets nullptr.
 */
#include "OpenPageQueue.h"

#include "PostgresPageQueue.h"
#include "QueueLocation.h"
#include "SqlitePageQueue.h"

std::unique_ptr<PageQueue> OpenPageQueue(const std::string& location, QueueOpen mode, std::string& error,
                                         const QueueSetup& setup)
{
    std::unique_ptr<PageQueue> queue;
    if (IsSharedQueueLocation(location)) {
        queue = std::make_unique<PostgresPageQueue>(setup.leaseMs);
    } else {
        auto sqlite = std::make_unique<SqlitePageQueue>();
        sqlite->SetLock(setup.lock);
        sqlite->SetReserve(setup.reserve);
        queue = std::move(sqlite);
    }
    if (!queue->Open(location, mode)) {
        error = queue->LastError();
        return nullptr;
    }
    return queue;
}
