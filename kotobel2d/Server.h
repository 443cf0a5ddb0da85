// The listener's event loop: one thread, poll() over the listening sockets
// and every client, all non-blocking, so a slow or silent client never
// holds up another. Each client has its own SNPP session, fed the lines
// that arrived one by one and answered in their order; the work that takes
// time runs on helper threads (the password checks on the verifier, the
// commits on the committer), and the client's session waits for it
// meanwhile while every other client is served.
//
// The bounds: a client's input held by the gateway is a few lines
// (LineReader); what it sends beyond waits in the kernel until its lines
// are handled. A client that sends no complete line for kIdleTimeout, or
// takes longer than kLineTimeout over one line, is answered 421 and
// dropped; clients beyond the limit are answered 421 at once.
//
// A client that closes its side after its last line (a half-close) still
// has every line handled and gets every answer before the server closes.
#pragma once

#include "Committer.h"
#include "LineReader.h"
#include "LogThrottle.h"
#include "LoginVerifier.h"
#include "SnppSession.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Server {
public:
    // maxClients is clamped to what the open-file limit allows.
    Server(std::vector<int> listenFds, PageIntake& intake, ISnppHost& host, int maxClients);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Runs until stopFd (a pipe's reading end) becomes readable.
    void Run(int stopFd);

    // The client bound in force.
    int MaxClients() const { return m_maxClients; }

private:
    using Clock = std::chrono::steady_clock;
    struct Client {
        std::uint64_t id = 0;
        int fd = -1;
        std::string peer;
        std::unique_ptr<SnppSession> session;
        LineReader reader;
        std::string output;
        // The client sent its end (a half-close): its lines are still
        // handled and answered.
        bool inputEnded = false;
        // The connection failed: nothing more can be sent to it.
        bool gone = false;
        // The session is over: its replies are sent, then the connection
        // is closed.
        bool closing = false;
        // The replies are sent and the server's side is shut: what the
        // client still sends is read and dropped until it closes, or
        // until lingerEnd.
        bool lingering = false;
        Clock::time_point lingerEnd{};
        bool loginChecking = false;  // its LOGI is with the verifier
        bool commitPending = false;  // its SEND is with the committer
        // A reply held back after a failed LOGI, and when it is due.
        std::optional<Clock::time_point> delayedUntil;
        std::string delayedReply;
        Clock::time_point lastLine{};
        Clock::time_point lineStarted{};
    };

    void Accept(int listenFd);
    void Refuse(int fd, const std::string& peer);
    void Read(Client& client);
    // Hands the lines that arrived to the session, one by one, until they
    // run out or the session waits (for the verifier, the committer or its
    // delay).
    void Feed(Client& client);
    bool Blocked(const Client& client) const;
    void FinishLogins();
    void FinishCommits();
    void FinishDelays(Clock::time_point now);
    void CheckTimers(Clock::time_point now);
    void Write(Client& client);
    void Queue(Client& client, const std::string& text);
    void AfterReply(Client& client);
    void Close(Client& client);
    Client* Find(std::uint64_t id);
    Clock::time_point NextDeadline(Clock::time_point now) const;
    short Events(const Client& client) const;

    std::vector<int> m_listenFds;
    PageIntake& m_intake;
    ISnppHost& m_host;
    int m_maxClients;
    std::vector<std::unique_ptr<Client>> m_clients;
    std::uint64_t m_nextId = 1;
    // accept() failed for lack of descriptors: the listeners rest until
    // then, and the failure was logged once.
    std::optional<Clock::time_point> m_acceptPausedUntil;
    bool m_acceptFailureLogged = false;
    LogThrottle m_refusalLog;
    LogThrottle m_loginLog;
    std::string m_line;
    // Declared last: their threads end before the clients go.
    LoginVerifier m_verifier;
    Committer m_committer;
};
