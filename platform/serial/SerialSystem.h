// The one seam through which the serial-port layer reaches the operating
// system. Every system call that the layer makes on a serial device, and
// every reading of the clock that bounds its waits, goes through the
// installed ISerialSystem, so that a test can make any single call fail on
// purpose while all the others still reach a real device, and can check the
// exact time limits without waiting for them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <poll.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <termios.h>

class ISerialSystem {
public:
    virtual ~ISerialSystem() = default;

    // Each operation behaves as the system call of the same name: the
    // result and errno are those of the call.
    virtual int Stat(const char* path, struct stat* st) = 0;
    virtual int Open(const char* path, int flags) = 0;
    virtual int Close(int fd) = 0;
    virtual int IsATty(int fd) = 0;
    virtual int Fstat(int fd, struct stat* st) = 0;
    virtual int Flock(int fd, int operation) = 0;
    // ioctl requests without an argument (TIOCEXCL, TIOCNXCL) pass null.
    virtual int Ioctl(int fd, unsigned long request, int* arg) = 0;
    virtual int TcGetAttr(int fd, struct termios* tio) = 0;
    virtual int TcSetAttr(int fd, int actions, const struct termios* tio) = 0;
    virtual int TcFlush(int fd, int queue) = 0;
    virtual ssize_t Write(int fd, const void* data, std::size_t count) = 0;
    virtual int Poll(struct pollfd* fds, nfds_t count, int timeoutMs) = 0;

    // Milliseconds of a monotonic clock, counted from an arbitrary start.
    // The layer's time limits are measured with it, and its waits are the
    // timeouts of Poll.
    virtual std::int64_t NowMs() = 0;
};

// The real system calls. Tests derive from it and override only the call
// whose failure they need.
class CPosixSerialSystem : public ISerialSystem {
public:
    int Stat(const char* path, struct stat* st) override;
    int Open(const char* path, int flags) override;
    int Close(int fd) override;
    int IsATty(int fd) override;
    int Fstat(int fd, struct stat* st) override;
    int Flock(int fd, int operation) override;
    int Ioctl(int fd, unsigned long request, int* arg) override;
    int TcGetAttr(int fd, struct termios* tio) override;
    int TcSetAttr(int fd, int actions, const struct termios* tio) override;
    int TcFlush(int fd, int queue) override;
    ssize_t Write(int fd, const void* data, std::size_t count) override;
    int Poll(struct pollfd* fds, nfds_t count, int timeoutMs) override;
    std::int64_t NowMs() override;
};

// Installs a seam and returns the previous one; nullptr restores the real
// system calls.
ISerialSystem* SetSerialSystem(ISerialSystem* pSystem);

// The installed seam.
ISerialSystem& SerialSystem();
