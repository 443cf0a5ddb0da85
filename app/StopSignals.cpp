#include "StopSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

int g_pipe[2] = {-1, -1};
struct sigaction g_former[sizeof kSignals / sizeof kSignals[0]];

// Only what is safe in a signal handler: one write, errno kept. A full
// pipe already holds a signal that will end the program.
void OnSignal(int nSignal)
{
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(nSignal);
    if (write(g_pipe[1], &byte, 1) < 0) {
        // Nothing more can be done here.
    }
    errno = savedErrno;
}

} // namespace

CStopSignals::CStopSignals(std::function<void(int)> onSignal) : m_onSignal(std::move(onSignal))
{
    if (g_pipe[0] >= 0 || pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { ReadSignals(); });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        sigaction(kSignals[i], nullptr, &g_former[i]);
        // A signal that was ignored when the program started stays ignored,
        // as the convention is: nohup ignores SIGHUP, and a shell ignores
        // SIGINT for the jobs that a script starts in the background.
        if (g_former[i].sa_handler != SIG_IGN)
            sigaction(kSignals[i], &action, nullptr);
    }
}

CStopSignals::~CStopSignals()
{
    if (m_notifier == nullptr)
        return;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &g_former[i], nullptr);
    delete m_notifier;
    close(g_pipe[0]);
    close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void CStopSignals::ReadSignals()
{
    unsigned char byte = 0;
    while (read(g_pipe[0], &byte, 1) == 1)
        m_onSignal(byte);
}
