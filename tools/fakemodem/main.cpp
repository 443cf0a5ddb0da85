// fakemodem: a virtual Hayes modem on a pseudo-terminal.
//
//   fakemodem --link PATH [--log FILE] [--quiet] [--wav FILE] [--time-scale F]
//
// Creates a pseudo-terminal, links PATH to its device, and plays a modem
// there until SIGINT or SIGTERM, logging every command line it receives.
// --time-scale multiplies every time of the modem (a dial's pauses and
// tones, its wait for a carrier) by F, for tests; the WAV file keeps the
// real durations.
#include "CommandLog.h"
#include "DtmfWav.h"
#include "PtyLink.h"
#include "VirtualModem.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void OnStopSignal(int)
{
    g_stop = 1;
}

struct Options {
    std::string link;
    std::string log;
    std::string wav;
    bool quiet = false;
    double timeScale = 1.0;
};

void Usage()
{
    std::fprintf(stderr, "usage: fakemodem --link PATH [--log FILE] [--quiet] [--wav FILE] [--time-scale F]\n");
}

// A factor above 0 and at most 1000.
bool ParseScale(const char* text, double& scale)
{
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(text, &end);
    if (errno != 0 || end == text || *end != '\0' || !(value > 0.0 && value <= 1000.0))
        return false;
    scale = value;
    return true;
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--link" && hasValue)
            options.link = argv[++i];
        else if (arg == "--log" && hasValue)
            options.log = argv[++i];
        else if (arg == "--wav" && hasValue)
            options.wav = argv[++i];
        else if (arg == "--quiet")
            options.quiet = true;
        else if (arg == "--time-scale" && hasValue && ParseScale(argv[++i], options.timeScale))
            continue;
        else
            return false;
    }
    return !options.link.empty();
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

void Run(PtyLink& link, VirtualModem& modem, const sigset_t& waitMask)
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
        struct pollfd pfd {link.MasterFd(), POLLIN, 0};
        int ready = ppoll(&pfd, 1, &timeout, &waitMask);
        modem.Tick(VirtualModem::Clock::now());
        // The master reports a hang-up at once while the slave is closed,
        // so a wait that runs out means that a program holds the port.
        if (ready == 0)
            inUse = true;
        if (ready <= 0)
            continue;
        if (pfd.revents & POLLHUP && inUse) {
            inUse = false;
            std::string error;
            if (!link.ReleaseExclusiveMode(error))
                std::fprintf(stderr, "fakemodem: %s\n", error.c_str());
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
        if (pfd.revents & (POLLHUP | POLLERR) || count < 0)
            ppoll(nullptr, 0, &timeout, &waitMask);
    }
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        Usage();
        return 2;
    }
    sigset_t waitMask = BlockStopSignals();

    CommandLog log;
    if (!log.Open(options.log)) {
        std::fprintf(stderr, "fakemodem: cannot write %s: %s\n", options.log.c_str(), std::strerror(errno));
        return 1;
    }
    DtmfWav wav;
    if (!options.wav.empty() && !wav.Open(options.wav)) {
        std::fprintf(stderr, "fakemodem: cannot write %s: %s\n", options.wav.c_str(), std::strerror(errno));
        return 1;
    }
    PtyLink link;
    std::string error;
    if (!link.Open(options.link, error)) {
        std::fprintf(stderr, "fakemodem: %s\n", error.c_str());
        return 1;
    }
    log.Bytes("READY", link.SlaveName());
    std::fprintf(stderr, "fakemodem: %s -> %s\n", options.link.c_str(), link.SlaveName().c_str());

    {
        VirtualModem modem(log, link, options.quiet, wav, options.timeScale);
        Run(link, modem, waitMask);
        modem.Finish();
    }
    link.Close();
    log.Event("EXIT");
    return 0;
}
