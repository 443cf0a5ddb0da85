// Opens the queue that --queue names, choosing the implementation from the
// name: a PostgreSQL connection URI gives the shared PostgreSQL queue,
// anything else is the file of an SQLite queue.
#pragma once

#include "PageQueue.h"

#include <cstdint>
#include <memory>
#include <string>

class DiskReserve;
class QueueLock;

struct QueueSetup {
    // The SQLite queue's lock of one gateway and its room for the worker
    // (not owned), or nullptr; the PostgreSQL queue has neither.
    QueueLock* lock = nullptr;
    DiskReserve* reserve = nullptr;
    // The PostgreSQL queue's lease of a claim; 0 for its default.
    std::int64_t leaseMs = 0;
};

// The open queue, or nullptr with the reason in error.
std::unique_ptr<PageQueue> OpenPageQueue(const std::string& location, QueueOpen mode, std::string& error,
                                         const QueueSetup& setup = {});
