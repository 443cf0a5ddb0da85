#include "Comm.h"

#include "ControllingTerminal.h"
#include "PortMap.h"
#include "SerialSystem.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <linux/serial.h>
#include <mutex>
#include <sys/file.h>
#include <sys/ioctl.h>

namespace {

// A write, and the wait for the output to drain before DTR is lowered or
// the port closed, give up after this long, so that a device that stops
// taking bytes never freezes the window. Once one of them has given up, the
// port counts as stalled and no later wait on it takes any time, so that a
// whole hang-up of a stalled port waits the limit at most once.
constexpr std::int64_t kWriteLimitMs = 2000;
constexpr std::int64_t kDrainLimitMs = 2000;
constexpr std::int64_t kDrainPollMs = 10;

// The longest device path that a port name can map to, with its terminator.
constexpr std::size_t kDevicePathSize = 256;

// The ports that can be open at once; the device id is the index.
constexpr int kMaxPorts = 16;

struct CommPort {
    bool bOpen = false;
    int fd = -1;
    bool bExclusive = false;
    struct termios savedTermios {};
    int nPendingErrors = 0;
    // Set when a write or a drain gave up because the output did not leave
    // the port, cleared when a write goes through whole: waiting for the
    // same stuck output again would only add the same delay.
    bool bStalled = false;
    UINT fuEventMask = 0;
    WORD wEvents = 0;
};

CommPort g_ports[kMaxPorts];
// Several threads (the gateway's lines) open and close ports at once: the
// choice of a free entry and the freeing of one are made under this lock,
// so that two opens never take the same entry. Each open port is used by
// one thread only.
std::mutex g_portsMutex;

CommPort* FindPort(std::int16_t idComDev)
{
    if (idComDev < 0 || idComDev >= kMaxPorts || !g_ports[idComDev].bOpen)
        return nullptr;
    return &g_ports[idComDev];
}

// How the failures of opening a device become the open's error codes, so
// that the message names a reason the user can act on:
//
//   errno or condition                         code         the user should
//   -----------------------------------------  -----------  -------------------------------
//   ENOENT, ENODEV, ENXIO, EIO, ENOTDIR,       IE_BADID     check the port name or [Ports]
//   EISDIR, ELOOP, ENAMETOOLONG; no mapping;
//   not a character device; not a terminal
//   EBUSY, EWOULDBLOCK (flock), ETXTBSY;       IE_OPEN      close the other program
//   the controlling terminal of a process
//   EACCES, EPERM, EROFS                       IE_HARDWARE  get access (the dialout group)
//   ENOMEM, EMFILE, ENFILE, ENOLCK; no free    IE_MEMORY    close other programs
//   device id
//   tcgetattr or tcsetattr fails               IE_DEFAULT   check the device
//   any other errno                            IE_BADID     check the port name or [Ports]
std::int16_t OpenErrorFromErrno(int err)
{
    switch (err) {
    case EBUSY:
    case EWOULDBLOCK:
    case ETXTBSY:
        return IE_OPEN;
    case EACCES:
    case EPERM:
    case EROFS:
        return IE_HARDWARE;
    case ENOMEM:
    case EMFILE:
    case ENFILE:
    case ENOLCK:
        return IE_MEMORY;
    default:
        return IE_BADID;
    }
}

int FreePortIndex()
{
    for (int i = 0; i < kMaxPorts; ++i) {
        if (!g_ports[i].bOpen)
            return i;
    }
    return -1;
}

// The time left until deadline on the seam's clock, 0 once it has passed.
int RemainingMs(std::int64_t deadline)
{
    std::int64_t left = deadline - SerialSystem().NowMs();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Raw mode: the bytes reach the line exactly as written and nothing that
// the modem answers is echoed back to it or turned into a signal. Speed,
// character size, parity, stop bits and flow control stay as they are.
// HUPCL makes the system lower DTR when the port is closed, also by the
// death of the program, and a Hayes modem hangs up when DTR drops: however
// the program ends, it never leaves the line off-hook.
struct termios RawTermios(const struct termios& original)
{
    struct termios raw = original;
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IUCLC);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOE | ECHOK | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag |= CLOCAL | CREAD | HUPCL;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return raw;
}

// Undoes what a successful lock and exclusive mode did, and closes fd;
// the result of the close.
int ReleaseAndClose(int fd, bool bExclusive)
{
    ISerialSystem& sys = SerialSystem();
    if (bExclusive)
        sys.Ioctl(fd, TIOCNXCL, nullptr);
    sys.Flock(fd, LOCK_UN);
    return sys.Close(fd);
}

// Opens the device and checks that it is a terminal; the descriptor, or a
// negative error code.
int OpenTerminal(const char* szDevice)
{
    ISerialSystem& sys = SerialSystem();
    // The path is looked at before it is opened, since opening some devices
    // (a tape, a FIFO) already does something.
    struct stat st {};
    if (sys.Stat(szDevice, &st) != 0)
        return OpenErrorFromErrno(errno);
    if (!S_ISCHR(st.st_mode))
        return IE_BADID;
    // A modem port is nobody's controlling terminal; a device that is one
    // belongs to a person's session, and not a byte may reach it.
    if (IsControllingTerminal(st.st_rdev))
        return IE_OPEN;

    int fd = sys.Open(szDevice, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return OpenErrorFromErrno(errno);
    const dev_t looked = st.st_rdev;
    if (sys.Fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode) || sys.IsATty(fd) != 1) {
        sys.Close(fd);
        return IE_BADID;
    }
    // The path may have been pointed elsewhere since it was looked at.
    if (st.st_rdev != looked && IsControllingTerminal(st.st_rdev)) {
        sys.Close(fd);
        return IE_OPEN;
    }
    return fd;
}

// Whether bytes written have not yet left the port: some are still in the
// driver's queue, or the transmitter itself is busy where the driver can
// tell. A device that cannot tell counts as empty.
bool OutputLeft(int fd)
{
    ISerialSystem& sys = SerialSystem();
    int queued = 0;
    if (sys.Ioctl(fd, TIOCOUTQ, &queued) == 0 && queued > 0)
        return true;
    int lsr = 0;
    return sys.Ioctl(fd, TIOCSERGETLSR, &lsr) == 0 && !(lsr & TIOCSER_TEMT);
}

// Waits, at most kDrainLimitMs, until the bytes written have left the
// port; output that does not leave in time marks the port as stalled. A
// port that has already stalled is not waited for.
bool DrainOutput(CommPort& port)
{
    if (port.bStalled)
        return false;
    ISerialSystem& sys = SerialSystem();
    const std::int64_t deadline = sys.NowMs() + kDrainLimitMs;
    while (OutputLeft(port.fd)) {
        int left = RemainingMs(deadline);
        if (left == 0) {
            port.bStalled = true;
            return false;
        }
        sys.Poll(nullptr, 0, static_cast<int>(std::min<std::int64_t>(left, kDrainPollMs)));
    }
    return true;
}

// Root may open a terminal that another program holds in exclusive mode.
// Such a port belongs to that program. A kernel that cannot tell gives no
// answer, and the lock alone decides.
bool HeldExclusively(int fd)
{
    int exclusive = 0;
    return SerialSystem().Ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive != 0;
}

// A terminal without modem-control lines refuses the request with ENOTTY
// (EINVAL on older kernels); there is no line to change, so that is
// success.
int ChangeModemLines(CommPort& port, unsigned long request, int bits)
{
    if (SerialSystem().Ioctl(port.fd, request, &bits) == 0)
        return 0;
    if (errno == ENOTTY || errno == EINVAL)
        return 0;
    port.nPendingErrors |= CE_IOE;
    return -1;
}

} // namespace

std::int16_t OpenComm(LPCSTR lpszName, UINT, UINT, LPCSTR lpszIniPath)
{
    char szDevice[kDevicePathSize];
    if (!ResolvePortDevice(lpszName, lpszIniPath, szDevice, sizeof(szDevice)))
        return IE_BADID;
    std::lock_guard<std::mutex> lock(g_portsMutex);
    int index = FreePortIndex();
    if (index < 0)
        return IE_MEMORY;

    int fd = OpenTerminal(szDevice);
    if (fd < 0)
        return static_cast<std::int16_t>(fd);

    ISerialSystem& sys = SerialSystem();
    if (HeldExclusively(fd)) {
        sys.Close(fd);
        return IE_OPEN;
    }
    // The lock is what current serial programs honour; a port that another
    // program (or this one) holds is refused, not shared.
    if (sys.Flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        sys.Close(fd);
        return OpenErrorFromErrno(err);
    }
    // Exclusive mode keeps later opens of the device away; a kernel without
    // it still has the lock. The mode was checked to be off, so when it is
    // set now it is this program's to clear at the close.
    bool bExclusive = sys.Ioctl(fd, TIOCEXCL, nullptr) == 0;

    CommPort& port = g_ports[index];
    port = CommPort{};
    if (sys.TcGetAttr(fd, &port.savedTermios) != 0) {
        ReleaseAndClose(fd, bExclusive);
        return IE_DEFAULT;
    }
    struct termios raw = RawTermios(port.savedTermios);
    if (sys.TcSetAttr(fd, TCSANOW, &raw) != 0) {
        ReleaseAndClose(fd, bExclusive);
        return IE_DEFAULT;
    }
    port.bOpen = true;
    port.fd = fd;
    port.bExclusive = bExclusive;
    return static_cast<std::int16_t>(index);
}

int GetCommError(std::int16_t idComDev, void*)
{
    CommPort* port = FindPort(idComDev);
    if (!port)
        return CE_MODE;
    int errors = port->nPendingErrors;
    port->nPendingErrors = 0;
    struct pollfd pfd {port->fd, 0, 0};
    if (SerialSystem().Poll(&pfd, 1, 0) > 0 && (pfd.revents & (POLLHUP | POLLERR | POLLNVAL)))
        errors |= CE_IOE;
    return errors;
}

WORD* SetCommEventMask(std::int16_t idComDev, UINT fuEvtMask)
{
    CommPort* port = FindPort(idComDev);
    if (!port)
        return nullptr;
    port->fuEventMask = fuEvtMask;
    return &port->wEvents;
}

int EscapeCommFunction(std::int16_t idComDev, int nFunction)
{
    CommPort* port = FindPort(idComDev);
    if (!port)
        return -1;
    switch (nFunction) {
    case SETDTR:
        return ChangeModemLines(*port, TIOCMBIS, TIOCM_DTR);
    case CLRDTR:
        // A write returns before its bytes are on the line; lowering DTR at
        // once would cut the last command off.
        DrainOutput(*port);
        return ChangeModemLines(*port, TIOCMBIC, TIOCM_DTR);
    default:
        return -1;
    }
}

int WriteComm(std::int16_t idComDev, const void* lpBuf, int cbWrite)
{
    CommPort* port = FindPort(idComDev);
    if (!port || cbWrite < 0 || (cbWrite > 0 && !lpBuf))
        return -1;

    ISerialSystem& sys = SerialSystem();
    const auto* bytes = static_cast<const unsigned char*>(lpBuf);
    // A port whose output has stalled gets no time: its writes take what
    // the device accepts at once.
    const std::int64_t deadline = sys.NowMs() + (port->bStalled ? 0 : kWriteLimitMs);
    int written = 0;
    while (written < cbWrite) {
        ssize_t result = sys.Write(port->fd, bytes + written, static_cast<std::size_t>(cbWrite - written));
        if (result > 0) {
            written += static_cast<int>(result);
            continue;
        }
        if (result < 0 && errno == EINTR)
            continue;
        if (result < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            port->nPendingErrors |= CE_IOE;
            break;
        }
        // The device's buffer is full: wait for room, but not for ever.
        struct pollfd pfd {port->fd, POLLOUT, 0};
        int ready = sys.Poll(&pfd, 1, RemainingMs(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0 || RemainingMs(deadline) == 0) {
            port->nPendingErrors |= CE_TXFULL;
            port->bStalled = true;
            break;
        }
        if (ready < 0 || (pfd.revents & (POLLHUP | POLLERR | POLLNVAL))) {
            port->nPendingErrors |= CE_IOE;
            break;
        }
    }
    if (written == cbWrite) {
        port->bStalled = false;
        return written;
    }
    return written > 0 ? -written : -1;
}

int CloseComm(std::int16_t idComDev)
{
    CommPort* port = FindPort(idComDev);
    if (!port)
        return -1;
    ISerialSystem& sys = SerialSystem();
    // Output that never left would hold up the close itself: the kernel
    // waits for it, on a serial port up to 30 seconds.
    DrainOutput(*port);
    if (port->bStalled)
        sys.TcFlush(port->fd, TCOFLUSH);
    // The terminal goes back to the settings it had; a device that has
    // vanished cannot take them, and is closed all the same.
    sys.TcSetAttr(port->fd, TCSANOW, &port->savedTermios);
    int fd = port->fd;
    bool bExclusive = port->bExclusive;
    {
        std::lock_guard<std::mutex> lock(g_portsMutex);
        *port = CommPort{};
    }
    // Linux releases the descriptor even when close reports an error, so
    // the port is free again either way.
    return ReleaseAndClose(fd, bExclusive) == 0 ? 0 : -1;
}
