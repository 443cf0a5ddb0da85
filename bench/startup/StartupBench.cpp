// Measures, in one run, how long kotobel2 takes from its start until its
// send window is shown and how much memory it takes at most, each against a
// minimal Qt Widgets program that shows one empty dialog, measured the same
// way: both run on a private Xvfb, "shown" is the moment the X server maps
// the program's first top-level window, seen by this program as an X client
// of its own, and the peak memory is the largest resident set of the process
// (ru_maxrss) when it is ended half a second after that. For information it
// also measures the minimal dialog with one line of Japanese text, whose
// start includes the font system's as kotobel2's does. The programs run in
// turn, after one warm-up run each; the medians are printed.
//
// Usage: bench_startup [rounds]   (default 9)
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iterator>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kWaitLimit = std::chrono::seconds(30);
constexpr auto kSettle = std::chrono::milliseconds(500);

// The send window's caption as the window system gets it, in UTF-8.
constexpr const char kSendWindowTitle[] = "Ｐベルにメッセージを送りますよ";

struct Sample {
    double ms = 0;
    long peakKiB = 0;
};

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "bench_startup: %s\n", what.c_str());
    std::exit(1);
}

// Starts a child in folder with standard output and error discarded.
pid_t Spawn(const std::vector<std::string>& argv, const fs::path& folder, int keepFd = -1)
{
    pid_t pid = fork();
    if (pid < 0)
        Fail(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        if (keepFd >= 0)
            fcntl(keepFd, F_SETFD, 0);
        if (chdir(folder.c_str()) != 0)
            _exit(127);
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    return pid;
}

// Xvfb on a display number of its own choice; gives the display name.
std::string StartXServer(pid_t& server)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        Fail("pipe");
    server = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-nolisten", "tcp", "-noreset", "-screen", "0",
                       "1024x768x24"},
        fs::current_path(), fds[1]);
    close(fds[1]);
    std::string number;
    auto deadline = Clock::now() + kWaitLimit;
    char c = 0;
    while (number.empty() || c != '\n') {
        struct pollfd pfd {fds[0], POLLIN, 0};
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || poll(&pfd, 1, static_cast<int>(left.count())) != 1)
            Fail("Xvfb did not report its display number");
        if (read(fds[0], &c, 1) != 1)
            Fail("Xvfb ended before it was ready");
        if (c >= '0' && c <= '9')
            number += c;
    }
    close(fds[0]);
    return ":" + number;
}

void EndChild(pid_t pid, struct rusage* usage = nullptr)
{
    kill(pid, SIGTERM);
    int status = 0;
    struct rusage ignored {};
    wait4(pid, &status, 0, usage ? usage : &ignored);
}

class Watcher {
public:
    explicit Watcher(const std::string& display)
    {
        int screenNumber = 0;
        m_connection = xcb_connect(display.c_str(), &screenNumber);
        if (xcb_connection_has_error(m_connection))
            Fail("cannot connect to " + display);
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&screens);
        m_root = screens.data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
        m_utf8String = Atom("UTF8_STRING");
        m_netWmName = Atom("_NET_WM_NAME");
    }
    ~Watcher() { xcb_disconnect(m_connection); }

    // Waits until a top-level window is mapped, or until the limit; gives
    // the window and the time of the event's arrival.
    std::optional<std::pair<xcb_window_t, Clock::time_point>> WaitForMap(Clock::time_point deadline)
    {
        while (Clock::now() < deadline) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                auto now = Clock::now();
                bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY
                    && !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
                xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
                std::free(event);
                if (mapped)
                    return std::make_pair(window, now);
            }
            if (xcb_connection_has_error(m_connection))
                Fail("lost the X server");
            struct pollfd pfd {xcb_get_file_descriptor(m_connection), POLLIN, 0};
            poll(&pfd, 1, 5);
        }
        return std::nullopt;
    }

    // Throws away the events that arrived meanwhile.
    void Drain()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
            std::free(event);
    }

    std::string Title(xcb_window_t window)
    {
        auto cookie = xcb_get_property(m_connection, 0, window, m_netWmName, m_utf8String, 0, 256);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection, cookie, nullptr);
        std::string title;
        if (reply) {
            title.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                static_cast<std::size_t>(xcb_get_property_value_length(reply)));
            std::free(reply);
        }
        return title;
    }

private:
    xcb_atom_t Atom(const char* name)
    {
        auto cookie = xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(m_connection, cookie, nullptr);
        if (!reply)
            Fail(std::string("no atom ") + name);
        xcb_atom_t atom = reply->atom;
        std::free(reply);
        return atom;
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_utf8String = 0;
    xcb_atom_t m_netWmName = 0;
};

struct Program {
    const char* name;
    fs::path exe;
    fs::path folder;
    const char* title; // the caption the first window must have, or null
};

Sample Measure(Watcher& watcher, const Program& program)
{
    watcher.Drain();
    auto start = Clock::now();
    pid_t pid = Spawn({program.exe.string()}, program.folder);
    auto mapped = watcher.WaitForMap(start + kWaitLimit);
    if (!mapped) {
        EndChild(pid);
        Fail(std::string(program.name) + " showed no window");
    }
    Sample sample;
    sample.ms = std::chrono::duration<double, std::milli>(mapped->second - start).count();
    if (program.title && watcher.Title(mapped->first) != program.title) {
        EndChild(pid);
        Fail(std::string(program.name) + " showed another window first: \"" + watcher.Title(mapped->first)
            + "\"");
    }
    usleep(static_cast<useconds_t>(std::chrono::microseconds(kSettle).count()));
    struct rusage usage {};
    EndChild(pid, &usage);
    sample.peakKiB = usage.ru_maxrss;
    return sample;
}

template <typename T> T Median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A folder holding a copy of kotobel2 and its default settings file, so
// that the benchmark never writes a settings file of the build.
fs::path ProgramFolder()
{
    char pattern[] = "/tmp/bench_startup-XXXXXX";
    if (!mkdtemp(pattern))
        Fail("cannot make a temporary folder");
    fs::path folder = pattern;
    fs::copy_file(KOTOBEL2_EXE, folder / "kotobel2");
    fs::copy_file(KOTOBEL2_DEFAULT_INI, folder / "KOTOBEL2.INI");
    return folder;
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = argc > 1 ? std::atoi(argv[1]) : 9;
    if (rounds < 1) {
        std::fprintf(stderr, "usage: bench_startup [rounds]\n");
        return 2;
    }
    pid_t server = 0;
    std::string display = StartXServer(server);
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    unsetenv("WAYLAND_DISPLAY");

    fs::path folder = ProgramFolder();
    const Program programs[] = {
        {"kotobel2", folder / "kotobel2", folder, kSendWindowTitle},
        {"minimal dialog", MINIMAL_DIALOG_EXE, folder, nullptr},
        {"minimal dialog with text", MINIMAL_TEXT_DIALOG_EXE, folder, nullptr},
    };
    constexpr std::size_t kPrograms = std::size(programs);
    std::vector<Sample> samples[kPrograms];
    {
        Watcher watcher(display);
        for (const Program& program : programs)
            Measure(watcher, program);
        for (int round = 0; round < rounds; ++round)
            for (std::size_t i = 0; i < kPrograms; ++i)
                samples[i].push_back(Measure(watcher, programs[i]));
    }
    EndChild(server);
    fs::remove_all(folder);

    double ms[kPrograms];
    long kib[kPrograms];
    for (std::size_t i = 0; i < kPrograms; ++i) {
        std::vector<double> times;
        std::vector<long> peaks;
        for (const Sample& sample : samples[i]) {
            times.push_back(sample.ms);
            peaks.push_back(sample.peakKiB);
        }
        ms[i] = Median(times);
        kib[i] = Median(peaks);
    }
    std::printf("median of %d runs each, under Xvfb\n", rounds);
    std::printf("start to window shown: kotobel2 %.1f ms, minimal dialog %.1f ms, ratio %.2f (goal < 1.3)\n",
        ms[0], ms[1], ms[0] / ms[1]);
    std::printf("peak memory:           kotobel2 %ld KiB, minimal dialog %ld KiB, ratio %.2f (goal < 1.3)\n",
        kib[0], kib[1], static_cast<double>(kib[0]) / static_cast<double>(kib[1]));
    // For information: against the minimal dialog that also draws one line
    // of Japanese text, the font system's start is on both sides.
    std::printf("with one line of text: minimal dialog %.1f ms and %ld KiB; kotobel2 ratios %.2f and %.2f\n",
        ms[2], kib[2], ms[0] / ms[2], static_cast<double>(kib[0]) / static_cast<double>(kib[2]));
    return 0;
}
