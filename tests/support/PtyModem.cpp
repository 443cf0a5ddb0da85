/*
 * Runs the fakemodem program as a child process and learns what it did from the log it writes. The
 * constructor makes a private folder, writes the settings file, starts the child and waits until
 * it is ready; Events and the two waiting methods read the log afresh on each try. PortHolder
 * forks a child that takes a device and keeps it until a pipe closes. Both classes collect their
 * child through ReapChild. A failed mkdtemp, pipe or fork throws nothing, so a caller has to ask
 * Started or Holding.
 */
#include "PtyModem.h"

#include "PollUntil.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

constexpr auto kStartLimit = 5s;
constexpr auto kStopLimit = 5s;

std::string MakeFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/ptymodem.XXXXXX";
    // mkdtemp replaces the six X characters in place, so it needs a writable, null-terminated copy
    // of the pattern.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data()))
        return {};
    return name.data();
}

// Waits (bounded) for the child to exit and collects its status; a child
// that does not exit in time is killed. True when it exited by itself.
bool ReapChild(pid_t pid, int* status)
{
    // With WNOHANG, waitpid gives 0 while the child still runs, so only the pid itself counts as
    // an exit.
    bool exited = PollUntil(std::chrono::duration_cast<std::chrono::milliseconds>(kStopLimit),
                            [&] { return waitpid(pid, status, WNOHANG) == pid; });
    if (!exited) {
        kill(pid, SIGKILL);
        // SIGKILL cannot be caught, so this wait needs no bound; it also clears the zombie away.
        waitpid(pid, status, 0);
    }
    return exited;
}

// A character that is not a hex digit counts as 0.
int HexValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    return 0;
}

} // namespace

PtyModem::PtyModem(const std::string& fakemodemPath, Options options)
{
    m_folder = MakeFolder();
    // With no folder nothing is started: m_pid stays -1, and the destructor has neither a child to
    // stop nor a folder to remove.
    if (m_folder.empty())
        return;
    m_link = m_folder + "/modem";
    m_log = m_folder + "/modem.log";
    m_ini = m_folder + "/KOTOBEL2.INI";
    if (options.wav)
        m_wav = m_folder + "/modem.wav";

    // COM1 names the link before it exists; the child is given the same path through --link.
    std::ofstream ini(m_ini, std::ios::binary);
    ini << "[Ports]\r\nCOM1=" << m_link << "\r\n";
    for (const std::string& line : options.extraPorts)
        ini << line << "\r\n";
    ini.close();

    std::vector<std::string> args = {fakemodemPath, "--link", m_link, "--log", m_log};
    if (options.quiet)
        args.push_back("--quiet");
    if (options.wav) {
        args.push_back("--wav");
        args.push_back(m_wav);
    }
    if (options.timeScale != 1.0) {
        args.push_back("--time-scale");
        args.push_back(std::to_string(options.timeScale));
    }
    // These pointers lead into the strings of args, so args must stay unchanged until the fork.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    m_pid = fork();
    if (m_pid == 0) {
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit leaves without running the exit handlers and stream
        // flushes copied from the parent.
        _exit(127);
    }
    if (m_pid < 0)
        return;
    // The link and the READY event are both required. If execv failed, neither comes, the whole
    // limit passes and m_started stays false; Stop then gives 127.
    m_started = PollUntil(std::chrono::duration_cast<std::chrono::milliseconds>(kStartLimit),
                          [this] { return std::filesystem::is_symlink(m_link) && !Events("READY").empty(); });
}

PtyModem::~PtyModem()
{
    // The child has to be gone before the folder is removed, since its log and its link lie in it.
    Stop();
    if (!m_folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
}

int PtyModem::Stop(int signal)
{
    if (m_pid <= 0)
        return -1;
    kill(m_pid, signal);
    int status = 0;
    bool exited = ReapChild(m_pid, &status);
    // A reaped pid may be given to another process, so it is forgotten here; a second Stop, such
    // as the destructor's, sends no signal and gives -1.
    m_pid = -1;
    return exited && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Outer quotes are dropped only as a pair. An unknown escape stands for its own character, which
// covers the escaped quote and backslash, and a lone backslash at the end is kept.
std::string PtyModem::Unescape(const std::string& quoted)
{
    std::string bytes;
    std::size_t end = quoted.size();
    std::size_t i = 0;
    if (end >= 2 && quoted.front() == '"' && quoted.back() == '"') {
        i = 1;
        --end;
    }
    for (; i < end; ++i) {
        char ch = quoted[i];
        if (ch != '\\' || i + 1 >= end) {
            bytes += ch;
            continue;
        }
        char code = quoted[++i];
        switch (code) {
        case 'r':
            bytes += '\r';
            break;
        case 'n':
            bytes += '\n';
            break;
        case 't':
            bytes += '\t';
            break;
        case 'x':
            // Both digits must lie before end: \x8A gives 8 * 16 + 10 = 138. With fewer left, the
            // \x is dropped and what follows is copied as plain text.
            if (i + 2 < end) {
                bytes += static_cast<char>(HexValue(quoted[i + 1]) * 16 + HexValue(quoted[i + 2]));
                i += 2;
            }
            break;
        default:
            bytes += code;
        }
    }
    return bytes;
}

std::vector<std::pair<std::string, std::string>> PtyModem::ReadLog() const
{
    std::vector<std::pair<std::string, std::string>> events;
    std::ifstream file(m_log, std::ios::binary);
    std::string line;
    while (std::getline(file, line)) {
        // <ms> KIND [argument]
        std::size_t kindStart = line.find(' ');
        if (kindStart == std::string::npos)
            continue;
        // In "12 DIAL 5" the spaces stand at 2 and 7, so the kind is the 4 characters from 3 and
        // the argument is "5". The argument runs to the end of the line and may hold spaces
        // itself.
        std::size_t kindEnd = line.find(' ', kindStart + 1);
        std::string kind = line.substr(kindStart + 1, kindEnd == std::string::npos ? std::string::npos
                                                                                    : kindEnd - kindStart - 1);
        std::string argument = kindEnd == std::string::npos ? std::string() : line.substr(kindEnd + 1);
        events.emplace_back(kind, argument);
    }
    return events;
}

std::vector<std::string> PtyModem::Events(const std::string& kind) const
{
    std::vector<std::string> found;
    for (const auto& [eventKind, argument] : ReadLog()) {
        if (eventKind == kind)
            found.push_back(!argument.empty() && argument.front() == '"' ? Unescape(argument) : argument);
    }
    return found;
}

bool PtyModem::WaitForEvent(const std::string& kind, std::size_t count, std::chrono::milliseconds timeout) const
{
    return PollUntil(timeout, [&] { return Events(kind).size() >= count; });
}

std::vector<std::string> PtyModem::WaitForLines(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::vector<std::string> lines;
    // The answer of PollUntil is not needed: after a timeout lines holds what the last try found,
    // which may be fewer than count.
    PollUntil(timeout, [&] {
        lines = Events("RX");
        return lines.size() >= count;
    });
    return lines;
}

PortHolder::PortHolder(const std::string& devicePath, HoldBy how)
{
    // The child sends one byte through ready to tell whether it got the device. Nothing is written
    // to release; closing its write end is the signal to let go.
    int ready[2];
    int release[2];
    if (pipe(ready) != 0)
        return;
    if (pipe(release) != 0) {
        close(ready[0]);
        close(ready[1]);
        return;
    }
    m_pid = fork();
    if (m_pid == 0) {
        close(ready[0]);
        // If the child kept its own copy of this write end, the parent's close would not end the
        // poll below.
        close(release[1]);
        int fd = open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        bool held = fd >= 0
            && (how == HoldBy::Lock ? flock(fd, LOCK_EX | LOCK_NB) == 0 : ioctl(fd, TIOCEXCL) == 0);
        char result = held ? 'y' : 'n';
        if (write(ready[1], &result, 1) != 1)
            _exit(1);
        // Holds the lock until the parent closes its end (or dies), but
        // never longer than a minute.
        struct pollfd pfd {release[0], POLLIN, 0};
        poll(&pfd, 1, 60000);
        // A pseudo-terminal keeps its exclusive mode past the last close of
        // its slave while the master stays open; a program that set it
        // clears it.
        if (held && how == HoldBy::ExclusiveMode)
            ioctl(fd, TIOCNXCL);
        _exit(0);
    }
    // Without this copy open, a child that dies early ends the pipe, and the parent's poll returns
    // at once instead of after 5 seconds.
    close(ready[1]);
    close(release[0]);
    m_release = release[1];
    if (m_pid > 0) {
        struct pollfd pfd {ready[0], POLLIN, 0};
        char result = 'n';
        if (poll(&pfd, 1, 5000) == 1 && read(ready[0], &result, 1) == 1)
            m_holding = result == 'y';
    }
    close(ready[0]);
}

PortHolder::~PortHolder()
{
    // Closing comes before reaping: a child still waiting would otherwise be killed after
    // kStopLimit and never reach its TIOCNXCL.
    if (m_release >= 0)
        close(m_release);
    if (m_pid > 0) {
        int status = 0;
        ReapChild(m_pid, &status);
    }
}
