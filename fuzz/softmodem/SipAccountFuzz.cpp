// Any bytes as an account file (a private file in memory, mode 600): the
// reader either gives an account or a message, and never shows the
// password in the message.
#include "sip/SipAccount.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    int fd = memfd_create("account", MFD_CLOEXEC);
    if (fd < 0)
        return 0;
    if (fchmod(fd, 0600) != 0 || write(fd, data, size) != static_cast<ssize_t>(size)) {
        close(fd);
        return 0;
    }
    SipAccount account;
    std::string error;
    bool read = ReadSipAccount("/proc/self/fd/" + std::to_string(fd), account, error);
    close(fd);
    if (read) {
        std::string uri = account.UriOf("0312345678#");
        if (uri.rfind("sip", 0) != 0 || account.AddressOfRecord().empty())
            std::abort();
        (void)HostPortOf(uri);
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
