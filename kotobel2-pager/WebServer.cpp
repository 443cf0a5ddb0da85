#include "WebServer.h"

#include "PageFormat.h"
#include "PagerOptions.h"
#include "Sjis.h"
#include "WebPage.h"

#include <microhttpd.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <cstring>
#include <memory>
#include <netinet/in.h>

namespace {

constexpr int kDefaultHttpPort = 8025;

MHD_Result Send(MHD_Connection* connection, unsigned status, const std::string& body, const char* type)
{
    MHD_Response* response =
        MHD_create_response_from_buffer(body.size(), const_cast<char*>(body.data()), MHD_RESPMEM_MUST_COPY);
    if (!response)
        return MHD_NO;
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, type);
    MHD_add_response_header(response, MHD_HTTP_HEADER_CACHE_CONTROL, "no-store");
    MHD_Result result = MHD_queue_response(connection, status, response);
    MHD_destroy_response(response);
    return result;
}

std::string PagesJson(const PageLog& log, const char* pager)
{
    std::string body = "[";
    bool first = true;
    for (const Page& page : log.Pages()) {
        if (pager && (!page.pager || page.pager->number != pager))
            continue;
        if (!first)
            body += ",";
        body += PageJson(page);
        first = false;
    }
    return body + "]";
}

std::string PagersJson(const PagerBook& book)
{
    nlohmann::json pagers = nlohmann::json::array();
    for (const Pager& pager : book.Pagers()) {
        pagers.push_back({{"name", SjisToUtf8(pager.name)},
                          {"number", pager.number},
                          {"carrier", CarrierName(pager.coding)}});
    }
    return pagers.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// One client's event stream: it waits for pages after the last one sent.
struct EventStream {
    const PageLog* log;
    std::uint64_t lastId;
    std::string pending;
    std::size_t sent = 0;
};

ssize_t ReadEvents(void* cls, uint64_t, char* buffer, size_t max)
{
    auto* stream = static_cast<EventStream*>(cls);
    if (stream->sent == stream->pending.size()) {
        stream->pending.clear();
        stream->sent = 0;
        std::vector<Page> pages =
            stream->log->WaitAfter(stream->lastId, std::chrono::milliseconds(WebServer::kKeepAliveMs));
        if (stream->log->Closed())
            return MHD_CONTENT_READER_END_OF_STREAM;
        if (pages.empty())
            stream->pending = ": still here\n\n";
        for (const Page& page : pages) {
            stream->pending += "id: " + std::to_string(page.id) + "\nevent: page\ndata: " + PageJson(page) + "\n\n";
            stream->lastId = page.id;
        }
    }
    std::size_t count = std::min(max, stream->pending.size() - stream->sent);
    std::memcpy(buffer, stream->pending.data() + stream->sent, count);
    stream->sent += count;
    return static_cast<ssize_t>(count);
}

void FreeEvents(void* cls)
{
    delete static_cast<EventStream*>(cls);
}

MHD_Result SendEvents(MHD_Connection* connection, const PageLog& log)
{
    auto* stream = new EventStream{&log, log.LastId(), "retry: 1000\n\n", 0};
    const char* last = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Last-Event-ID");
    if (last) {
        char* end = nullptr;
        unsigned long long id = std::strtoull(last, &end, 10);
        if (end && *end == '\0' && id <= stream->lastId)
            stream->lastId = id;
    }
    MHD_Response* response =
        MHD_create_response_from_callback(MHD_SIZE_UNKNOWN, 4096, &ReadEvents, stream, &FreeEvents);
    if (!response) {
        delete stream;
        return MHD_NO;
    }
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "text/event-stream; charset=utf-8");
    MHD_add_response_header(response, MHD_HTTP_HEADER_CACHE_CONTROL, "no-store");
    MHD_Result result = MHD_queue_response(connection, MHD_HTTP_OK, response);
    MHD_destroy_response(response);
    return result;
}

MHD_Result Answer(void* cls, MHD_Connection* connection, const char* url, const char* method, const char*,
                  const char*, size_t* uploadSize, void** state)
{
    const auto* server = static_cast<const WebServer*>(cls);
    // Only GET: anything else is refused before its body is read.
    if (std::strcmp(method, MHD_HTTP_METHOD_GET) != 0 && std::strcmp(method, MHD_HTTP_METHOD_HEAD) != 0)
        return Send(connection, MHD_HTTP_METHOD_NOT_ALLOWED, "only GET\n", "text/plain");
    // The first call for a request only announces it.
    if (!*state) {
        *state = connection;
        return MHD_YES;
    }
    if (*uploadSize != 0)
        return Send(connection, MHD_HTTP_CONTENT_TOO_LARGE, "a request has no body here\n", "text/plain");
    const std::string path = url;
    if (path == "/")
        return Send(connection, MHD_HTTP_OK, ScreenPage(""), "text/html; charset=utf-8");
    if (path.rfind("/pager/", 0) == 0) {
        std::string number = path.substr(7);
        if (!server->Book().Find(number))
            return Send(connection, MHD_HTTP_NOT_FOUND, "no such pager\n", "text/plain");
        return Send(connection, MHD_HTTP_OK, ScreenPage(number), "text/html; charset=utf-8");
    }
    if (path == "/v1/pages") {
        const char* pager = MHD_lookup_connection_value(connection, MHD_GET_ARGUMENT_KIND, "pager");
        return Send(connection, MHD_HTTP_OK, PagesJson(server->Log(), pager), "application/json");
    }
    if (path == "/v1/pagers")
        return Send(connection, MHD_HTTP_OK, PagersJson(server->Book()), "application/json");
    if (path == "/v1/events")
        return SendEvents(connection, server->Log());
    return Send(connection, MHD_HTTP_NOT_FOUND, "not found\n", "text/plain");
}

} // namespace

WebServer::~WebServer()
{
    if (m_daemon)
        MHD_stop_daemon(m_daemon);
}

bool WebServer::Start(const std::string& address, std::string& error)
{
    std::string host;
    int port = 0;
    // A port alone, or ":PORT", is on loopback.
    std::string full = address;
    if (full.find_first_not_of("0123456789") == std::string::npos)
        full = ":" + full;
    if (!full.empty() && full[0] == ':')
        full = "127.0.0.1" + full;
    if (!SplitHostPort(full, kDefaultHttpPort, host, port)) {
        error = "--http takes ADDR:PORT, not " + address;
        return false;
    }
    struct sockaddr_storage where {};
    auto* v4 = reinterpret_cast<struct sockaddr_in*>(&where);
    auto* v6 = reinterpret_cast<struct sockaddr_in6*>(&where);
    unsigned flags = MHD_USE_THREAD_PER_CONNECTION | MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_ERROR_LOG;
    if (inet_pton(AF_INET, host.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<std::uint16_t>(port));
    } else if (inet_pton(AF_INET6, host.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<std::uint16_t>(port));
        flags |= MHD_USE_IPv6;
    } else {
        error = "--http needs a numeric address, not " + host;
        return false;
    }
    m_daemon = MHD_start_daemon(flags, 0, nullptr, nullptr, &Answer, this,
                                MHD_OPTION_SOCK_ADDR, reinterpret_cast<struct sockaddr*>(&where),
                                MHD_OPTION_CONNECTION_LIMIT, kMaxClients,
                                MHD_OPTION_CONNECTION_TIMEOUT, kIdleSeconds,
                                MHD_OPTION_END);
    if (!m_daemon) {
        error = "cannot listen for HTTP on " + address;
        return false;
    }
    const MHD_DaemonInfo* info = MHD_get_daemon_info(m_daemon, MHD_DAEMON_INFO_BIND_PORT);
    int bound = info ? info->port : port;
    bool six = where.ss_family == AF_INET6;
    m_url = "http://" + (six ? "[" + host + "]" : host) + ":" + std::to_string(bound) + "/";
    return true;
}
