// The listening sockets: those that systemd passes (socket activation), or
// else 127.0.0.1 and ::1 on the port of --listen, or the addresses given.
// An address beyond loopback is refused unless remote access is allowed.
#pragma once

#include <string>
#include <vector>

struct ListenAddress {
    std::string host; // numeric address
    int port = 0;
};

// Parses "PORT", "ADDRESS:PORT" or "[IPV6]:PORT"; false when it is none.
bool ParseListenAddress(const std::string& text, ListenAddress& address);

struct Listeners {
    std::vector<int> fds;
    bool activated = false; // from systemd
};

// Opens the listeners (non-blocking). addresses empty means the loopback
// pair on kDefaultPort. False with the reason in error.
bool OpenListeners(const std::vector<ListenAddress>& addresses, bool allowRemote, Listeners& listeners,
                   std::string& error);

// Binds and listens on one numeric address (non-blocking), refusing one
// beyond loopback unless remote access is allowed; -1 with the reason in
// error.
int OpenListener(const ListenAddress& address, bool allowRemote, std::string& error);

// "127.0.0.1:4444" or "[::1]:4444" for a bound socket.
std::string SocketName(int fd);
