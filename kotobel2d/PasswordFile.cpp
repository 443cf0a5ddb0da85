/*
 * Checks passwords against salted hashes held in memory, and edits the text file they come from.
 * Load fills m_hashes from the file; Check looks only at that map, so a user added by AddUser is
 * seen only after the next Load. AddUser is static and works on the file alone: it reads the old
 * lines, leaves out the user's own, appends the new hash and swaps the result in by rename. Load
 * and AddUser share ValidUserName, so both hold names to one rule.
 */
#include "PasswordFile.h"

#include "QueuePath.h"
#include "SecretFile.h"
#include "UserFolders.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <pwd.h>
#include <sodium.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kMaxFileBytes = 1024 * 1024;

// A hash of no user's password, made once (at Load) with the parameters
// of AddUser.
const std::string& DummyHash()
{
    static const std::string dummy = [] {
        char hash[crypto_pwhash_STRBYTES] = {};
        static const char kNone[] = "no user has this password";
        if (sodium_init() < 0
            || crypto_pwhash_str(hash, kNone, sizeof kNone - 1, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                 crypto_pwhash_MEMLIMIT_INTERACTIVE)
                   != 0)
            return std::string();
        return std::string(hash);
    }();
    return dummy;
}

} // namespace

bool PasswordFile::ValidUserName(const std::string& user)
{
    if (user.empty() || user.size() > 64)
        return false;
    for (unsigned char c : user)
        if (!(std::isalnum(c) || c == '.' || c == '_' || c == '-'))
            return false;
    return true;
}

std::string PasswordFile::DefaultPath()
{
    const std::string config = XdgBaseFolder("XDG_CONFIG_HOME", ".config");
    return config.empty() ? std::string() : config + "/kotobel2/kotobel2d.users";
}

bool PasswordFile::Load(const std::string& path, std::string& error)
{
    // Cleared before anything can fail, so that a failed Load leaves no users, not those of the
    // file loaded before.
    m_hashes.clear();
    if (sodium_init() < 0) {
        error = "libsodium cannot start";
        return false;
    }
    std::string bytes;
    if (!ReadSecretFile(path, bytes, error, geteuid(), kMaxFileBytes))
        return false;
    std::istringstream lines(bytes);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (line.empty() || line[0] == '#')
            continue;
        std::size_t colon = line.find(':');
        std::string user = line.substr(0, colon);
        // Without a colon, substr has taken the whole line as the name; npos is tested first, so
        // no length is computed from it. crypto_pwhash_STRBYTES counts the closing NUL: at 128, a
        // hash of 127 characters passes and one of 128 is refused.
        if (colon == std::string::npos || !ValidUserName(user) || line.size() - colon - 1 >= crypto_pwhash_STRBYTES) {
            error = path + ":" + std::to_string(number) + ": not a line of name:hash";
            m_hashes.clear();
            return false;
        }
        // A name that stands twice keeps the hash of its later line.
        m_hashes[user] = line.substr(colon + 1);
    }
    // Pays for making the dummy hash now; otherwise the first unknown name in Check would wait for
    // a hash as well as a verify.
    DummyHash();
    return true;
}

bool PasswordFile::Check(const std::string& user, const std::string& password) const
{
    auto it = m_hashes.find(user);
    if (it == m_hashes.end()) {
        // An unknown user costs the same check as a known one, so that
        // the time of the answer does not tell which names exist.
        const std::string& dummy = DummyHash();
        if (!dummy.empty())
            (void)!crypto_pwhash_str_verify(dummy.c_str(), password.data(), password.size());
        return false;
    }
    return crypto_pwhash_str_verify(it->second.c_str(), password.data(), password.size()) == 0;
}

bool PasswordFile::AddUser(const std::string& path, const std::string& user, const std::string& password,
                           std::string& error, const FileOwner* owner)
{
    uid_t uid = owner ? owner->uid : geteuid();
    if (uid != geteuid() && geteuid() != 0) {
        error = "only root may write a users file for another user (--owner)";
        return false;
    }
    if (sodium_init() < 0) {
        error = "libsodium cannot start";
        return false;
    }
    if (!ValidUserName(user)) {
        error = "a user name is letters, digits and . _ - (at most 64)";
        return false;
    }
    // LOGI drops the blanks around a password, so one that has them could
    // never log in.
    if (!password.empty() && (std::strchr(" \t", password.front()) || std::strchr(" \t", password.back()))) {
        error = "a password cannot begin or end with a blank or a tab";
        return false;
    }
    std::string old;
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) {
        if (!ReadSecretFile(path, old, error, uid, kMaxFileBytes))
            return false;
    } else {
        std::string folder = path.substr(0, path.rfind('/') == std::string::npos ? 0 : path.rfind('/'));
        bool folderExisted = folder.empty() || stat(folder.c_str(), &st) == 0;
        if (!MakeParentFolders(path)) {
            error = path + ": cannot make its folder: " + std::strerror(errno);
            return false;
        }
        // A folder made for another user's file is that user's, so that it
        // can reach the file.
        if (owner && !folderExisted && chown(folder.c_str(), owner->uid, owner->gid) != 0) {
            error = folder + ": " + std::strerror(errno);
            return false;
        }
    }
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0) {
        error = "out of memory while hashing the password";
        return false;
    }
    std::string out;
    std::istringstream lines(old);
    std::string line;
    // Keeps the other lines, comments and blank ones included, and drops each line of this user,
    // so that the new hash is the only one. The name is compared up to the colon: for the user
    // "ann", a line "anna:..." stays.
    while (std::getline(lines, line))
        if (line.substr(0, line.find(':')) != user)
            out += line + "\n";
    out += user + ":" + hash + "\n";
    sodium_memzero(hash, sizeof hash);

    // Written beside the target, since rename replaces a file in one step only within one file
    // system; a reader finds either the old file or the new one, whole.
    std::string temp = path + ".new";
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = temp + ": " + std::strerror(errno);
        return false;
    }
    // fchmod is needed although open asks for 0600: that mode counts only when open creates the
    // file, and a leftover .new keeps its old one. fsync comes before the rename, so that a crash
    // cannot leave the name on data that never reached the disk.
    bool ok = (!owner || fchown(fd, owner->uid, owner->gid) == 0) && fchmod(fd, 0600) == 0 && write(fd, out.data(), out.size()) == static_cast<ssize_t>(out.size())
           && fsync(fd) == 0;
    // close stands first, so that it runs even when a step before it failed.
    ok = close(fd) == 0 && ok;
    if (!ok || rename(temp.c_str(), path.c_str()) != 0) {
        error = path + ": cannot be written: " + std::strerror(errno);
        unlink(temp.c_str());
        return false;
    }
    return true;
}
