// kotobel2d: the SNPP paging gateway. It takes pages over the network
// (RFC 1861), commits each to the page queue before it answers 250, and
// one worker sends them one at a time through the modem, trying again
// after a failure.
#include "DaemonOptions.h"
#include "GatewayHost.h"
#include "Listener.h"
#include "Log.h"
#include "MessageCapture.h"
#include "PageQueue.h"
#include "PasswordFile.h"
#include "PasswordPrompt.h"
#include "QueueIntake.h"
#include "SerialLine.h"
#include "Server.h"
#include "SettingsWatch.h"
#include "ScaledSendClock.h"
#include "Worker.h"
#include "kotobel2_version.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <systemd/sd-daemon.h>
#include <unistd.h>

namespace {

int g_stopPipe[2] = {-1, -1};

void OnStopSignal(int)
{
    char byte = 1;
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
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);
    // A file size limit reached by the queue is a full disk, answered 554,
    // not the end of the daemon.
    signal(SIGXFSZ, SIG_IGN);
    return true;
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
    std::string error;
    std::optional<std::string> password = ReadNewPassword(options.addUser, error);
    if (!password) {
        std::fprintf(stderr, "kotobel2d: %s\n", error.c_str());
        return 1;
    }
    if (!PasswordFile::AddUser(options.usersPath, options.addUser, *password, error)) {
        std::fprintf(stderr, "kotobel2d: %s\n", error.c_str());
        return 1;
    }
    std::fprintf(stderr, "kotobel2d: %s added to %s\n", options.addUser.c_str(), options.usersPath.c_str());
    return 0;
}

bool FileExists(const std::string& path)
{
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

    PageQueue queue;
    if (!queue.Open(options.queuePath, QueueOpen::Create)) {
        LogLine(queue.LastError());
        return 1;
    }
    for (const QueuedPage& page : queue.RequeueInterrupted(NowMs(), "sent again: the gateway stopped during its send"))
        LogLine("page " + std::to_string(page.id) + " to " + page.recipient
                + ": queued again, since the gateway stopped during its send");
    if (!queue.LastError().empty()) {
        LogLine(queue.LastError());
        return 1;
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
    LogLine("queue " + options.queuePath + ", settings " + options.settingsPath);
    // The settings are loaded once here, and again when the file changes.
    // A file that cannot be read is said at once; the gateway still
    // starts, and looks at the file again for the next page.
    SettingsWatch settings(options.settingsPath);
    if (std::string problem; !settings.Current(problem))
        LogLine(problem);

    std::unique_ptr<ISendClock> clock;
    if (options.timeScale == 1.0)
        clock = std::make_unique<CSteadySendClock>();
    else
        clock = std::make_unique<ScaledSendClock>(options.timeScale);
    SerialLine line(settings, std::move(clock));
    Worker worker(options.queuePath, line, options.schedule);
    if (!worker.Start(error)) {
        LogLine(error);
        return 1;
    }
    QueueIntake intake(settings, queue, &worker);
    GatewayHost host(haveUsers ? &users : nullptr, options.allowRemote);
    Server server(listeners.fds, intake, host, options.maxClients);
    sd_notify(0, "READY=1");
    server.Run(g_stopPipe[0]);
    sd_notify(0, "STOPPING=1");
    LogLine("stopping");
    worker.Stop();
    for (int fd : listeners.fds)
        close(fd);
    return 0;
}
