/*
 * Serves the HTTP API through libmicrohttpd, with one thread for each connection. The library
 * calls OnRequest several times for a request: first with the headers, then for each piece of the
 * body, and last with no data, when the login is checked and the request goes to
 * HandleHttpRequest. A RequestState carries the body between these calls, and OnCompleted frees
 * it. Start must have stored the options before the library runs, since its threads read them.
 */
#include "HttpListener.h"

#include "HttpApi.h"
#include "Listener.h"
#include "Log.h"

#include <microhttpd.h>

#include <arpa/inet.h>
#include <sodium.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

namespace {

// One request as it arrives: its body so far.
struct RequestState {
    // Grows to HTTP_BODY_MAX at most; OnRequest checks the sum before it appends.
    std::string body;
    bool tooLarge = false;
};

// The address of the connection's peer, without the port. Headers are not consulted, so behind a
// proxy this is the proxy's address.
std::string ClientAddress(MHD_Connection* connection)
{
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (info == nullptr || info->client_addr == nullptr)
        return "?";
    char text[INET6_ADDRSTRLEN] = {};
    const sockaddr* address = info->client_addr;
    if (address->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
    else if (address->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof text);
    return text[0] != 0 ? text : "?";
}

// Called by the library once for each argument. A key given twice keeps its last value, and a key
// without a value, as in ?state, is stored as empty. MHD_YES asks for the next one.
MHD_Result AddQuery(void* cls, MHD_ValueKind, const char* key, const char* value)
{
    auto* query = static_cast<std::map<std::string, std::string>*>(cls);
    if (key != nullptr)
        (*query)[key] = value != nullptr ? value : "";
    return MHD_YES;
}

MHD_Result Send(MHD_Connection* connection, const HttpResponse& reply)
{
    // The library must copy the body, because reply may be gone before the bytes are sent.
    MHD_Response* response = MHD_create_response_from_buffer(reply.body.size(), const_cast<char*>(reply.body.data()),
                                                             MHD_RESPMEM_MUST_COPY);
    if (response == nullptr)
        return MHD_NO;
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "application/json; charset=utf-8");
    if (!reply.allow.empty())
        MHD_add_response_header(response, MHD_HTTP_HEADER_ALLOW, reply.allow.c_str());
    if (reply.retryAfterSeconds > 0)
        MHD_add_response_header(response, MHD_HTTP_HEADER_RETRY_AFTER, std::to_string(reply.retryAfterSeconds).c_str());
    const MHD_Result result = MHD_queue_response(connection, static_cast<unsigned>(reply.status), response);
    // Gives up only this function's reference; a queued response is held by the library until it
    // is sent.
    MHD_destroy_response(response);
    return result;
}

// The reason goes into the JSON unescaped, so it must hold no quotes, backslashes or control
// characters.
MHD_Result SendError(MHD_Connection* connection, int status, const std::string& reason)
{
    HttpResponse reply;
    reply.status = status;
    reply.body = "{\"error\":\"" + reason + "\"}\n";
    return Send(connection, reply);
}

// The credentials of a request: HTTP Basic, or a bearer token that is the
// user and the password joined by a colon. Both are cleared by the caller.
bool Credentials(MHD_Connection* connection, std::string& user, std::string& password)
{
    char* pass = nullptr;
    if (char* name = MHD_basic_auth_get_username_password(connection, &pass)) {
        user = name;
        MHD_free(name);
        if (pass != nullptr) {
            password = pass;
            // The library's copy of the password is overwritten before its memory is given back.
            sodium_memzero(pass, std::strlen(pass));
            MHD_free(pass);
        }
        return true;
    }
    const char* header = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_AUTHORIZATION);
    static const char kBearer[] = "Bearer ";
    if (header == nullptr || std::strncmp(header, kBearer, sizeof kBearer - 1) != 0)
        return false;
    const std::string token = header + sizeof kBearer - 1;
    // Split at the first colon, so a password may contain colons but a user name may not: ops:a:b
    // is user ops with password a:b.
    const std::size_t colon = token.find(':');
    if (colon == std::string::npos)
        return false;
    user = token.substr(0, colon);
    password = token.substr(colon + 1);
    return true;
}

// The user a request logged in as; false after the refusal was queued.
bool LogIn(HttpListener& listener, MHD_Connection* connection, const std::string& address, std::string& user,
           MHD_Result& result)
{
    std::string password;
    const bool given = Credentials(connection, user, password);
    // A listener that has no checkLogin function refuses every login instead of calling an empty
    // function, which would throw.
    const bool ok = given && listener.Options().checkLogin && listener.Options().checkLogin(user, password);
    sodium_memzero(password.data(), password.size());
    if (ok)
        return true;
    // A request without credentials is not a wrong guess: it gets the challenge at once and no
    // line in the log. The logged name is cut to 64 bytes, as the client chooses its length.
    if (given) {
        LogLine("HTTP " + address + ": login refused for " + user.substr(0, 64));
        // A wrong guess costs its own connection a second; the others go on.
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    const std::string body = "{\"error\":\"log in with HTTP Basic or a bearer token\"}\n";
    MHD_Response* response =
        MHD_create_response_from_buffer(body.size(), const_cast<char*>(body.data()), MHD_RESPMEM_MUST_COPY);
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "application/json; charset=utf-8");
    // Queues a 401 with the Basic challenge. The outcome goes back through result, since OnRequest
    // must return it to the library.
    result = MHD_queue_basic_auth_fail_response(connection, "kotobel2d", response);
    MHD_destroy_response(response);
    return false;
}

MHD_Result OnRequest(void* cls, MHD_Connection* connection, const char* url, const char* method, const char*,
                     const char* uploadData, size_t* uploadSize, void** requestCls)
{
    auto& listener = *static_cast<HttpListener*>(cls);
    auto* state = static_cast<RequestState*>(*requestCls);
    // The first call brings only the headers. It leaves a state behind, by which the later calls
    // know the request, and sends no answer yet.
    if (state == nullptr) {
        *requestCls = new RequestState;
        return MHD_YES;
    }
    // Setting the size to zero tells the library that the piece was consumed. Once a piece would
    // exceed the limit, it and all later ones are dropped, and the 413 goes out when the upload
    // has ended.
    if (*uploadSize != 0) {
        if (!state->tooLarge && state->body.size() + *uploadSize <= HTTP_BODY_MAX)
            state->body.append(uploadData, *uploadSize);
        else
            state->tooLarge = true;
        *uploadSize = 0;
        return MHD_YES;
    }
    if (state->tooLarge)
        return SendError(connection, 413, "the body is larger than " + std::to_string(HTTP_BODY_MAX) + " bytes");

    const std::string address = ClientAddress(connection);
    HttpRequest request;
    request.method = method;
    request.path = url;
    // The body can be moved out because this is the last call for the request that uses it.
    request.body = std::move(state->body);
    MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, AddQuery, &request.query);
    std::string user;
    if (listener.Options().requireLogin) {
        MHD_Result refused = MHD_NO;
        if (!LogIn(listener, connection, address, user, refused))
            return refused;
    }
    // Without a login the submitter is just "http" and the address; with one, user ops appears as
    // ops@ before the address.
    request.submitter = "http " + (user.empty() ? std::string() : user + "@") + address;
    // Runs on the connection's own thread, so the desk must bear several calls at once.
    return Send(connection, HandleHttpRequest(listener.Desk(), request));
}

// The one place that frees the state. The library calls it however the request ended, also when
// the client broke off in the middle of the body.
void OnCompleted(void*, MHD_Connection*, void** requestCls, MHD_RequestTerminationCode)
{
    delete static_cast<RequestState*>(*requestCls);
    *requestCls = nullptr;
}

void OnPanicFree(void*, const char* file, unsigned line, const char* reason)
{
    LogLine(std::string("HTTP: libmicrohttpd failed at ") + (file ? file : "?") + ":" + std::to_string(line) + ": "
            + (reason ? reason : "?"));
    // The library reports here what it cannot recover from, so this function must not return to
    // it.
    std::abort();
}

void OnLibraryError(void*, const char* format, va_list args)
{
    // A longer message is cut to 255 characters. Newlines at its end are removed so that it makes
    // one log line.
    char text[256];
    std::vsnprintf(text, sizeof text, format, args);
    std::string line = text;
    while (!line.empty() && line.back() == '\n')
        line.pop_back();
    LogLine("HTTP: " + line);
}

} // namespace

bool HttpListener::Start(HttpListenOptions options, std::string& error)
{
    // Stored first because the option array points into these strings and the request threads read
    // the rest. This object must therefore stay in place while the daemon runs.
    m_options = std::move(options);
    const bool tls = !m_options.certificatePem.empty() && !m_options.keyPem.empty();
    // TLS is a build option of the library, so its lack is reported here with a clear reason.
    if (tls && MHD_is_feature_supported(MHD_FEATURE_TLS) != MHD_YES) {
        error = "this libmicrohttpd has no TLS";
        return false;
    }
    MHD_set_panic_func(OnPanicFree, nullptr);
    // A thread for each connection lets a handler block, as the pause after a refused login does,
    // without holding up the others.
    unsigned flags = MHD_USE_THREAD_PER_CONNECTION | MHD_USE_POLL_INTERNAL_THREAD | MHD_USE_ERROR_LOG;
    if (tls)
        flags |= MHD_USE_TLS;
    // Without TLS the certificate's entry becomes the end mark, so the library reads no further
    // and the key's entry is not seen either.
    MHD_OptionItem items[] = {
        {MHD_OPTION_LISTEN_SOCKET, m_options.fd, nullptr},
        {MHD_OPTION_CONNECTION_LIMIT, static_cast<intptr_t>(m_options.maxConnections), nullptr},
        {MHD_OPTION_PER_IP_CONNECTION_LIMIT, static_cast<intptr_t>(m_options.connectionsPerAddress), nullptr},
        {MHD_OPTION_CONNECTION_TIMEOUT, static_cast<intptr_t>(m_options.idleSeconds), nullptr},
        {MHD_OPTION_CONNECTION_MEMORY_LIMIT, kHeaderBytesMax, nullptr},
        {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&OnCompleted), nullptr},
        {tls ? MHD_OPTION_HTTPS_MEM_CERT : MHD_OPTION_END, 0, const_cast<char*>(m_options.certificatePem.c_str())},
        {tls ? MHD_OPTION_HTTPS_MEM_KEY : MHD_OPTION_END, 0, const_cast<char*>(m_options.keyPem.c_str())},
        {MHD_OPTION_END, 0, nullptr},
    };
    // The logger comes first, so that the library says nothing elsewhere.
    m_daemon = MHD_start_daemon(flags, 0, nullptr, nullptr, &OnRequest, this, MHD_OPTION_EXTERNAL_LOGGER,
                                &OnLibraryError, nullptr, MHD_OPTION_ARRAY, items, MHD_OPTION_END);
    if (m_daemon == nullptr) {
        error = "libmicrohttpd cannot serve " + SocketName(m_options.fd);
        return false;
    }
    // The key stays with the library; this copy goes.
    sodium_memzero(m_options.keyPem.data(), m_options.keyPem.size());
    return true;
}

void HttpListener::Stop()
{
    // The pointer is cleared after the stop, so a second call does nothing. MHD_stop_daemon
    // returns only when the connection threads have ended, after which no handler uses this
    // object.
    if (m_daemon != nullptr) {
        MHD_stop_daemon(m_daemon);
        m_daemon = nullptr;
    }
}
