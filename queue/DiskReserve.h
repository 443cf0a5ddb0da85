// Room on the queue's file system that intake may not take: a file beside
// the queue (QUEUE.reserve), allocated in full, that the gateway gives back
// when its worker cannot write the record of a try, and allocates again
// once that record is written. While the reserve is not whole, new pages
// are refused as on a full disk, so that the room freed goes to the
// worker's records and not to more pages.
//
// One object is shared by the connections of one gateway; its calls are
// safe from any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

class DiskReserve {
public:
    static constexpr std::int64_t kDefaultBytes = 256 * 1024;

    DiskReserve(std::string queuePath, std::int64_t bytes = kDefaultBytes);

    // Gives back the room of a reserve left by an earlier run, so that a
    // start on a full disk can open the queue and record its tries.
    void ReleaseAtStart();
    // True when the reserve is whole, after trying to allocate what is
    // missing; false while the room is lent to the worker.
    bool Whole();
    // The worker could not write: the reserve's room is given back and not
    // taken again until Returned.
    void Lend();
    // The worker's record is written; the reserve may be allocated again.
    void Returned();

    const std::string& Path() const { return m_path; }

private:
    bool Allocate();

    std::string m_path;
    std::int64_t m_bytes;
    std::mutex m_mutex;
    bool m_whole = false;
    bool m_lent = false;
};
