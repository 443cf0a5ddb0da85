// The gateway's HTTP API as the daemon runs it: a listener on its own
// address, a queue connection and group commits of its own, the intake
// rules that SNPP follows, and the logins of the same users file.
#pragma once

#include "Committer.h"
#include "DaemonOptions.h"
#include "GatewayDesk.h"
#include "HttpListener.h"
#include "OpenPageQueue.h"
#include "QueueIntake.h"

#include <memory>
#include <mutex>
#include <string>

class PasswordFile;
class SettingsWatch;
class Worker;

// The pager texts of alerts as the settings file's [Alertmanager] section
// gives them (Firing=, Resolved=, Recovery=0 to page no recoveries), else
// the defaults.
AlertTemplates LoadAlertTemplates(const std::string& settingsPath);

class HttpFrontEnd {
public:
    HttpFrontEnd();
    ~HttpFrontEnd();
    HttpFrontEnd(const HttpFrontEnd&) = delete;
    HttpFrontEnd& operator=(const HttpFrontEnd&) = delete;

    // Starts serving options.http, with the gateway's settings as SNPP
    // reads them, adding pages through a connection of its own opened with
    // setup (the lock and the reserve of the queue that intake uses); false
    // with the reason in error.
    bool Start(const DaemonOptions& options, SettingsWatch& settings, const QueueSetup& setup, Worker& worker,
               const PasswordFile* users, std::string& error);
    // Ends every connection; requests under way are answered first.
    void Stop() { m_listener.reset(); }

private:
    std::unique_ptr<PageQueue> m_queue;
    std::unique_ptr<QueueIntake> m_intake;
    std::unique_ptr<Committer> m_committer;
    std::unique_ptr<GatewayDesk> m_desk;
    std::unique_ptr<HttpListener> m_listener;
    // A password check takes tens of megabytes on purpose: one at a time.
    std::mutex m_loginMutex;
};
