// One client's SNPP dialogue (RFC 1861, level 1 and HOLD, LOGI and LEVE of
// level 2): lines in, replies out. It knows no sockets; the server feeds it lines
// and sends what it gives back.
#pragma once

#include "PageIntake.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// What a session needs from the gateway beyond the page intake: the
// logins, which are SNPP's own.
class ISnppHost {
public:
    virtual ~ISnppHost() = default;
    virtual bool LoginRequired() const = 0;
    virtual bool CheckLogin(const std::string& user, const std::string& password) = 0;
};

class SnppSession {
public:
    SnppSession(PageIntake& intake, ISnppHost& host);
    ~SnppSession();
    SnppSession(const SnppSession&) = delete;
    SnppSession& operator=(const SnppSession&) = delete;

    static std::string Greeting();
    // The replies to one line (its line end removed), each ended by CR LF.
    std::string OnLine(const std::string& line);
    // The reply to a line longer than kMaxLineBytes (with its line end),
    // whose rest is skipped.
    std::string OnLineTooLong();
    // True once the session must end when its replies are sent.
    bool Closing() const { return m_closing; }

    // After a SEND that passed its checks, the session waits for the
    // queue's commit: the server hands Pending() to its committer thread,
    // which commits the requests of every session that waits in one
    // transaction, then gives the session its result with OnCommitted; the
    // server feeds it no line meanwhile.
    bool AwaitingCommit() const { return m_awaitingCommit; }
    // After a LOGI the session waits for its password check likewise,
    // which the server runs away from the event loop.
    bool AwaitingLogin() const { return m_awaitingLogin; }
    bool Waiting() const { return m_awaitingCommit || m_awaitingLogin; }
    const std::string& LoginUser() const { return m_loginUser; }
    // The password to check, which the verifier takes over and clears.
    std::string& LoginPassword() { return m_loginPassword; }
    // Failed LOGI so far.
    int LoginFailures() const { return m_loginFailures; }
    std::string OnLoginChecked(bool ok);
    const PageRequest& Pending() const { return m_pending; }
    // The reply to the SEND once its commit is over.
    std::string OnCommitted(const IntakeResult& result);

    // Handlers, one for each command of the table in SnppSession.cpp.
    std::string Page(const std::string& arg);
    std::string Mess(const std::string& arg);
    std::string Data(const std::string& arg);
    std::string Send(const std::string& arg);
    std::string Rese(const std::string& arg);
    std::string Help(const std::string& arg);
    std::string Quit(const std::string& arg);
    std::string Logi(const std::string& arg);
    std::string Hold(const std::string& arg);
    std::string Leve(const std::string& arg);
    std::string NotImplemented(const std::string& arg);

private:
    std::string DataLine(const std::string& line);
    std::string SetMessage(const std::string& utf8);
    std::string Error(const std::string& reply);
    void Reset();

    PageIntake& m_intake;
    ISnppHost& m_host;
    std::vector<Recipient> m_recipients;
    std::string m_message; // Shift-JIS
    bool m_hasMessage = false;
    std::int64_t m_holdMs = 0;
    std::string m_user;
    bool m_loggedIn = false;
    bool m_inData = false;
    std::vector<std::string> m_dataLines;
    std::size_t m_dataBytes = 0;
    bool m_dataTooLong = false;
    int m_errors = 0;
    int m_loginFailures = 0;
    bool m_closing = false;
    bool m_awaitingCommit = false;
    bool m_awaitingLogin = false;
    std::string m_loginUser;
    std::string m_loginPassword;
    PageRequest m_pending;
};
