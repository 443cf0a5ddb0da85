/*
 * Learns the local address used toward a host by letting the kernel route a datagram socket.
 * SipStack cuts its URI down with HostOnly once, then passes the host to SourceAddressToward at
 * each look.
 */
#include "sip/SourceAddress.h"

#include <re.h>

#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

std::string HostOnly(const std::string& hostPort)
{
    if (!hostPort.empty() && hostPort[0] == '[') {
        std::size_t close = hostPort.find(']');
        // The count leaves out both brackets: in "[::1]:5060" the "]" is at 4, so 3 characters
        // from index 1 give "::1".
        return hostPort.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    }
    std::size_t colon = hostPort.find(':');
    // A second colon means a bare IPv6 address, returned whole; "host:5060" has one and gives
    // "host".
    if (colon != std::string::npos && hostPort.find(':', colon + 1) == std::string::npos)
        return hostPort.substr(0, colon);
    return hostPort;
}

// A UDP socket is connected toward host, which sends nothing, and asked for
// its own address.
bool SourceAddressToward(const std::string& host, struct sa& laddr, std::string& error)
{
    struct addrinfo hints {};
    hints.ai_socktype = SOCK_DGRAM;
    struct addrinfo* found = nullptr;
    int rc = getaddrinfo(host.c_str(), "5060", &hints, &found);
    if (rc != 0) {
        error = "cannot find " + host + ": " + gai_strerror(rc);
        return false;
    }
    bool ok = false;
    int why = ENETUNREACH;
    for (struct addrinfo* ai = found; ai && !ok; ai = ai->ai_next) {
        int fd = socket(ai->ai_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            continue;
        struct sockaddr_storage local {};
        socklen_t length = sizeof(local);
        if (connect(fd, ai->ai_addr, ai->ai_addrlen) == 0
            && getsockname(fd, reinterpret_cast<struct sockaddr*>(&local), &length) == 0) {
            ok = sa_set_sa(&laddr, reinterpret_cast<struct sockaddr*>(&local)) == 0;
        } else {
            // Saved before close, which may itself change errno.
            why = errno;
        }
        close(fd);
    }
    freeaddrinfo(found);
    if (!ok) {
        error = "no route to " + host + ": " + std::strerror(why);
        return false;
    }
    // The port belonged to the probe socket, already closed.
    sa_set_port(&laddr, 0);
    return true;
}
