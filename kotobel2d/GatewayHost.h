// What the SNPP sessions of the daemon share beyond the page intake: the
// users who may log in, and whether they must.
#pragma once

#include "PasswordFile.h"
#include "SnppSession.h"

#include <string>

class GatewayHost final : public ISnppHost {
public:
    GatewayHost(const PasswordFile* users, bool loginRequired) : m_users(users), m_loginRequired(loginRequired) {}

    bool LoginRequired() const override { return m_loginRequired; }
    bool CheckLogin(const std::string& user, const std::string& password) override;

private:
    const PasswordFile* m_users;
    bool m_loginRequired;
};
