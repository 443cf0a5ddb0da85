// kotobel2d: the SNPP paging gateway. It takes pages over the network
// (RFC 1861), commits each to the page queue before it answers 250, and
// one worker sends them one at a time through the modem, trying again
// after a failure.
#include "DaemonOptions.h"
#include "DiskReserve.h"
#include "GatewayHost.h"
#include "HttpFrontEnd.h"
#include "LineSettings.h"
#include "LineStatusFile.h"
#include "Listener.h"
#include "Log.h"
#include "MessageCapture.h"
#include "OpenPageQueue.h"
#include "PasswordFile.h"
#include "PasswordPrompt.h"
#include "QueueIntake.h"
#include "QueueLock.h"
#include "QueueLocation.h"
#include "SerialLine.h"
#include "Server.h"
#include "SettingsWatch.h"
#include "ScaledSendClock.h"
#include "SecretWipe.h"
#include "Sjis.h"
#include "Worker.h"
#include "kotobel2_version.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <systemd/sd-daemon.h>
#include <unistd.h>

namespace {

// The pipe that turns a signal into something the server can wait for: the handler writes to end
// 1, and Server::Run is given end 0.
int g_stopPipe[2] = {-1, -1};

void OnStopSignal(int)
{
    char byte = 1;
    // write may be called from a signal handler, where logging or locking may not. The pipe does
    // not block, so a full one drops the byte instead of hanging the handler, and the bytes
    // already in it still tell of the stop.
    ssize_t ignored = write(g_stopPipe[1], &byte, 1);
    (void)ignored;
}

bool InstallSignals()
{
    if (pipe2(g_stopPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // The end of a login (SIGHUP) stops the gateway as SIGTERM does: hang
    // up, record the try, exit 0. There is nothing to reload.
    // A SIGHUP ignored at the start (nohup) stays ignored.
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    struct sigaction hangUp {};
    if (sigaction(SIGHUP, nullptr, &hangUp) != 0 || hangUp.sa_handler != SIG_IGN)
        sigaction(SIGHUP, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);
    // A file size limit reached by the queue is a full disk, answered 554,
    // not the end of the daemon.
    signal(SIGXFSZ, SIG_IGN);
    return true;
}

// A core of the daemon would hold what its memory holds: passwords of
// LOGI and of --add-user, messages, numbers. Unless asked, it leaves none,
// and no other process of this user may read its memory.
void KeepMemoryPrivate(bool allowCoreDumps)
{
    if (allowCoreDumps)
        return;
    struct rlimit none {};
    setrlimit(RLIMIT_CORE, &none);
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

int AddUser(const DaemonOptions& options)
{
    if (options.usersPath.empty()) {
        std::fprintf(stderr, "kotobel2d: no users file: give --users FILE\n");
        return 1;
    }
    if (!PasswordFile::ValidUserName(options.addUser)) {
        std::fprintf(stderr, "kotobel2d: a user name is letters, digits and . _ - (at most 64)\n");
        return 2;
    }
    FileOwner owner;
    if (!options.owner.empty()) {
        const struct passwd* pw = getpwnam(options.owner.c_str());
        if (!pw) {
            std::fprintf(stderr, "kotobel2d: --owner: no such user: %s\n", options.owner.c_str());
            return 2;
        }
        owner = {pw->pw_uid, pw->pw_gid};
        if (owner.uid != geteuid() && geteuid() != 0) {
            std::fprintf(stderr, "kotobel2d: --owner %s: only root may write a file for another user\n",
                         options.owner.c_str());
            return 1;
        }
    }
    std::string error;
    std::optional<std::string> password = ReadNewPassword(options.addUser, error);
    if (!password) {
        std::fprintf(stderr, "kotobel2d: %s\n", error.c_str());
        return 1;
    }
    bool added = PasswordFile::AddUser(options.usersPath, options.addUser, *password, error,
                                       options.owner.empty() ? nullptr : &owner);
    WipeString(*password);
    if (!added) {
        std::fprintf(stderr, "kotobel2d: %s\n", error.c_str());
        return 1;
    }
    std::fprintf(stderr, "kotobel2d: %s added to %s\n", options.addUser.c_str(), options.usersPath.c_str());
    if (options.owner.empty() && geteuid() == 0)
        std::fprintf(stderr, "kotobel2d: note: the file belongs to root; for a service that runs as another user "
                             "(the system service: kotobel2), add with --owner kotobel2\n");
    return 0;
}

bool FileExists(const std::string& path)
{
    // lstat does not follow a symbolic link, so a dangling one counts as existing and goes on to
    // Load rather than passing for no users file.
    struct stat st {};
    return !path.empty() && lstat(path.c_str(), &st) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    DaemonOptions options;
    if (!ParseDaemonOptions(argc, argv, options))
        return 2;
    if (options.help) {
        PrintDaemonHelp(options);
        return 0;
    }
    if (options.version) {
        std::printf("kotobel2d %s\n", KOTOBEL2_VERSION);
        return 0;
    }
    KeepMemoryPrivate(options.allowCoreDumps);
    if (!options.addUser.empty())
        return AddUser(options);

    InstallMessageCapture();
    if (!InstallSignals()) {
        LogLine("cannot set up the signals");
        return 1;
    }
    if (options.queuePath.empty()) {
        LogLine("no place for the queue: give --queue FILE");
        return 1;
    }
    // One gateway per queue file, decided before anything else is touched:
    // a second start changes nothing of the first one's pages. A shared
    // queue has no such lock: its gateways share the pages by claims with a
    // lease.
    bool shared = IsSharedQueueLocation(options.queuePath);
    QueueLock lock;
    if (!shared) {
        std::string error;
        if (!lock.Acquire(options.queuePath, error)) {
            LogLine(error);
            return 1;
        }
    } else if (QueueLocationHoldsPassword(options.queuePath)) {
        LogLine("the queue's URI holds a password, which every user of this machine may read in the list of "
                "processes; keep it in a password file instead (~/.pgpass, PGPASSFILE or passfile=)");
    }

    // The users: required with remote access, optional otherwise; a file
    // that others may read is refused either way.
    PasswordFile users;
    bool haveUsers = false;
    if (options.allowRemote || FileExists(options.usersPath)) {
        std::string error;
        if (!users.Load(options.usersPath, error)) {
            LogLine(error);
            return 1;
        }
        if (options.allowRemote && users.Empty()) {
            LogLine(options.usersPath + ": no users; add one with kotobel2d --add-user NAME");
            return 1;
        }
        haveUsers = true;
    }

    // The room kept for the worker's records: given back at the start, so
    // that a start on a full disk can open the queue and send what it holds,
    // and taken again once there is room.
    // The database server of a shared queue keeps its own room.
    std::unique_ptr<DiskReserve> reserve;
    if (!shared) {
        reserve = std::make_unique<DiskReserve>(options.queuePath);
        reserve->ReleaseAtStart();
    }
    QueueSetup setup;
    setup.lock = shared ? nullptr : &lock;
    setup.reserve = reserve.get();
    setup.leaseMs = static_cast<std::int64_t>(options.leaseSeconds * 1000.0 * options.timeScale);
    std::unique_ptr<PageQueue> queue;
    {
        std::string error;
        queue = OpenPageQueue(options.queuePath, QueueOpen::Create, error, setup);
        if (!queue) {
            LogLine(error);
            return 1;
        }
    }

    Listeners listeners;
    std::string error;
    if (!OpenListeners(options.listen, options.allowRemote, listeners, error)) {
        LogLine(error);
        return 1;
    }
    for (int fd : listeners.fds)
        LogLine(std::string(listeners.activated ? "listening (from systemd) on " : "listening on ")
                + SocketName(fd));
    LogLine("queue " + QueueLocationForLog(options.queuePath) + ", settings " + options.settingsPath);
    // The settings are loaded once here, and again when the file changes.
    // A file that cannot be read is said at once; the gateway still
    // starts, and looks at the file again for the next page.
    SettingsWatch settings(options.settingsPath);
    if (std::string problem; !settings.Current(problem))
        LogLine(problem);

    // The lines as the settings name them at the start; a change of the
    // [Lines] section is used from the next start on.
    std::vector<std::string> problems;
    std::vector<LineSettings> lineSettings = ReadLineSettings(settings.Current(error).get(), problems);
    error.clear();
    for (const std::string& problem : problems)
        LogLine("settings " + options.settingsPath + ": " + problem);
    std::string firstPort = "[モデム情報]";
    if (std::shared_ptr<const LoadedSettings> loaded = settings.Current(error)) {
        const MODEMINFO& modem = *loaded->Record().GetModemInfo();
        firstPort = SjisToUtf8(std::string(modem.szPort, strnlen(modem.szPort, sizeof modem.szPort)));
    }
    error.clear();
    std::vector<std::unique_ptr<SerialLine>> serialLines;
    std::vector<WorkerLine> lines;
    for (const LineSettings& l : lineSettings) {
        std::unique_ptr<ISendClock> clock;
        if (options.timeScale == 1.0)
            clock = std::make_unique<CSteadySendClock>();
        else
            clock = std::make_unique<ScaledSendClock>(options.timeScale);
        serialLines.push_back(l.port.empty() ? std::make_unique<SerialLine>(settings, std::move(clock))
                                             : std::make_unique<SerialLine>(settings, std::move(clock), l.port,
                                                                            l.init));
        lines.push_back({l.name, l.port.empty() ? firstPort : SjisToUtf8(l.port), serialLines.back().get(),
                         l.reach, nullptr, nullptr});
    }
    WorkerOptions workerOptions;
    workerOptions.schedule = options.schedule;
    workerOptions.keepMs = static_cast<std::int64_t>(options.keepDays) * 24 * 3600 * 1000;
    // Several lines tell their states in a file beside the queue, as
    // readable as the queue; one line writes none, and a file left by an
    // earlier start with more lines goes. A shared queue has no folder of
    // its own for it.
    const std::string statusPath = shared ? std::string() : LineStatusPath(options.queuePath);
    if (lines.size() > 1) {
        workerOptions.statusPath = statusPath;
        struct stat st {};
        if (!shared && stat(options.queuePath.c_str(), &st) == 0)
            workerOptions.statusMode = st.st_mode & 0644;
        for (const WorkerLine& l : lines)
            LogLine("line " + l.name + ": " + l.port + DescribeReach(l.reach));
    } else if (!shared) {
        unlink(statusPath.c_str());
    }
    // Each line's own connection, whose records may borrow the reserve;
    // with a shared queue, one more that renews its claims while it sends.
    setup.lock = nullptr;
    for (WorkerLine& l : lines) {
        l.queue = OpenPageQueue(options.queuePath, QueueOpen::Existing, error, setup);
        if (l.queue && l.queue->ClaimLeaseMs() > 0)
            l.renewing = OpenPageQueue(options.queuePath, QueueOpen::Existing, error, setup);
        if (!l.queue || (l.queue->ClaimLeaseMs() > 0 && !l.renewing)) {
            LogLine(error);
            return 1;
        }
    }
    Worker worker(std::move(lines), workerOptions);
    if (!worker.Start(error)) {
        LogLine(error);
        return 1;
    }
    if (reserve && !reserve->Whole())
        LogLine(reserve->Path() + ": no room for the reserve that the sending of queued pages needs; "
                "new pages are refused until there is room");
    queue->SetMergeWindow(static_cast<std::int64_t>(options.mergeSeconds) * 1000);
    QueueIntake intake(settings, *queue, &worker);
    GatewayHost host(haveUsers ? &users : nullptr, options.allowRemote);
    Server server(listeners.fds, intake, host, options.maxClients);
    HttpFrontEnd http;
    QueueSetup httpSetup;
    httpSetup.lock = shared ? nullptr : &lock;
    httpSetup.reserve = reserve.get();
    httpSetup.leaseMs = setup.leaseMs;
    if (options.http && !http.Start(options, settings, httpSetup, worker, haveUsers ? &users : nullptr, error)) {
        LogLine("the HTTP API cannot start: " + error);
        return 1;
    }
    sd_notify(0, "READY=1");
    server.Run(g_stopPipe[0]);
    sd_notify(0, "STOPPING=1");
    LogLine("stopping");
    http.Stop();
    worker.Stop();
    for (int fd : listeners.fds)
        close(fd);
    return 0;
}
