// The pager's SIP endpoint, with libre's SIP stack (Debian's libre): it
// answers calls to its pagers' numbers (the user part of the request URI),
// takes G.711 audio (PCMU or PCMA) and RFC 4733 telephone-events, and
// hands each call's RTP to a CallDigits of its own. It answers a number
// that is no pager's with 404, a call beyond the bound of calls at once
// with 486, and ends a call that lasts longer than its bound. It runs
// libre's loop on the calling thread until SIGINT or SIGTERM.
#pragma once

#include "Page.h"
#include "PagerBook.h"

#include <functional>
#include <memory>
#include <string>

struct SipLimits {
    int maxCalls;
    int maxCallSeconds;
};

class SipPager {
public:
    using PageHandler = std::function<void(Page)>;

    SipPager(const PagerBook& book, const Pager* fallback, SipLimits limits, PageHandler onPage);
    ~SipPager();
    SipPager(const SipPager&) = delete;
    SipPager& operator=(const SipPager&) = delete;

    // Listens on address (ADDR[:PORT], UDP and TCP) and answers calls
    // until a stop signal; false with the reason when it cannot listen.
    // The address listened on is told on standard error.
    bool Run(const std::string& address, std::string& error);

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};
