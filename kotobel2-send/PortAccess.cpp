/*
 * Tests the modem port's device with the effective user's rights and, when access is refused,
 * builds one line of advice. PortAccessProblem resolves the port name to a device and checks it;
 * AccessHint then reads the device's owner, group and mode to choose the advice. An empty result
 * is no promise that a later open succeeds.
 */
#include "PortAccess.h"

#include "PortMap.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string UserName()
{
    const passwd* pw = getpwuid(geteuid());
    return pw ? pw->pw_name : std::to_string(geteuid());
}

std::string GroupName(gid_t gid)
{
    const group* gr = getgrgid(gid);
    return gr ? gr->gr_name : std::to_string(gid);
}

// What the user can do about it, from the device's owner, group and mode.
std::string AccessHint(const std::string& device)
{
    struct stat st;
    if (stat(device.c_str(), &st) != 0)
        return "a modem port is usually open to the group dialout";
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    const std::string group = GroupName(st.st_gid);
    const std::string owner = (st.st_uid == 0 ? std::string("root") : std::to_string(st.st_uid)) + ":" + group;
    // Joining the group helps only if it may both read and write: root:dialout 0660 gives the
    // usermod advice, root:dialout 0600 the chgrp and chmod advice.
    if (st.st_gid != 0 && (st.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP)) {
        return "the device is " + owner + " " + mode + ": add the user " + UserName() + " to the group " + group
             + " (sudo usermod -aG " + group + " " + UserName() + ") and log in again";
    }
    return "the device is " + owner + " " + mode + ", which no group but root's may open; a modem port is "
           "usually open to the group dialout (sudo chgrp dialout " + device + "; sudo chmod 660 " + device
         + "), with the user " + UserName() + " in that group";
}

} // namespace

std::string PortAccessProblem(CSettings& settings)
{
    const MODEMINFO* info = settings.GetModemInfo();
    // The extra zeroed byte ends the name even when it fills szPort without a NUL.
    char szPort[sizeof(info->szPort) + 1] = {};
    std::memcpy(szPort, info->szPort, strnlen(info->szPort, sizeof(info->szPort)));
    char szDevice[PATH_MAX] = {};
    if (!ResolvePortDevice(szPort, settings.GetIniPath(), szDevice, sizeof szDevice))
        return {};
    // AT_EACCESS checks the effective ids, as an open does.
    if (faccessat(AT_FDCWD, szDevice, R_OK | W_OK, AT_EACCESS) == 0)
        return {};
    // Saved at once, since the calls that build the message may change errno.
    const int err = errno;
    if (err != EACCES && err != EPERM && err != EROFS)
        return {};
    return "cannot open the port " + std::string(szPort) + " (" + szDevice + "): " + std::strerror(err) + "; "
         + AccessHint(szDevice);
}
