#include "PageQueue.h"

#include <algorithm>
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

bool PageReach::Reaches(int carrier, const std::string& number) const
{
    if (!carriers.empty() && std::find(carriers.begin(), carriers.end(), carrier) == carriers.end())
        return false;
    if (prefixes.empty())
        return true;
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const std::string& prefix) { return number.rfind(prefix, 0) == 0; });
}

std::string NewClaimerId()
{
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0)
        host[0] = '\0';
    std::random_device random;
    std::uint64_t nonce = (static_cast<std::uint64_t>(random()) << 32) ^ random();
    return std::string(host) + ":" + std::to_string(getpid()) + ":" + std::to_string(nonce);
}
