#include "Server.h"

#include "Log.h"
#include "PasswordFile.h"
#include "SecretWipe.h"
#include "SnppLimits.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// "192.0.2.1:5555" or "[2001:db8::1]:5555", from the address accept()
// gave (the client may be gone by the time its name is wanted).
std::string PeerName(const struct sockaddr_storage& ss, socklen_t length)
{
    char host[NI_MAXHOST] = {};
    char port[NI_MAXSERV] = {};
    if (getnameinfo(reinterpret_cast<const struct sockaddr*>(&ss), length, host, sizeof host, port, sizeof port,
                    NI_NUMERICHOST | NI_NUMERICSERV)
        != 0)
        return "?";
    return ss.ss_family == AF_INET6 ? "[" + std::string(host) + "]:" + port : std::string(host) + ":" + port;
}

// The descriptors this process has open now.
int OpenDescriptors()
{
    DIR* dir = opendir("/proc/self/fd");
    if (!dir)
        return 0;
    int count = -1; // the folder's own
    while (struct dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.')
            ++count;
    closedir(dir);
    return std::max(count, 0);
}

// The client bound that the open-file limit allows: the soft limit is
// raised as far as the hard one where the bound needs it; what is left
// after the descriptors open now and a reserve for a send is for clients.
int ClampClients(int wanted)
{
    struct rlimit limit {};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return wanted;
    int open = OpenDescriptors();
    rlim_t needed = static_cast<rlim_t>(open) + kReservedDescriptors + static_cast<rlim_t>(wanted);
    if (limit.rlim_cur < needed && limit.rlim_cur < limit.rlim_max) {
        struct rlimit raised = limit;
        raised.rlim_cur = std::min(needed, limit.rlim_max);
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    if (limit.rlim_cur >= needed)
        return wanted;
    long allowed = static_cast<long>(limit.rlim_cur) - open - kReservedDescriptors;
    int clamped = static_cast<int>(std::max(allowed, 1L));
    LogLine("at most " + std::to_string(clamped) + " clients at once, not " + std::to_string(wanted)
            + ": the open-file limit is " + std::to_string(limit.rlim_cur) + " (ulimit -n)");
    return clamped;
}

bool WouldBlock()
{
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
}

} // namespace

Server::Server(std::vector<int> listenFds, PageIntake& intake, ISnppHost& host, int maxClients)
    : m_listenFds(std::move(listenFds)), m_intake(intake), m_host(host), m_maxClients(ClampClients(maxClients)),
      m_refusalLog(1, "clients refused"), m_loginLog(kFailedLoginLogLines, "failed logins"),
      m_verifier([&host](const std::string& user, const std::string& password) {
          return host.CheckLogin(user, password);
      }),
      m_committer([&intake](const std::vector<const PageRequest*>& requests) { return intake.SubmitAll(requests); })
{
    m_line.reserve(kMaxLineBytes);
}

Server::~Server()
{
    WipeString(m_line);
    for (auto& client : m_clients)
        close(client->fd);
}

void Server::Queue(Client& client, const std::string& text)
{
    if (client.gone)
        return;
    client.output += text;
    Write(client);
}

void Server::Write(Client& client)
{
    while (!client.output.empty() && !client.gone) {
        ssize_t sent = send(client.fd, client.output.data(), client.output.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            client.output.erase(0, static_cast<std::size_t>(sent));
            continue;
        }
        if (sent < 0 && WouldBlock())
            break;
        // The client went away: nothing more is sent to it or read from
        // it, but the lines it sent before are still handled (their pages
        // queued).
        client.output.clear();
        client.gone = true;
        client.inputEnded = true;
    }
    if (client.output.size() > kMaxPendingOutput) {
        // A reply that grew past the bound: the client reads nothing.
        client.output.clear();
        client.gone = true;
        client.closing = true;
    }
}

void Server::Refuse(int fd, const std::string& peer)
{
    static const char kFull[] = "421 Too Many Clients, Goodbye\r\n";
    // One try: a client that cannot take even this is dropped all the
    // same.
    ssize_t ignored = send(fd, kFull, sizeof kFull - 1, MSG_NOSIGNAL);
    (void)ignored;
    m_refusalLog.Line("client " + peer + " refused: already " + std::to_string(m_maxClients) + " clients",
                      Clock::now());
    close(fd);
}

void Server::Accept(int listenFd)
{
    for (;;) {
        struct sockaddr_storage address {};
        socklen_t length = sizeof address;
        int fd = accept4(listenFd, reinterpret_cast<struct sockaddr*>(&address), &length,
                         SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // The connection stays in the backlog; the listeners rest
                // instead of being polled at once again.
                if (!m_acceptFailureLogged)
                    LogLine(std::string("cannot accept a client: ") + std::strerror(errno)
                            + "; new clients wait until descriptors are free");
                m_acceptFailureLogged = true;
                m_acceptPausedUntil = Clock::now() + kAcceptPause;
            }
            return;
        }
        m_acceptFailureLogged = false;
        // Replies are whole lines, written as they are ready: without
        // TCP_NODELAY the second of two replies to pipelined lines waits
        // behind the client's delayed ACK of the first, 40 ms a page.
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        if (static_cast<int>(m_clients.size()) >= m_maxClients) {
            Refuse(fd, PeerName(address, length));
            continue;
        }
        auto client = std::make_unique<Client>();
        client->id = m_nextId++;
        client->fd = fd;
        client->peer = PeerName(address, length);
        client->session = std::make_unique<SnppSession>(m_intake, m_host);
        client->lastLine = Clock::now();
        Queue(*client, SnppSession::Greeting());
        m_clients.push_back(std::move(client));
    }
}

void Server::Read(Client& client)
{
    char buffer[kMaxBufferedInput];
    std::size_t room = client.lingering ? sizeof buffer : std::min(sizeof buffer, client.reader.Room());
    if (room == 0)
        return;
    ssize_t got = recv(client.fd, buffer, room, 0);
    if (got < 0 && WouldBlock())
        return;
    if (got <= 0) {
        client.inputEnded = true;
        if (got < 0) {
            client.gone = true;
            client.output.clear();
        }
        return;
    }
    if (!client.lingering) {
        Clock::time_point now = Clock::now();
        bool wasInside = client.reader.InsideLine();
        bool newLine = std::memchr(buffer, '\n', static_cast<std::size_t>(got)) != nullptr;
        client.reader.Append(buffer, static_cast<std::size_t>(got));
        if (newLine)
            client.lastLine = now;
        // A line begun in these bytes: its own time starts now.
        if (client.reader.InsideLine() && (newLine || !wasInside))
            client.lineStarted = now;
    }
    // The bytes may hold a password.
    sodium_memzero(buffer, static_cast<std::size_t>(got));
}

bool Server::Blocked(const Client& client) const
{
    return client.closing || client.loginChecking || client.commitPending || client.delayedUntil
           || client.session->Waiting();
}

void Server::Feed(Client& client)
{
    while (!Blocked(client) && client.output.size() <= kMaxPendingOutput / 2) {
        LineReader::Next next = client.reader.Take(m_line);
        if (next == LineReader::Next::None)
            break;
        client.lastLine = Clock::now();
        if (next == LineReader::Next::Line)
            Queue(client, client.session->OnLine(m_line));
        else
            Queue(client, client.session->OnLineTooLong());
        WipeString(m_line);
        AfterReply(client);
    }
    if (client.session->AwaitingLogin() && !client.loginChecking) {
        client.loginChecking = true;
        m_verifier.Submit(client.id, client.session->LoginUser(), client.session->LoginPassword());
    }
    if (client.session->AwaitingCommit() && !client.commitPending) {
        client.commitPending = true;
        m_committer.Submit(client.id, client.session->Pending());
    }
    // A client that sent its end and whose every line is handled is done;
    // an unfinished last line is no command.
    if (client.inputEnded && !Blocked(client) && !client.reader.HasNext())
        client.closing = true;
}

void Server::AfterReply(Client& client)
{
    if (client.session->Closing())
        client.closing = true;
}

Server::Client* Server::Find(std::uint64_t id)
{
    auto it = std::find_if(m_clients.begin(), m_clients.end(), [id](const auto& c) { return c->id == id; });
    return it == m_clients.end() ? nullptr : it->get();
}

void Server::FinishLogins()
{
    Clock::time_point now = Clock::now();
    for (auto [id, ok] : m_verifier.TakeResults()) {
        Client* client = Find(id);
        // A client that went away meanwhile is not answered.
        if (!client || !client->session->AwaitingLogin())
            continue;
        client->loginChecking = false;
        std::string user = client->session->LoginUser();
        // The user's name is logged (when it is one), never the password.
        std::string who = (PasswordFile::ValidUserName(user) ? user : std::string("a name that is no user name"))
                          + " from " + client->peer;
        std::string reply = client->session->OnLoginChecked(ok);
        client->lastLine = now;
        if (ok) {
            LogLine("LOGI accepted for " + who);
            Queue(*client, reply);
            AfterReply(*client);
            Feed(*client);
            continue;
        }
        m_loginLog.Line("LOGI refused for " + who, now);
        // The reply waits, longer at each failure, so that guessing is
        // slow; the session reads nothing meanwhile, other clients are
        // served.
        int failures = std::max(client->session->LoginFailures(), 1);
        client->delayedReply = reply;
        client->delayedUntil = now + kLoginFailureDelay * (1 << std::min(failures - 1, 4));
    }
}

void Server::FinishDelays(Clock::time_point now)
{
    for (auto& client : m_clients) {
        if (!client->delayedUntil || *client->delayedUntil > now)
            continue;
        client->delayedUntil.reset();
        client->lastLine = now;
        Queue(*client, std::exchange(client->delayedReply, {}));
        AfterReply(*client);
        Feed(*client);
    }
}

void Server::FinishCommits()
{
    Clock::time_point now = Clock::now();
    for (auto& [id, result] : m_committer.TakeResults()) {
        Client* client = Find(id);
        if (!client || !client->session->AwaitingCommit())
            continue;
        client->commitPending = false;
        client->lastLine = now;
        Queue(*client, client->session->OnCommitted(result));
        AfterReply(*client);
        // The lines that came after the SEND.
        Feed(*client);
    }
}

void Server::Close(Client& client)
{
    // The replies are out: the server's side is shut, and what the client
    // still sends is read and dropped for a while, since closing with
    // unread bytes would reset the connection and could lose the replies.
    if (!client.lingering && !client.gone && !client.inputEnded) {
        client.lingering = true;
        client.lingerEnd = Clock::now() + kLingerTimeout;
        shutdown(client.fd, SHUT_WR);
        return;
    }
    client.lingering = true;
    client.lingerEnd = Clock::now();
}

void Server::CheckTimers(Clock::time_point now)
{
    for (auto& c : m_clients) {
        Client& client = *c;
        if (client.closing) {
            // Last replies that the client does not read are given up.
            if (!client.output.empty() && now - client.lastLine >= kIdleTimeout) {
                client.output.clear();
                client.gone = true;
            }
            continue;
        }
        if (Blocked(client) || client.gone || client.inputEnded)
            continue;
        std::string why;
        if (client.reader.InsideLine() && now - client.lineStarted >= kLineTimeout)
            why = "a line unfinished after " + std::to_string(kLineTimeout.count()) + " s";
        else if (now - client.lastLine >= kIdleTimeout)
            why = std::to_string(kIdleTimeout.count()) + " s without a line";
        if (why.empty())
            continue;
        Queue(client, "421 Timeout, Goodbye\r\n");
        LogLine("client " + client.peer + " dropped after " + why);
        client.closing = true;
        // No wait for a client that reads nothing.
        client.output.clear();
    }
}

short Server::Events(const Client& client) const
{
    if (client.lingering)
        return POLLIN;
    short events = 0;
    if (!client.closing && !client.inputEnded && !client.gone && client.reader.Room() > 0)
        events |= POLLIN;
    if (!client.output.empty())
        events |= POLLOUT;
    return events;
}

Server::Clock::time_point Server::NextDeadline(Clock::time_point now) const
{
    Clock::time_point next = now + kIdleTimeout;
    auto consider = [&next](Clock::time_point t) { next = std::min(next, t); };
    if (m_acceptPausedUntil)
        consider(*m_acceptPausedUntil);
    if (auto flush = m_refusalLog.NextFlush())
        consider(*flush);
    if (auto flush = m_loginLog.NextFlush())
        consider(*flush);
    for (const auto& client : m_clients) {
        if (client->lingering)
            consider(client->lingerEnd);
        else if (client->closing)
            consider(client->lastLine + kIdleTimeout);
        else if (client->delayedUntil)
            consider(*client->delayedUntil);
        else if (!Blocked(*client)) {
            consider(client->lastLine + kIdleTimeout);
            if (client->reader.InsideLine())
                consider(client->lineStarted + kLineTimeout);
        }
    }
    return next;
}

void Server::Run(int stopFd)
{
    std::vector<struct pollfd> fds;
    for (;;) {
        Clock::time_point now = Clock::now();
        if (m_acceptPausedUntil && *m_acceptPausedUntil <= now)
            m_acceptPausedUntil.reset();
        bool acceptPaused = m_acceptPausedUntil.has_value();
        fds.clear();
        fds.push_back({stopFd, POLLIN, 0});
        fds.push_back({m_verifier.Fd(), POLLIN, 0});
        fds.push_back({m_committer.Fd(), POLLIN, 0});
        for (int fd : m_listenFds)
            fds.push_back({fd, static_cast<short>(acceptPaused ? 0 : POLLIN), 0});
        // A connection that failed is no longer polled: its error would
        // wake the loop at once, again and again, while its session still
        // waits for a commit.
        for (auto& client : m_clients)
            fds.push_back({client->gone ? -1 : client->fd, Events(*client), 0});
        auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(NextDeadline(now) - now).count() + 1;
        int ready = poll(fds.data(), fds.size(), static_cast<int>(std::max<long long>(wait, 0)));
        if (ready < 0 && errno != EINTR) {
            LogLine(std::string("poll: ") + std::strerror(errno));
            return;
        }
        if (fds[0].revents)
            return;
        if (fds[1].revents & POLLIN)
            FinishLogins();
        if (fds[2].revents & POLLIN)
            FinishCommits();
        constexpr std::size_t kFirstListener = 3;
        // The clients polled are the first ones of the list; those accepted
        // below come after them.
        std::size_t firstClient = kFirstListener + m_listenFds.size();
        std::size_t polled = fds.size() - firstClient;
        for (std::size_t i = 0; i < polled; ++i) {
            Client& client = *m_clients[i];
            short revents = fds[firstClient + i].revents;
            if (revents & POLLOUT)
                Write(client);
            if (revents & POLLIN)
                Read(client);
            else if (revents & (POLLHUP | POLLERR)) {
                client.inputEnded = true;
                client.gone = true;
                client.output.clear();
            }
            if (!client.lingering)
                Feed(client);
        }
        // What the clients sent may have held a password.
        if (ready > 0)
            WipeStackBelow();
        for (std::size_t i = 0; i < m_listenFds.size(); ++i)
            if (fds[kFirstListener + i].revents & POLLIN)
                Accept(m_listenFds[i]);
        now = Clock::now();
        FinishDelays(now);
        m_refusalLog.Flush(now);
        m_loginLog.Flush(now);
        CheckTimers(now);
        for (std::size_t i = m_clients.size(); i-- > 0;) {
            Client& client = *m_clients[i];
            if (client.closing && client.output.empty() && !client.loginChecking && !client.commitPending)
                Close(client);
            if (client.lingering && (client.inputEnded || client.gone || now >= client.lingerEnd)) {
                close(client.fd);
                m_clients.erase(m_clients.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
}
