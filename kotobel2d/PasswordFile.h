// The users who may LOGI: a file of "name:hash" lines, each hash made by
// libsodium's crypto_pwhash_str (Argon2id, salted). The file must belong to
// the daemon's user and be readable by no one else, as ssh demands of a
// private key; otherwise it is refused whole.
#pragma once

#include <map>
#include <string>
#include <sys/types.h>

// The user that a users file must belong to, when it is not the caller:
// root writes the system service's file for the service's user.
struct FileOwner {
    uid_t uid = 0;
    gid_t gid = 0;
};

class PasswordFile {
public:
    // Reads the file; false with the reason in error.
    bool Load(const std::string& path, std::string& error);
    bool Check(const std::string& user, const std::string& password) const;
    bool Empty() const { return m_hashes.empty(); }

    // Adds or replaces the user's hash in the file (made, with its folder,
    // for this user only when missing), written to a new file and renamed
    // over the old one. With owner (root only), the file belongs to that
    // user and is checked against it. False with the reason in error.
    static bool AddUser(const std::string& path, const std::string& user, const std::string& password,
                        std::string& error, const FileOwner* owner = nullptr);
    // A name fits the file: letters, digits and ._- only.
    static bool ValidUserName(const std::string& user);

    // The default file: $XDG_CONFIG_HOME/kotobel2/kotobel2d.users, else
    // ~/.config/kotobel2/kotobel2d.users.
    static std::string DefaultPath();

private:
    std::map<std::string, std::string> m_hashes;
};
