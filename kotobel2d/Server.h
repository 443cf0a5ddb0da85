// The listener's event loop: one thread, poll() over the listening sockets
// and every client, all non-blocking, so a slow or silent client never
// holds up another. Each client has its own SNPP session; lines are cut at
// kMaxLineBytes, an idle client is answered 421 after kIdleTimeout, and
// clients beyond the limit are answered 421 at once.
//
// The pages of the SENDs that arrive together share one commit of the
// queue (a group commit): each is on disk before its 250, and many clients
// at once cost one disk flush a round instead of one each.
#pragma once

#include "LoginVerifier.h"
#include "SnppSession.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

class Server {
public:
    Server(std::vector<int> listenFds, ISnppHost& host, int maxClients);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Runs until stopFd (a pipe's reading end) becomes readable.
    void Run(int stopFd);

private:
    using Clock = std::chrono::steady_clock;
    struct Client {
        std::uint64_t id = 0;
        int fd = -1;
        std::string peer;
        std::unique_ptr<SnppSession> session;
        std::string unread; // received, not yet fed to the session
        std::string input;  // the line being read
        std::string output;
        bool skippingLongLine = false;
        bool closing = false;
        bool loginChecking = false; // its LOGI is with the verifier
        Clock::time_point lastActivity;
    };

    void Accept(int listenFd);
    void Read(Client& client);
    // Feeds the unread bytes to the session, line by line, until they run
    // out or the session waits for a commit.
    void Feed(Client& client);
    // Commits the pages of every session that waits, in one transaction,
    // and answers each.
    void CommitWaiting();
    // Hands the LOGI of a session to the verifier, and its answers back.
    void StartLogin(Client& client);
    void FinishLogins();
    void Write(Client& client);
    void Queue(Client& client, const std::string& text);
    void Drop(std::size_t index);

    std::vector<int> m_listenFds;
    ISnppHost& m_host;
    int m_maxClients;
    std::vector<std::unique_ptr<Client>> m_clients;
    std::uint64_t m_nextId = 1;
    LoginVerifier m_verifier;
};
