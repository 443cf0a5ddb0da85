/*
 * Reads a private file whole, after checking its type, owner, mode and size in that order, and
 * gives a reason for each refusal. The checks use fstat on the open descriptor, so they hold for
 * the very file that is read, even if the path is replaced meanwhile.
 */
#include "SecretFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string UserName(uid_t uid)
{
    // Copied into a string at once: getpwuid may reuse its storage, and WrongOwner asks for two
    // names.
    if (const struct passwd* pw = getpwuid(uid))
        return pw->pw_name;
    return "uid " + std::to_string(uid);
}

std::string WrongOwner(const std::string& path, uid_t found, uid_t owner)
{
    return path + ": refused, since it is owned by " + UserName(found) + ", and must be owned by " + UserName(owner)
         + ", the user that reads it";
}

} // namespace

bool ReadSecretFile(const std::string& path, std::string& bytes, std::string& error, uid_t owner,
                    std::size_t maxBytes)
{
    int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // Saved before lstat, which may overwrite errno.
        int err = errno;
        error = path + ": " + std::strerror(err);
        // A file that another user made (root, with --add-user but without
        // --owner) cannot even be opened: say whose it is.
        struct stat st {};
        if (err == EACCES && lstat(path.c_str(), &st) == 0 && st.st_uid != owner)
            error = WrongOwner(path, st.st_uid, owner) + " (" + std::strerror(err) + ")";
        return false;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        error = path + ": not a regular file";
        return false;
    }
    if (st.st_uid != owner) {
        close(fd);
        error = WrongOwner(path, st.st_uid, owner);
        return false;
    }
    // Tests the group's and the others' bits: 0640 & 077 leaves 040 and is refused, while 0600 and
    // 0400 leave 0 and pass.
    if ((st.st_mode & 077) != 0) {
        close(fd);
        error = path + ": refused, since others than its owner may read or change it (chmod 600)";
        return false;
    }
    if (static_cast<std::size_t>(st.st_size) > maxBytes) {
        close(fd);
        error = path + ": too large";
        return false;
    }
    bytes.assign(static_cast<std::size_t>(st.st_size), '\0');
    // A file that shrank after fstat gives fewer bytes and is refused below; an empty file
    // succeeds with empty bytes.
    ssize_t got = bytes.empty() ? 0 : read(fd, bytes.data(), bytes.size());
    close(fd);
    if (got != static_cast<ssize_t>(bytes.size())) {
        error = path + ": cannot be read";
        return false;
    }
    return true;
}

