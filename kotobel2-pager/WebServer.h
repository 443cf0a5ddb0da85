// The pager's web server, with libmicrohttpd: each pager's screen as a web
// page that Server-Sent Events keep up to date, and the pages as JSON.
//
//   GET /                 every pager's screen
//   GET /pager/NUMBER     one pager's screen
//   GET /v1/pages         the pages kept, oldest first (?pager=NUMBER: one
//                         pager's)
//   GET /v1/pagers        the pagers
//   GET /v1/events        Server-Sent Events: "page" with each new page's
//                         JSON, from the one after Last-Event-ID
//
// Clients are bounded in number and idle time; every client has a thread
// of its own, so one that reads slowly keeps no other waiting.
#pragma once

#include "PageLog.h"
#include "PagerBook.h"

#include <string>

struct MHD_Daemon;

class WebServer {
public:
    static constexpr unsigned kMaxClients = 64;
    static constexpr unsigned kIdleSeconds = 60;
    // An event stream with nothing to say sends a comment this often, so
    // that neither end takes it for dead.
    static constexpr int kKeepAliveMs = 15000;

    WebServer(const PageLog& log, const PagerBook& book) : m_log(log), m_book(book) {}
    ~WebServer();
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    // Listens on address: ADDR:PORT, ADDR alone (port 8025), or PORT or
    // :PORT alone (on 127.0.0.1); port 0 picks a free one. False with the
    // reason.
    bool Start(const std::string& address, std::string& error);
    // http://ADDR:PORT/ as listened on.
    std::string Url() const { return m_url; }

    // The answers, for the request handler.
    const PageLog& Log() const { return m_log; }
    const PagerBook& Book() const { return m_book; }

private:
    const PageLog& m_log;
    const PagerBook& m_book;
    MHD_Daemon* m_daemon = nullptr;
    std::string m_url;
};
