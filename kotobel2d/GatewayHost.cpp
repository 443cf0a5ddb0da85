#include "GatewayHost.h"

bool GatewayHost::CheckLogin(const std::string& user, const std::string& password)
{
    // Without a users file on a loopback-only gateway, no login is needed:
    // a client that gives a user and no password (as HylaFAX's sendpage
    // does) is taken as that user.
    if (!m_users)
        return !m_loginRequired && password.empty() && PasswordFile::ValidUserName(user);
    return m_users->Check(user, password);
}
