// Test support: a virtual modem on a real pseudo-terminal, run by the
// software modem (kotobel2-modem) in a private temporary folder, and a
// settings file whose [Ports] section maps COM1 (and any other names given)
// to it.
//
// Every wait is bounded; the destructor stops the modem and removes the
// folder.
#pragma once

#include <chrono>
#include <csignal>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

class PtyModem {
public:
    struct Options {
        bool quiet = false;
        bool wav = false;
        // Extra lines of the settings file's [Ports] section, "NAME=path".
        std::vector<std::string> extraPorts;
        // The modem's --time-scale: its times (a dial's tones and pauses,
        // its wait for a carrier) multiplied by this.
        double timeScale = 1.0;
    };

    PtyModem(const std::string& fakemodemPath, Options options);
    explicit PtyModem(const std::string& fakemodemPath) : PtyModem(fakemodemPath, Options{}) {}
    ~PtyModem();
    PtyModem(const PtyModem&) = delete;
    PtyModem& operator=(const PtyModem&) = delete;

    // True once the modem runs and its link exists.
    bool Started() const { return m_started; }

    const std::string& Folder() const { return m_folder; }
    const std::string& LinkPath() const { return m_link; }
    const std::string& IniPath() const { return m_ini; }
    const std::string& LogPath() const { return m_log; }
    const std::string& WavPath() const { return m_wav; }

    // Stops the modem with the signal (SIGTERM or SIGINT), and waits
    // (bounded) for its exit; the exit status, or -1 when it had to be
    // killed.
    int Stop(int signal = SIGTERM);

    // The command lines received so far, unescaped, carriage return
    // included; waits until there are at least count of them, or timeout.
    std::vector<std::string> WaitForLines(std::size_t count,
                                          std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    // The arguments of every logged event of the kind ("DIAL", "TONE", ...),
    // unescaped when quoted.
    std::vector<std::string> Events(const std::string& kind) const;
    // Waits until count events of the kind have been logged, or timeout.
    bool WaitForEvent(const std::string& kind, std::size_t count = 1,
                      std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

    // The bytes of an escaped, quoted argument of the log.
    static std::string Unescape(const std::string& quoted);

private:
    std::vector<std::pair<std::string, std::string>> ReadLog() const;

    std::string m_folder;
    std::string m_link;
    std::string m_ini;
    std::string m_log;
    std::string m_wav;
    pid_t m_pid = -1;
    bool m_started = false;
};

// How a PortHolder holds its device: by the lock that current serial
// programs take, or by the terminal's exclusive mode alone.
enum class HoldBy { Lock, ExclusiveMode };

// Test support: another process that holds a device the way a serial
// program does (open, then flock or TIOCEXCL), until the object is
// destroyed.
class PortHolder {
public:
    explicit PortHolder(const std::string& devicePath, HoldBy how = HoldBy::Lock);
    ~PortHolder();
    PortHolder(const PortHolder&) = delete;
    PortHolder& operator=(const PortHolder&) = delete;

    // True once the child has the lock.
    bool Holding() const { return m_holding; }

private:
    pid_t m_pid = -1;
    int m_release = -1;
    bool m_holding = false;
};
