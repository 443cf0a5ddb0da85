// Test support: the built kotobel2-send run as a child process, with its
// standard input given and its output kept in files, so that a test can
// signal it while it runs and read what it printed.
#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

// Where the child's standard error goes: a file, or a pseudo-terminal in
// raw mode, for what the program shows on a terminal only.
enum class ErrorOutput { File, Terminal };

class CommandRun {
public:
    // Starts program with args (argv[0] added), standard input from
    // stdinText, the environment of the test with env ("NAME=value") on
    // top. The stop signals have their default dispositions in the child.
    CommandRun(const std::string& program, const std::vector<std::string>& args, const std::string& stdinText = {},
               const std::vector<std::string>& env = {}, ErrorOutput errorOutput = ErrorOutput::File);
    ~CommandRun();
    CommandRun(const CommandRun&) = delete;
    CommandRun& operator=(const CommandRun&) = delete;

    void Signal(int nSignal) const;
    // The exit code, 128 + the signal for a child killed by one, or -1 when
    // it did not end within timeout (it is then killed).
    int Wait(std::chrono::milliseconds timeout = std::chrono::seconds(60));
    bool Running();

    std::string Stdout() const;
    // Everything written to standard error so far, byte for byte.
    std::string Stderr() const;

private:
    std::string m_folder;
    int m_terminal = -1;
    mutable std::string m_terminalText;
    pid_t m_pid = -1;
    int m_status = -1;
};

// Runs to the end: the exit code.
struct CommandResult {
    int code;
    std::string out;
    std::string err;
};
CommandResult RunCommand(const std::string& program, const std::vector<std::string>& args,
                         const std::string& stdinText = {}, const std::vector<std::string>& env = {});
