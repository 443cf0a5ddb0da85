// What the sessions of the daemon share: the settings, the message
// conversion, the encoder's check, the queue connection of the listener,
// the users, and the worker to wake.
#pragma once

#include "MessageConverter.h"
#include "PageQueue.h"
#include "PasswordFile.h"
#include "SnppSession.h"

#include <string>

class SettingsWatch;
class Worker;

class GatewayHost final : public ISnppHost {
public:
    GatewayHost(SettingsWatch& settings, PageQueue& queue, const PasswordFile* users, bool loginRequired,
                Worker* worker)
        : m_settings(settings), m_queue(queue), m_users(users),
          m_loginRequired(loginRequired), m_worker(worker)
    {
    }

    bool Resolve(const std::string& pagerId, std::vector<Recipient>& recipients, std::string& error) override;
    MessageConversion ConvertMessage(const std::string& utf8, std::string& sjis, std::string& error) override;
    bool CheckMessage(const std::string& sjis, const std::vector<Recipient>& recipients, std::string& error) override;
    std::vector<SubmitOutcome> SubmitAll(const std::vector<const PendingSubmit*>& submissions) override;
    bool LoginRequired() const override { return m_loginRequired; }
    bool CheckLogin(const std::string& user, const std::string& password) override;

private:
    SettingsWatch& m_settings;
    PageQueue& m_queue;
    const PasswordFile* m_users;
    bool m_loginRequired;
    Worker* m_worker;
};
