// Test double of the serial seam: the real system calls, except those that
// a test tells to fail. Used only for the failures that a real device
// cannot produce on purpose (a failing ioctl, a close that reports an
// error, a hang-up seen at exactly one check, output that never drains),
// and for the clock: with manual time a wait of the layer takes no real
// time but moves the seam's own clock on by its timeout, so that a test
// sees the exact time limits.
#pragma once

#include "SerialSystem.h"

#include <cstdint>
#include <map>

enum class SerialCall {
    Stat,
    Open,
    Close,
    IsATty,
    Fstat,
    FlockLock,
    IoctlQueryExclusive,
    IoctlExclusive,
    IoctlReleaseExclusive,
    IoctlRaiseDtr,
    IoctlLowerDtr,
    TcGetAttr,
    TcSetAttr,
    TcFlushOutput,
    Write,
    // A zero-timeout poll of the port (the error check): failing it reports
    // a hang-up instead of an error.
    PollCheck,
};

// Whether the seam's clock is the real one or one that only the layer's
// waits move on.
enum class SerialTime { Real, Manual };

class ScriptedSerialSystem final : public CPosixSerialSystem {
public:
    // Installs itself; the destructor puts the previous seam back.
    explicit ScriptedSerialSystem(SerialTime time = SerialTime::Real);
    ~ScriptedSerialSystem() override;
    ScriptedSerialSystem(const ScriptedSerialSystem&) = delete;
    ScriptedSerialSystem& operator=(const ScriptedSerialSystem&) = delete;

    // The call of this kind with the number skip (counted from 0) fails
    // with err; the others go to the system. Several failures can be set
    // for one kind.
    void Fail(SerialCall call, int err, int skip = 0);

    // How often each kind of call was made.
    int Count(SerialCall call) const;

    // From now on the driver's output queue reports this many bytes that
    // never leave, as on a serial port whose flow control holds the line.
    void HoldOutput(int bytes) { m_heldOutput = bytes; }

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
    // With manual time the real poll does not wait; when nothing is ready
    // the clock moves on by the whole timeout instead.
    int Poll(struct pollfd* fds, nfds_t count, int timeoutMs) override;
    std::int64_t NowMs() override;

private:
    struct Failure {
        int err;
        int skip;
    };
    // Counts the call and tells whether it is to fail (errno set).
    bool Fails(SerialCall call);

    ISerialSystem* m_previous;
    SerialTime m_time;
    std::int64_t m_nowMs = 0;
    int m_heldOutput = 0;
    std::multimap<SerialCall, Failure> m_failures;
    std::map<SerialCall, int> m_counts;
};
