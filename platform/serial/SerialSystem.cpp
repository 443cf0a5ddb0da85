/*
 * Forwards the serial layer's system calls to the operating system through one replaceable object.
 * Callers reach it through SerialSystem(), which follows g_system; SetSerialSystem redirects that
 * pointer for the whole process and hands back the old one so that it can be put back later. The
 * pointer is borrowed, so an installed object must outlive its use.
 */
#include "SerialSystem.h"

#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

CPosixSerialSystem g_posixSystem;
ISerialSystem* g_system = &g_posixSystem;

} // namespace

int CPosixSerialSystem::Stat(const char* path, struct stat* st)
{
    return ::stat(path, st);
}

int CPosixSerialSystem::Open(const char* path, int flags)
{
    return ::open(path, flags);
}

int CPosixSerialSystem::Close(int fd)
{
    return ::close(fd);
}

int CPosixSerialSystem::IsATty(int fd)
{
    return ::isatty(fd);
}

int CPosixSerialSystem::Fstat(int fd, struct stat* st)
{
    return ::fstat(fd, st);
}

int CPosixSerialSystem::Flock(int fd, int operation)
{
    return ::flock(fd, operation);
}

int CPosixSerialSystem::Ioctl(int fd, unsigned long request, int* arg)
{
    // ioctl is variadic, so a null arg selects the call without a third argument.
    return arg ? ::ioctl(fd, request, arg) : ::ioctl(fd, request);
}

int CPosixSerialSystem::TcGetAttr(int fd, struct termios* tio)
{
    return ::tcgetattr(fd, tio);
}

int CPosixSerialSystem::TcSetAttr(int fd, int actions, const struct termios* tio)
{
    return ::tcsetattr(fd, actions, tio);
}

int CPosixSerialSystem::TcFlush(int fd, int queue)
{
    return ::tcflush(fd, queue);
}

ssize_t CPosixSerialSystem::Write(int fd, const void* data, std::size_t count)
{
    return ::write(fd, data, count);
}

int CPosixSerialSystem::Poll(struct pollfd* fds, nfds_t count, int timeoutMs)
{
    return ::poll(fds, count, timeoutMs);
}

std::int64_t CPosixSerialSystem::NowMs()
{
    // A steady clock is unaffected by changes to the system time, so differences between readings
    // stay usable as time limits.
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

ISerialSystem* SetSerialSystem(ISerialSystem* pSystem)
{
    ISerialSystem* previous = g_system;
    // g_system is never set to null, which lets SerialSystem() dereference it unchecked.
    g_system = pSystem ? pSystem : &g_posixSystem;
    return previous;
}

ISerialSystem& SerialSystem()
{
    return *g_system;
}
