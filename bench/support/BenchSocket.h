// The gateway benchmarks' clients: a loopback connection with TCP_NODELAY,
// and SNPP's reply lines.
#pragma once

#include <arpa/inet.h>
#include <cstdlib>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

// A connection to port on 127.0.0.1; -1 when it cannot be made.
inline int BenchConnect(int port)
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    struct sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<struct sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

// One SNPP reply line from fd (what arrived beyond it stays in buffer);
// its code, or -1.
inline int BenchReply(int fd, std::string& buffer)
{
    for (;;) {
        std::size_t nl = buffer.find('\n');
        if (nl != std::string::npos) {
            int code = std::atoi(buffer.c_str());
            buffer.erase(0, nl + 1);
            return code;
        }
        char chunk[512];
        ssize_t got = recv(fd, chunk, sizeof chunk, 0);
        if (got <= 0)
            return -1;
        buffer.append(chunk, static_cast<std::size_t>(got));
    }
}
