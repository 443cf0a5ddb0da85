// kotobel2-modem: the software modem of KOTOBEL2, a Hayes modem on a
// pseudo-terminal that carries what it dials onto a line.
//
//   kotobel2-modem --link PATH [--log FILE] [--quiet] [--wav FILE]
//                  [--time-scale F] [--line log | --line audio[=DEVICE]
//                  | --line sip --account FILE]
//
// Creates a pseudo-terminal, links PATH to its device, and plays a modem
// there until SIGINT or SIGTERM, logging every command line it receives.
// The line is where a dial goes: only the log (the default), the sound
// card through ALSA, or a SIP call. --time-scale multiplies every time of
// the modem (a dial's pauses and tones, its wait for a carrier) by F, for
// tests; the WAV file and the sound card keep the real durations.
#include "audio/AudioLine.h"
#include "CommandLog.h"
#include "tones/DtmfWav.h"
#include "line/Line.h"
#include "log/LogLine.h"
#include "ModemOptions.h"
#include "PtyLink.h"
#include "sip/SipAccount.h"
#include "sip/SipLine.h"
#include "VirtualModem.h"

#include "kotobel2_version.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <grp.h>
#include <memory>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void OnStopSignal(int)
{
    g_stop = 1;
}

// The signals end the modem only inside ppoll, so none is lost between the
// test of the flag and the wait.
sigset_t BlockStopSignals()
{
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    sigset_t blocked;
    sigset_t previous;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGINT);
    sigaddset(&blocked, SIGTERM);
    sigprocmask(SIG_BLOCK, &blocked, &previous);
    sigdelset(&previous, SIGINT);
    sigdelset(&previous, SIGTERM);
    return previous;
}

// The line of the options; null with a message in error when it cannot be
// had.
std::unique_ptr<Line> MakeLine(const ModemOptions& options, std::string& error)
{
    if (options.line == "audio") {
        auto audio = std::make_unique<AudioLine>(options.audioDevice);
        if (!audio->Check(error))
            return nullptr;
        return audio;
    }
    if (options.line == "sip") {
        SipAccount account;
        if (!ReadSipAccount(options.account, account, error))
            return nullptr;
        auto sip = std::make_unique<SipLine>(account);
        WipeStackBelow();
        if (!sip->Start(error))
            return nullptr;
        return sip;
    }
    return std::make_unique<LogLine>();
}

// The group of --group, by name or number.
bool FindGroup(const std::string& name, gid_t& group, std::string& error)
{
    std::vector<char> buffer(16384);
    struct group entry {};
    struct group* found = nullptr;
    int rc = getgrnam_r(name.c_str(), &entry, buffer.data(), buffer.size(), &found);
    if (found) {
        group = found->gr_gid;
        return true;
    }
    char* end = nullptr;
    unsigned long number = std::strtoul(name.c_str(), &end, 10);
    if (!name.empty() && *end == '\0' && number < static_cast<unsigned long>(static_cast<gid_t>(-1))) {
        group = static_cast<gid_t>(number);
        return true;
    }
    error = "unknown group '" + name + "'" + (rc != 0 ? std::string(": ") + std::strerror(rc) : std::string());
    return false;
}

void Run(PtyLink& link, VirtualModem& modem, Line& line, const sigset_t& waitMask)
{
    // A short timeout keeps the loop alive even if the master reports
    // nothing; while no program has the port open the master reports a
    // hang-up at once, and the modem waits this long between looks. A
    // dial's next step shortens the wait.
    constexpr std::chrono::milliseconds kLook(20);
    char buffer[4096];
    // Whether a program has had the port open since the last hang-up.
    bool inUse = false;
    while (!g_stop) {
        auto wait = modem.TimeToNextStep(VirtualModem::Clock::now(), kLook);
        auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait);
        const struct timespec timeout {static_cast<time_t>(seconds.count()),
                                       static_cast<long>(std::chrono::nanoseconds(wait - seconds).count())};
        struct pollfd pfds[2] = {{link.MasterFd(), POLLIN, 0}, {line.EventFd(), POLLIN, 0}};
        int ready = ppoll(pfds, line.EventFd() >= 0 ? 2 : 1, &timeout, &waitMask);
        modem.Tick(VirtualModem::Clock::now());
        // The master reports a hang-up at once while the slave is closed,
        // so a look without one means that a program holds the port.
        if (ready >= 0 && !(pfds[0].revents & POLLHUP))
            inUse = true;
        if (ready <= 0)
            continue;
        if (pfds[1].revents & POLLIN)
            modem.TakeLineEvents();
        struct pollfd& pfd = pfds[0];
        if (pfd.revents & POLLHUP && inUse) {
            inUse = false;
            std::string error;
            if (!link.ReleaseExclusiveMode(error))
                std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
        }
        ssize_t count = 0;
        if (pfd.revents & POLLIN)
            count = read(link.MasterFd(), buffer, sizeof(buffer));
        if (count > 0) {
            inUse = true;
            modem.Receive(buffer, static_cast<std::size_t>(count));
            continue;
        }
        if (count < 0 && errno != EAGAIN && errno != EINTR && errno != EIO)
            break;
        if (pfd.revents & (POLLHUP | POLLERR) || count < 0) {
            modem.PortClosed();
            ppoll(nullptr, 0, &timeout, &waitMask);
        }
    }
}

// Neither a crash nor a debugger of the same user may write the modem's
// memory, which holds the SIP password, to a core file.
void KeepCoresOff()
{
    struct rlimit none {0, 0};
    setrlimit(RLIMIT_CORE, &none);
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

} // namespace

int main(int argc, char** argv)
{
    KeepCoresOff();
    ModemOptions options;
    if (!ParseModemOptions(argc, argv, options)) {
        std::fprintf(stderr, "%s: %s\n", kProgram, options.error.c_str());
        PrintUsage(stderr);
        return 2;
    }
    if (options.help) {
        PrintHelp();
        return 0;
    }
    if (options.version) {
        std::printf("%s %s\n", kProgram, KOTOBEL2_VERSION);
        return 0;
    }
    sigset_t waitMask = BlockStopSignals();
    // A SIP peer that closes its TCP connection must not end the modem
    // when a request is written to it; the write fails instead.
    std::signal(SIGPIPE, SIG_IGN);

    CommandLog log;
    if (!log.Open(options.log)) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", kProgram, options.log.c_str(), std::strerror(errno));
        return 1;
    }
    DtmfWav wav;
    if (!options.wav.empty() && !wav.Open(options.wav)) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", kProgram, options.wav.c_str(), std::strerror(errno));
        return 1;
    }
    std::string error;
    std::unique_ptr<Line> line = MakeLine(options, error);
    if (!line) {
        std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
        return 1;
    }
    PtyLink link;
    if (!options.group.empty()) {
        gid_t group;
        if (!FindGroup(options.group, group, error)) {
            std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
            return 2;
        }
        link.ShareWithGroup(group);
    }
    if (!link.Open(options.link, error)) {
        std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
        return 1;
    }
    log.Event("LINE", options.line == "audio" ? "audio " + options.audioDevice : options.line);
    log.Bytes("READY", link.SlaveName());
    std::fprintf(stderr, "%s: %s -> %s\n", kProgram, options.link.c_str(), link.SlaveName().c_str());

    {
        VirtualModem modem(log, link, options.quiet, wav, *line, options.timeScale);
        Run(link, modem, *line, waitMask);
        modem.Finish();
    }
    link.Close();
    log.Event("EXIT");
    return 0;
}
