/*
 * Holds what does not depend on the database behind the queue: adding one submission as a group of
 * one, and naming a claimer.
 */
#include "PageQueue.h"

#include <random>
#include <unistd.h>

bool PageQueue::Add(const std::vector<NewPage>& pages, std::vector<std::int64_t>& ids)
{
    std::vector<std::vector<std::int64_t>> all;
    ids.clear();
    if (!AddAll({pages}, all))
        return false;
    ids = all.front();
    return true;
}

std::string NewClaimerId()
{
    char host[256] = {};
    // The last byte is kept out of reach and stays zero, so a cut host name still ends.
    if (gethostname(host, sizeof host - 1) != 0)
        host[0] = '\0';
    std::random_device random;
    std::uint64_t nonce = (static_cast<std::uint64_t>(random()) << 32) ^ random();
    return std::string(host) + ":" + std::to_string(getpid()) + ":" + std::to_string(nonce);
}
