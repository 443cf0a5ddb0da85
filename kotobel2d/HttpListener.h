// The HTTP/1.1 listener of the gateway's API, on libmicrohttpd: one thread
// a connection, so that a slow client or a waiting commit never delays the
// others, with bounds on connections, header and body size and idle time.
#pragma once

#include "PageDesk.h"

#include <functional>
#include <string>

struct MHD_Daemon;

struct HttpListenOptions {
    int fd = -1;             // a bound socket, listening; the listener owns it
    bool requireLogin = false; // remote clients allowed: each request logs in
    std::function<bool(const std::string& user, const std::string& password)> checkLogin;
    std::string certificatePem; // TLS when both are given
    std::string keyPem;
    unsigned maxConnections = 32;
    unsigned connectionsPerAddress = 0; // 0: no bound of its own
    unsigned idleSeconds = 10;
};

class HttpListener {
public:
    static constexpr unsigned kHeaderBytesMax = 16 * 1024;
    static constexpr unsigned kConnectionsPerAddressMax = 16;

    explicit HttpListener(IPageDesk& desk) : m_desk(desk) {}
    ~HttpListener() { Stop(); }
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    // Starts serving; false with the reason in error.
    bool Start(HttpListenOptions options, std::string& error);
    // Ends every connection and the listener's threads.
    void Stop();

    // For libmicrohttpd's callbacks.
    IPageDesk& Desk() { return m_desk; }
    const HttpListenOptions& Options() const { return m_options; }

private:
    IPageDesk& m_desk;
    HttpListenOptions m_options;
    MHD_Daemon* m_daemon = nullptr;
};
