/*
 * Starts a program as a child process and lets a test feed, signal, wait for and read it. The
 * constructor writes standard input to a file in a temporary folder, forks, and in the child
 * points descriptors 0 to 2 at files or a pseudo-terminal before execv. m_pid and m_status carry
 * the state from there: a positive m_pid with a negative m_status is a child not yet reaped, which
 * Running reaps, Wait polls through Running, and the destructor kills if it is still there. Stdout
 * and Stderr can be read while the child runs.
 */
#include "CommandRun.h"

#include "PollUntil.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <pty.h>
#include <termios.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

CommandRun::CommandRun(const std::string& program, const std::vector<std::string>& args, const std::string& stdinText,
                       const std::vector<std::string>& env, ErrorOutput errorOutput)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/command.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        return;
    m_folder = pattern;
    {
        std::ofstream in(m_folder + "/stdin", std::ios::binary);
        in << stdinText;
    }
    // Everything the child needs is made before the fork, so that it only
    // makes system calls.
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (std::string& arg : argv)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    const std::string inPath = m_folder + "/stdin", outPath = m_folder + "/stdout", errPath = m_folder + "/stderr";
    std::vector<std::string> settings = env;
    int terminal = -1;
    if (errorOutput == ErrorOutput::Terminal) {
        struct termios raw {};
        cfmakeraw(&raw);
        if (openpty(&m_terminal, &terminal, nullptr, &raw, nullptr) != 0)
            return;
        // Non-blocking, so Stderr can return what has come so far while the child is still
        // running.
        fcntl(m_terminal, F_SETFL, fcntl(m_terminal, F_GETFL) | O_NONBLOCK);
    }
    m_pid = fork();
    if (m_pid != 0) {
        if (terminal >= 0)
            close(terminal);
        return;
    }
    // The child: default stop signals, unblocked, as a shell gives them.
    for (int nSignal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
        std::signal(nSignal, SIG_DFL);
    // execv keeps the signal mask and ignored signals, so without these steps the child could
    // start deaf to the signals a test sends.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    const int in = open(inPath.c_str(), O_RDONLY);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = terminal >= 0 ? terminal : open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // _exit rather than exit: the forked copy must not flush the test's stdio buffers or run its
    // exit handlers.
    if (in < 0 || out < 0 || err < 0)
        _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // putenv keeps the pointer it is given; settings lives until execv, which copies the
    // environment.
    for (std::string& setting : settings)
        putenv(setting.data());
    execv(program.c_str(), pointers.data());
    _exit(127);
}

CommandRun::~CommandRun()
{
    if (m_pid > 0 && m_status < 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    if (m_terminal >= 0)
        close(m_terminal);
    if (!m_folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
}

void CommandRun::Signal(int nSignal) const
{
    if (m_pid > 0 && m_status < 0)
        kill(m_pid, nSignal);
}

bool CommandRun::Running()
{
    if (m_pid <= 0 || m_status >= 0)
        return false;
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
        // Death by a signal follows the shell's rule: SIGKILL, 9, gives 137.
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return false;
    }
    return true;
}

int CommandRun::Wait(std::chrono::milliseconds timeout)
{
    if (m_pid <= 0)
        return -1;
    if (!PollUntil(timeout, [&] { return !Running(); })) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_status = -1;
        m_pid = -1;
        return -1;
    }
    return m_status;
}

std::string CommandRun::Stdout() const
{
    return ReadFile(m_folder + "/stdout");
}

std::string CommandRun::Stderr() const
{
    if (m_terminal < 0)
        return ReadFile(m_folder + "/stderr");
    char buffer[4096];
    ssize_t n;
    // What is read from the terminal is gone from it, so it is added to m_terminalText and each
    // call gives the whole output so far.
    while ((n = read(m_terminal, buffer, sizeof buffer)) > 0)
        m_terminalText.append(buffer, static_cast<std::size_t>(n));
    return m_terminalText;
}

CommandResult RunCommand(const std::string& program, const std::vector<std::string>& args,
                         const std::string& stdinText, const std::vector<std::string>& env)
{
    CommandRun run(program, args, stdinText, env);
    const int code = run.Wait();
    return {code, run.Stdout(), run.Stderr()};
}
