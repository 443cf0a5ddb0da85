/*
 * Serves the clients from one poll loop: received bytes go to a client's unread buffer, are cut
 * into lines for its session, and the replies gather in its output until the socket takes them. A
 * session that waits for a login check or a commit stops the feeding, and its later lines stay
 * unread until the answer is in. Elsewhere a client is only marked as closing; the sweep at the
 * end of a round removes it, so references and indexes hold during the round.
 */
#include "Server.h"

#include "Listener.h"
#include "Log.h"
#include "SnppLimits.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The numeric flags keep getnameinfo from asking a name server, which would hold up the loop. IPv6
// hosts get brackets to set the port apart, as in [::1]:4444.
std::string PeerName(int fd)
{
    struct sockaddr_storage ss {};
    socklen_t length = sizeof ss;
    char host[NI_MAXHOST] = {};
    char port[NI_MAXSERV] = {};
    if (getpeername(fd, reinterpret_cast<struct sockaddr*>(&ss), &length) != 0
        || getnameinfo(reinterpret_cast<struct sockaddr*>(&ss), length, host, sizeof host, port, sizeof port,
                       NI_NUMERICHOST | NI_NUMERICSERV)
               != 0)
        return "?";
    return ss.ss_family == AF_INET6 ? "[" + std::string(host) + "]:" + port : std::string(host) + ":" + port;
}

} // namespace

Server::Server(std::vector<int> listenFds, ISnppHost& host, int maxClients)
    : m_listenFds(std::move(listenFds)), m_host(host), m_maxClients(maxClients),
      m_verifier([&host](const std::string& user, const std::string& password) {
          return host.CheckLogin(user, password);
      })
{
}

Server::~Server()
{
    for (auto& client : m_clients)
        close(client->fd);
}

void Server::Queue(Client& client, const std::string& text)
{
    client.output += text;
    Write(client);
}

// Sends what the socket takes now; the rest stays in output, for which Run asks poll for POLLOUT.
void Server::Write(Client& client)
{
    while (!client.output.empty()) {
        ssize_t sent = send(client.fd, client.output.data(), client.output.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            client.output.erase(0, static_cast<std::size_t>(sent));
            continue;
        }
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            break;
        // The client went away: nothing more is sent to it.
        client.output.clear();
        client.closing = true;
        break;
    }
    // A client that sends commands but reads no replies would otherwise make output grow without
    // end.
    if (client.output.size() > kMaxPendingOutput) {
        client.output.clear();
        client.closing = true;
    }
}

void Server::Accept(int listenFd)
{
    // Takes connections until accept4 fails, which is how an emptied backlog shows. The listening
    // socket must be non-blocking, or the last call would stall the loop.
    for (;;) {
        int fd = accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        if (static_cast<int>(m_clients.size()) >= m_maxClients) {
            static const char kFull[] = "421 Too Many Clients, Goodbye\r\n";
            // One try: a client that cannot take even this is dropped all
            // the same.
            ssize_t ignored = send(fd, kFull, sizeof kFull - 1, MSG_NOSIGNAL);
            (void)ignored;
            LogLine("client " + PeerName(fd) + " refused: already " + std::to_string(m_maxClients) + " clients");
            close(fd);
            continue;
        }
        auto client = std::make_unique<Client>();
        // The kernel reuses descriptor numbers, so a login result is matched by this id, which is
        // not given out again.
        client->id = m_nextId++;
        client->fd = fd;
        client->peer = PeerName(fd);
        client->session = std::make_unique<SnppSession>(m_host);
        client->lastActivity = Clock::now();
        Queue(*client, SnppSession::Greeting());
        m_clients.push_back(std::move(client));
    }
}

// One recv of at most 4096 bytes a round keeps a busy client from holding the loop; poll reports
// what is left in the next round.
void Server::Read(Client& client)
{
    char buffer[4096];
    ssize_t got = recv(client.fd, buffer, sizeof buffer, 0);
    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
        client.closing = true;
        client.output.clear();
        return;
    }
    if (got < 0)
        return;
    client.lastActivity = Clock::now();
    client.unread.append(buffer, static_cast<std::size_t>(got));
    Feed(client);
}

void Server::Feed(Client& client)
{
    std::size_t used = 0;
    // Tested again for each byte, because a finished line may make the session wait or close. With
    // "SEND\r\nQUIT\r\n" and a SEND that is accepted, the loop stops after 6 bytes and QUIT stays
    // unread.
    while (used < client.unread.size() && !client.closing && !client.session->Waiting()) {
        char c = client.unread[used++];
        if (c == '\n') {
            // The overlong line was answered when it passed the limit, so its newline only ends
            // the skipping.
            if (client.skippingLongLine) {
                client.skippingLongLine = false;
                client.input.clear();
                continue;
            }
            if (!client.input.empty() && client.input.back() == '\r')
                client.input.pop_back();
            std::string reply = client.session->OnLine(client.input);
            client.input.clear();
            Queue(client, reply);
            if (client.session->Closing())
                client.closing = true;
            continue;
        }
        if (client.skippingLongLine)
            continue;
        // A text of 512 bytes and its CR make 513 and pass; the 514th byte starts the skipping,
        // which bounds input.
        client.input += c;
        // One byte more for the CR of a CR LF line end.
        if (client.input.size() > kMaxLineBytes + 1) {
            client.input.clear();
            client.skippingLongLine = true;
            Queue(client, client.session->OnLineTooLong());
            if (client.session->Closing())
                client.closing = true;
        }
    }
    client.unread.erase(0, used);
    // Read calls Feed even while a check is under way; loginChecking keeps the same LOGI from
    // being submitted twice.
    if (client.session->AwaitingLogin() && !client.loginChecking)
        StartLogin(client);
}

void Server::StartLogin(Client& client)
{
    client.loginChecking = true;
    m_verifier.Submit(client.id, client.session->LoginUser(), client.session->TakeLoginPassword());
}

void Server::FinishLogins()
{
    for (auto [id, ok] : m_verifier.TakeResults()) {
        auto it = std::find_if(m_clients.begin(), m_clients.end(), [id = id](const auto& c) { return c->id == id; });
        // A client that went away meanwhile is not answered.
        if (it == m_clients.end() || !(*it)->session->AwaitingLogin())
            continue;
        Client& client = **it;
        client.loginChecking = false;
        Queue(client, client.session->OnLoginChecked(ok));
        if (client.session->Closing())
            client.closing = true;
        // Goes on with the lines held back during the check.
        Feed(client);
    }
}

// waiting, submissions and outcomes share one index, so SubmitAll must return an outcome for each
// submission, in the same order. The submissions point into the sessions, whose pending page is
// emptied by OnCommitted and so must not be touched before SubmitAll returns.
void Server::CommitWaiting()
{
    std::vector<Client*> waiting;
    std::vector<const PendingSubmit*> submissions;
    for (auto& client : m_clients)
        if (client->session->AwaitingCommit()) {
            waiting.push_back(client.get());
            submissions.push_back(&client->session->Pending());
        }
    if (waiting.empty())
        return;
    std::vector<SubmitOutcome> outcomes = m_host.SubmitAll(submissions);
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        Queue(*waiting[i], waiting[i]->session->OnCommitted(outcomes[i]));
        // The lines that came after the SEND.
        Feed(*waiting[i]);
    }
}

void Server::Drop(std::size_t index)
{
    close(m_clients[index]->fd);
    m_clients.erase(m_clients.begin() + static_cast<std::ptrdiff_t>(index));
}

// The poll list is rebuilt each round in a fixed order: stop pipe, verifier, listeners, clients.
// Events are matched to their owners by position alone, so no client may leave m_clients before
// the sweep.
void Server::Run(int stopFd)
{
    std::vector<struct pollfd> fds;
    for (;;) {
        fds.clear();
        fds.push_back({stopFd, POLLIN, 0});
        fds.push_back({m_verifier.Fd(), POLLIN, 0});
        for (int fd : m_listenFds)
            fds.push_back({fd, POLLIN, 0});
        Clock::time_point now = Clock::now();
        Clock::time_point nextDeadline = now + kIdleTimeout;
        for (auto& client : m_clients) {
            // A closing client is no longer read, only polled for room to send its last reply.
            short events = client->closing ? 0 : POLLIN;
            if (!client->output.empty())
                events |= POLLOUT;
            fds.push_back({client->fd, events, 0});
            nextDeadline = std::min(nextDeadline, client->lastActivity + kIdleTimeout);
        }
        // The cast cuts off fractions: 0.4 ms left would become 0 and poll would spin until the
        // deadline, hence one more.
        auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(nextDeadline - now).count() + 1;
        // Lines already received wait for no event.
        for (auto& client : m_clients)
            if (!client->unread.empty() && !client->closing && !client->session->Waiting())
                wait = 0;
        int ready = poll(fds.data(), fds.size(), static_cast<int>(std::max<long long>(wait, 0)));
        if (ready < 0 && errno != EINTR) {
            LogLine(std::string("poll: ") + std::strerror(errno));
            return;
        }
        if (fds[0].revents)
            return;
        if (fds[1].revents & POLLIN)
            FinishLogins();
        constexpr std::size_t kFirstListener = 2;
        for (std::size_t i = 0; i < m_listenFds.size(); ++i)
            if (fds[kFirstListener + i].revents & POLLIN)
                Accept(m_listenFds[i]);
        // The clients polled are the first ones of the list; those just
        // accepted come after them.
        std::size_t firstClient = kFirstListener + m_listenFds.size();
        std::size_t polled = fds.size() - firstClient;
        for (std::size_t i = 0; i < polled; ++i) {
            Client& client = *m_clients[i];
            short revents = fds[firstClient + i].revents;
            if (revents & POLLOUT)
                Write(client);
            if (revents & (POLLIN | POLLHUP | POLLERR))
                Read(client);
        }
        CommitWaiting();
        for (auto& client : m_clients)
            if (!client->unread.empty() && !client->session->Waiting())
                Feed(*client);
        CommitWaiting();
        now = Clock::now();
        // Runs backwards because Drop closes the gap: only clients already looked at move to
        // another index.
        for (std::size_t i = m_clients.size(); i-- > 0;) {
            Client& client = *m_clients[i];
            if (now - client.lastActivity >= kIdleTimeout) {
                if (!client.closing) {
                    // Queue tries to send at once, so the 421 gets its one chance before the
                    // output is cleared below.
                    Queue(client, "421 Timeout, Goodbye\r\n");
                    LogLine("client " + client.peer + " dropped after " + std::to_string(kIdleTimeout.count())
                            + " s without a line");
                }
                // No wait for a client that reads nothing.
                client.closing = true;
                client.output.clear();
            }
            if (client.closing && client.output.empty())
                Drop(i);
        }
    }
}
