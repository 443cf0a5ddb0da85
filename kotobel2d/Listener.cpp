/*
 * Gets the listening sockets, from systemd when it passed any and otherwise by binding the wanted
 * addresses. OpenListeners makes that choice, and sockets from systemd make it ignore the
 * addresses altogether. Both ways apply the same loopback test to internet addresses unless remote
 * access is allowed. When OpenListeners fails, the descriptors gathered so far stay in the
 * Listeners struct, where the caller finds them.
 */
#include "Listener.h"

#include "Log.h"
#include "SnppLimits.h"

#include <arpa/inet.h>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <systemd/sd-daemon.h>
#include <unistd.h>

namespace {

constexpr int kBacklog = 128;

bool IsLoopback(const struct sockaddr_storage& ss)
{
    if (ss.ss_family == AF_INET) {
        const auto* in = reinterpret_cast<const struct sockaddr_in*>(&ss);
        return (ntohl(in->sin_addr.s_addr) >> 24) == 127;
    }
    if (ss.ss_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const struct sockaddr_in6*>(&ss);
        if (IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr))
            return true;
        if (IN6_IS_ADDR_V4MAPPED(&in6->sin6_addr))
            return in6->sin6_addr.s6_addr[12] == 127;
    }
    return false;
}

bool SetNonBlocking(int fd)
{
    // The present flags are read first so that setting O_NONBLOCK keeps the others. Close-on-exec
    // is a descriptor flag and needs its own call.
    int flags = fcntl(fd, F_GETFL);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0 && fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
}


} // namespace

int OpenListener(const ListenAddress& address, bool allowRemote, std::string& error)
{
    struct sockaddr_storage ss {};
    socklen_t length = 0;
    auto* in = reinterpret_cast<struct sockaddr_in*>(&ss);
    auto* in6 = reinterpret_cast<struct sockaddr_in6*>(&ss);
    // inet_pton takes numeric addresses only, so a name such as localhost ends in the error below
    // and no name lookup is made.
    if (inet_pton(AF_INET, address.host.c_str(), &in->sin_addr) == 1) {
        in->sin_family = AF_INET;
        in->sin_port = htons(static_cast<uint16_t>(address.port));
        length = sizeof *in;
    } else if (inet_pton(AF_INET6, address.host.c_str(), &in6->sin6_addr) == 1) {
        in6->sin6_family = AF_INET6;
        in6->sin6_port = htons(static_cast<uint16_t>(address.port));
        length = sizeof *in6;
    } else {
        error = address.host + ": not a numeric address";
        return -1;
    }
    // Tested before the socket exists, so a refused address is never bound, even briefly.
    if (!allowRemote && !IsLoopback(ss)) {
        error = address.host + ": not a loopback address; remote access needs --allow-remote";
        return -1;
    }
    int fd = socket(ss.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::string("socket: ") + std::strerror(errno);
        return -1;
    }
    int one = 1;
    // Lets a restarted daemon bind its port while connections of the previous run are still in
    // TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // Keeps an IPv6 socket to IPv6 alone, so that an IPv4 socket can hold the same port beside it.
    if (ss.ss_family == AF_INET6)
        setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &one, sizeof one);
    if (bind(fd, reinterpret_cast<struct sockaddr*>(&ss), length) != 0 || listen(fd, kBacklog) != 0) {
        // The text is made before close, which may change errno.
        error = address.host + " port " + std::to_string(address.port) + ": " + std::strerror(errno);
        close(fd);
        return -1;
    }
    return fd;
}

bool ParseListenAddress(const std::string& text, ListenAddress& address)
{
    std::string host;
    // Without a colon the whole text is the port and the host stays empty, which OpenListeners
    // takes as the loopback pair.
    std::string port = text;
    if (!text.empty() && text[0] == '[') {
        std::size_t close = text.find("]:");
        if (close == std::string::npos)
            return false;
        // In "[::1]:4444" the "]:" is at 4, so the host is the 3 characters from 1 and the port
        // begins at 6.
        host = text.substr(1, close - 1);
        port = text.substr(close + 2);
    } else if (std::size_t colon = text.rfind(':'); colon != std::string::npos) {
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
        if (host.find(':') != std::string::npos)
            return false; // an IPv6 address needs its brackets
    }
    int value = -1;
    auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
    // The end test refuses trailing characters, as in "80x". Port 0 is allowed and lets the system
    // choose a free one. The address is written only after every test has passed.
    if (port.empty() || ec != std::errc() || end != port.data() + port.size() || value < 0 || value > 65535)
        return false;
    address.host = host;
    address.port = value;
    return true;
}

std::string SocketName(int fd)
{
    struct sockaddr_storage ss {};
    socklen_t length = sizeof ss;
    if (getsockname(fd, reinterpret_cast<struct sockaddr*>(&ss), &length) != 0)
        return "?";
    char host[INET6_ADDRSTRLEN] = {};
    char port[16] = {};
    if (getnameinfo(reinterpret_cast<struct sockaddr*>(&ss), length, host, sizeof host, port, sizeof port,
                    NI_NUMERICHOST | NI_NUMERICSERV)
        != 0)
        return "?";
    // The port follows the last colon in both forms, which OpenListeners relies on to read it
    // back.
    return ss.ss_family == AF_INET6 ? "[" + std::string(host) + "]:" + port : std::string(host) + ":" + port;
}

bool OpenListeners(const std::vector<ListenAddress>& addresses, bool allowRemote, Listeners& listeners,
                   std::string& error)
{
    // The argument 1 removes systemd's variables from the environment, so child processes do not
    // take the sockets for theirs. Without socket activation the result is 0.
    int passed = sd_listen_fds(1);
    if (passed < 0) {
        error = std::string("the sockets from systemd: ") + std::strerror(-passed);
        return false;
    }
    if (passed > 0) {
        listeners.activated = true;
        for (int fd = SD_LISTEN_FDS_START; fd < SD_LISTEN_FDS_START + passed; ++fd) {
            // AF_UNSPEC admits every address family, and the last 1 demands a socket that already
            // listens.
            if (sd_is_socket(fd, AF_UNSPEC, SOCK_STREAM, 1) <= 0) {
                error = "systemd passed a socket that is no listening stream socket";
                return false;
            }
            struct sockaddr_storage ss {};
            socklen_t length = sizeof ss;
            getsockname(fd, reinterpret_cast<struct sockaddr*>(&ss), &length);
            // Sockets of other families, such as Unix ones, have no loopback address to test and
            // are let through.
            bool inet = ss.ss_family == AF_INET || ss.ss_family == AF_INET6;
            if (inet && !allowRemote && !IsLoopback(ss)) {
                error = SocketName(fd) + ": not a loopback address; remote access needs --allow-remote";
                return false;
            }
            SetNonBlocking(fd);
            listeners.fds.push_back(fd);
        }
        return true;
    }
    std::vector<ListenAddress> wanted = addresses;
    if (wanted.empty())
        wanted.push_back({"", kDefaultPort});
    for (const ListenAddress& address : wanted) {
        if (!address.host.empty()) {
            int fd = OpenListener(address, allowRemote, error);
            if (fd < 0)
                return false;
            listeners.fds.push_back(fd);
            continue;
        }
        // The loopback pair; ::1 may be missing on a machine without IPv6.
        int fd = OpenListener({"127.0.0.1", address.port}, allowRemote, error);
        if (fd < 0)
            return false;
        listeners.fds.push_back(fd);
        // The same port for ::1, also when the first took any free one.
        int port = address.port;
        if (port == 0) {
            std::string name = SocketName(fd);
            port = std::atoi(name.substr(name.rfind(':') + 1).c_str());
        }
        // A failure on ::1 is only logged and so has its own text; error stays for failures that
        // end the start.
        std::string v6error;
        int fd6 = OpenListener({"::1", port}, allowRemote, v6error);
        if (fd6 >= 0)
            listeners.fds.push_back(fd6);
        else
            LogLine("not listening on ::1: " + v6error);
    }
    return true;
}
