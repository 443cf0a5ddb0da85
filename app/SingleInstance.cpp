#include "SingleInstance.h"

#include <cerrno>
#include <cstddef>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The abstract socket address of a channel name; its length in *size.
sockaddr_un ChannelAddress(const std::string& channel, socklen_t* size)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path[0] stays NUL: the name lies in the abstract namespace, so
    // nothing is created in the file system and it goes with the process.
    const std::size_t length = std::min(channel.size(), sizeof address.sun_path - 1);
    std::memcpy(address.sun_path + 1, channel.data(), length);
    *size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
    return address;
}

} // namespace

SingleInstance::SingleInstance(const std::string& iniPath)
{
    m_folder = open(FolderOf(iniPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0)
        return;
    struct stat info{};
    if (fstat(m_folder, &info) == 0)
        m_channel = "kotobel2-" + std::to_string(getuid()) + "-" + std::to_string(info.st_dev) + "-"
                    + std::to_string(info.st_ino);
    int locked;
    do
        locked = flock(m_folder, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        // EWOULDBLOCK: another copy holds the folder. Any other failure (a
        // file system without locks) lets the program run as before.
        m_first = errno != EWOULDBLOCK;
        if (!m_first)
            return;
    }
    if (m_channel.empty())
        return;
    m_requests = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    socklen_t size = 0;
    const sockaddr_un address = ChannelAddress(m_channel, &size);
    if (m_requests >= 0 && bind(m_requests, reinterpret_cast<const sockaddr*>(&address), size) != 0) {
        // The name is taken (by a program of someone else's making): the
        // window is then not raised, nothing more.
        close(m_requests);
        m_requests = -1;
    }
}

SingleInstance::~SingleInstance()
{
    if (m_requests >= 0)
        close(m_requests);
    if (m_folder >= 0)
        close(m_folder);
}

bool SingleInstance::TakeRaiseRequests()
{
    bool any = false;
    char byte;
    while (m_requests >= 0 && recv(m_requests, &byte, sizeof byte, 0) >= 0)
        any = true;
    return any;
}

void SingleInstance::AskRunningCopyToRaise() const
{
    if (m_channel.empty())
        return;
    const int sender = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (sender < 0)
        return;
    socklen_t size = 0;
    const sockaddr_un address = ChannelAddress(m_channel, &size);
    const char request = 'R';
    // Best effort: a running copy that cannot be reached keeps its place.
    (void)sendto(sender, &request, sizeof request, 0, reinterpret_cast<const sockaddr*>(&address), size);
    close(sender);
}
