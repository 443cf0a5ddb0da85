/*
 * Stands in front of the real serial calls and makes chosen ones fail. Each override asks Fails,
 * which counts the call and looks for a failure set for that number, and otherwise passes the call
 * on to CPosixSerialSystem. The object is the installed seam from construction to destruction, so
 * nested ones have to be destroyed in reverse order.
 */
#include "ScriptedSerialSystem.h"

#include <cerrno>
#include <sys/file.h>
#include <sys/ioctl.h>

ScriptedSerialSystem::ScriptedSerialSystem(SerialTime time)
    : m_previous(SetSerialSystem(this))
    , m_time(time)
{
}

ScriptedSerialSystem::~ScriptedSerialSystem()
{
    SetSerialSystem(m_previous);
}

// The numbers run from the object's construction, not from this call: after three writes, skip 0
// for Write no longer matches anything.
void ScriptedSerialSystem::Fail(SerialCall call, int err, int skip)
{
    m_failures.insert({call, {err, skip}});
}

int ScriptedSerialSystem::Count(SerialCall call) const
{
    auto found = m_counts.find(call);
    return found == m_counts.end() ? 0 : found->second;
}

// The count goes up whether or not the call fails. With skip 2, calls 0 and 1 pass, call 2 fails
// and call 3 passes again.
bool ScriptedSerialSystem::Fails(SerialCall call)
{
    int made = m_counts[call]++;
    auto [first, last] = m_failures.equal_range(call);
    for (auto it = first; it != last; ++it) {
        if (it->second.skip == made) {
            errno = it->second.err;
            return true;
        }
    }
    return false;
}

int ScriptedSerialSystem::Stat(const char* path, struct stat* st)
{
    return Fails(SerialCall::Stat) ? -1 : CPosixSerialSystem::Stat(path, st);
}

int ScriptedSerialSystem::Open(const char* path, int flags)
{
    return Fails(SerialCall::Open) ? -1 : CPosixSerialSystem::Open(path, flags);
}

int ScriptedSerialSystem::Close(int fd)
{
    if (Fails(SerialCall::Close)) {
        // The descriptor is gone all the same, as on Linux.
        int err = errno;
        CPosixSerialSystem::Close(fd);
        // The real close may change errno, so the scripted value is put back for the caller to
        // see.
        errno = err;
        return -1;
    }
    return CPosixSerialSystem::Close(fd);
}

int ScriptedSerialSystem::IsATty(int fd)
{
    return Fails(SerialCall::IsATty) ? 0 : CPosixSerialSystem::IsATty(fd);
}

int ScriptedSerialSystem::Fstat(int fd, struct stat* st)
{
    return Fails(SerialCall::Fstat) ? -1 : CPosixSerialSystem::Fstat(fd, st);
}

int ScriptedSerialSystem::Flock(int fd, int operation)
{
    // Only taking the exclusive lock is counted; an unlock goes straight through.
    if ((operation & LOCK_EX) && Fails(SerialCall::FlockLock))
        return -1;
    return CPosixSerialSystem::Flock(fd, operation);
}

int ScriptedSerialSystem::Ioctl(int fd, unsigned long request, int* arg)
{
    // The request is tested first, so that Fails counts only the calls of its own kind.
    if (request == TIOCGEXCL && Fails(SerialCall::IoctlQueryExclusive))
        return -1;
    if (request == TIOCEXCL && Fails(SerialCall::IoctlExclusive))
        return -1;
    if (request == TIOCNXCL && Fails(SerialCall::IoctlReleaseExclusive))
        return -1;
    // Held output is answered without the system and is not counted. With 0 held, the real queue
    // is asked.
    if (request == TIOCOUTQ && m_heldOutput > 0) {
        *arg = m_heldOutput;
        return 0;
    }
    if (request == TIOCMBIS && Fails(SerialCall::IoctlRaiseDtr))
        return -1;
    if (request == TIOCMBIC && Fails(SerialCall::IoctlLowerDtr))
        return -1;
    return CPosixSerialSystem::Ioctl(fd, request, arg);
}

int ScriptedSerialSystem::TcGetAttr(int fd, struct termios* tio)
{
    return Fails(SerialCall::TcGetAttr) ? -1 : CPosixSerialSystem::TcGetAttr(fd, tio);
}

int ScriptedSerialSystem::TcSetAttr(int fd, int actions, const struct termios* tio)
{
    return Fails(SerialCall::TcSetAttr) ? -1 : CPosixSerialSystem::TcSetAttr(fd, actions, tio);
}

int ScriptedSerialSystem::TcFlush(int fd, int queue)
{
    if (queue == TCOFLUSH && Fails(SerialCall::TcFlushOutput))
        return -1;
    return CPosixSerialSystem::TcFlush(fd, queue);
}

ssize_t ScriptedSerialSystem::Write(int fd, const void* data, std::size_t count)
{
    return Fails(SerialCall::Write) ? -1 : CPosixSerialSystem::Write(fd, data, count);
}

int ScriptedSerialSystem::Poll(struct pollfd* fds, nfds_t count, int timeoutMs)
{
    // The check is told from a wait by its empty event mask, zero timeout and single descriptor.
    // Its scripted failure is a successful poll with POLLHUP, so the caller sees the hang-up in
    // revents rather than in errno.
    bool isCheck = count == 1 && timeoutMs == 0 && fds && fds[0].events == 0;
    if (isCheck && Fails(SerialCall::PollCheck)) {
        fds[0].revents = POLLHUP;
        return 1;
    }
    if (m_time == SerialTime::Real)
        return CPosixSerialSystem::Poll(fds, count, timeoutMs);
    int ready = CPosixSerialSystem::Poll(fds, count, 0);
    // Ready descriptors and errors leave the clock alone. A negative timeout does not move it
    // either, and returns 0 at once when nothing is ready.
    if (ready == 0 && timeoutMs > 0)
        m_nowMs += timeoutMs;
    return ready;
}

std::int64_t ScriptedSerialSystem::NowMs()
{
    return m_time == SerialTime::Real ? CPosixSerialSystem::NowMs() : m_nowMs;
}
