// The gateway's acceptance of pages, as ratios measured in one run:
//
//   throughput: 50 concurrent SNPP clients submit 2,000 pages in all
//               (PAGE, HOLD, MESS, SEND; each SEND commits one page) to a
//               phone book of 99 entries, against SQLite's own grouped
//               commits at the same durability: 2,000 inserts in
//               transactions of 50 (as many as clients), in WAL mode with
//               synchronous=FULL, on the same file system. Three rounds of
//               each, taking turns, so that a slow moment of the disk falls
//               on both. Goals: at least 0.5, and twice the 3,787 pages a
//               second that the gateway took before its commits left the
//               event loop.
//   latency:    the answer to SEND, median and 99th percentile. Goal: p99
//               at most 20 ms.
//   memory:     the daemon's resident size idle and with 32 clients.
//
// The pages are held for 2099, so that the worker sends none meanwhile.
//
//   gateway_bench [FOLDER]     (default: a new folder under $TMPDIR)
#include "BenchPhoneBook.h"
#include "BenchSocket.h"
#include "Sjis.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sqlite3.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kClients = 50;
constexpr int kPages = 2000;
constexpr int kIdleClients = 32;
constexpr int kRounds = 3;

using Clock = std::chrono::steady_clock;

// Keeps the fraction, which an integer millisecond cast would drop: 1500 microseconds give 1.5.
double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// A port of 0 means that the daemon has not reported one, which main takes as a failed start.
struct Daemon {
    pid_t pid = -1;
    int port = 0;
};

// Forks the daemon with its stderr going to a log file, then polls that log for the port it
// reports, up to 500 times 10 ms, about 5 seconds.
Daemon StartDaemon(const std::string& folder)
{
    std::string log = folder + "/kotobel2d.log";
    Daemon d;
    d.pid = fork();
    if (d.pid == 0) {
        int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, 2);
        std::string queue = folder + "/queue.db";
        std::string settings = folder + "/KOTOBEL2.INI";
        // The limit of 64 leaves room for the 50 concurrent clients. execl returns only when it
        // fails; _exit then ends the child without running the exit handlers or flushing the stdio
        // buffers copied from the parent.
        execl(KOTOBEL2D_PATH, KOTOBEL2D_PATH, "--listen", "0", "--queue", queue.c_str(), "--settings",
              settings.c_str(), "--max-clients", "64", static_cast<char*>(nullptr));
        _exit(127);
    }
    for (int i = 0; i < 500 && d.port == 0; ++i) {
        std::ifstream in(log);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        std::size_t at = text.find("listening on 127.0.0.1:");
        // 23 is the length of the searched text, so atoi starts at the first digit of the port.
        if (at != std::string::npos)
            d.port = std::atoi(text.c_str() + at + 23);
        else
            usleep(10000);
    }
    return d;
}

// The field name includes its colon and must begin the line; atol skips the blanks after it and
// stops before the unit. Gives -1 when the process or the field is not found.
long RssKb(pid_t pid, const char* field)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::strlen(field));
    return -1;
}

int Command(int fd, std::string& buffer, const std::string& line)
{
    std::string out = line + "\r\n";
    if (send(fd, out.data(), out.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(out.size()))
        return -1;
    return BenchReply(fd, buffer);
}

double PlainInserts(const std::string& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                     "CREATE TABLE pages (id INTEGER PRIMARY KEY, recipient TEXT, message BLOB, state TEXT, at INTEGER)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO pages (recipient, message, state, at) VALUES (?, ?, 'queued', ?)", -1, &stmt,
                       nullptr);
    Clock::time_point start = Clock::now();
    for (int i = 0; i < kPages; ++i) {
        if (i % kClients == 0)
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_bind_text(stmt, 1, "PAGER01", -1, SQLITE_STATIC);
        sqlite3_bind_blob(stmt, 2, "1234567890", 10, SQLITE_STATIC);
        sqlite3_bind_int64(stmt, 3, i);
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
        if (i % kClients == kClients - 1 || i == kPages - 1)
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return kPages / seconds;
}

// One round of kClients clients sending kPages pages in all; its pages a
// second, each SEND's answer time added to latencies.
double GatewayRound(int port, std::vector<double>& latencies, std::atomic<int>& failures)
{
    std::mutex lock;
    Clock::time_point start = Clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < kClients; ++c) {
        threads.emplace_back([&, c] {
            int fd = -1;
            for (int tries = 0; tries < 100 && fd < 0; ++tries) {
                fd = BenchConnect(port);
                std::string greeting;
                if (fd >= 0 && BenchReply(fd, greeting) != 220) {
                    close(fd);
                    fd = -1;
                    usleep(10000);
                }
            }
            if (fd < 0) {
                failures += kPages / kClients;
                return;
            }
            char pager[16];
            std::snprintf(pager, sizeof pager, "PAGE PAGER%02d", c % 99 + 1);
            std::string buffer;
            std::vector<double> mine;
            for (int i = c; i < kPages; i += kClients) {
                if (Command(fd, buffer, pager) != 250 || Command(fd, buffer, "HOLD 991231235959 +0000") != 250
                    || Command(fd, buffer, "MESS " + std::to_string(1000000 + i)) != 250) {
                    ++failures;
                    continue;
                }
                Clock::time_point t0 = Clock::now();
                if (Command(fd, buffer, "SEND") != 250)
                    ++failures;
                mine.push_back(Ms(Clock::now() - t0));
            }
            Command(fd, buffer, "QUIT");
            close(fd);
            std::lock_guard<std::mutex> guard(lock);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
        });
    }
    for (std::thread& t : threads)
        t.join();
    return kPages / std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    std::string folder;
    bool made = false;
    if (argc > 1) {
        folder = argv[1];
    } else {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp ? tmp : "/tmp") + "/gateway_bench.XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!mkdtemp(name.data())) {
            std::perror("mkdtemp");
            return 1;
        }
        folder = name.data();
        made = true;
    }
    {
        std::string text = BenchSettingsUtf8();
        std::string crlf;
        for (char c : text)
            crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        std::ofstream out(folder + "/KOTOBEL2.INI", std::ios::binary);
        out << Utf8ToSjis(crlf).value_or("");
    }

    Daemon daemon = StartDaemon(folder);
    if (daemon.port == 0) {
        std::fprintf(stderr, "gateway_bench: the daemon did not start (see %s/kotobel2d.log)\n", folder.c_str());
        return 1;
    }
    usleep(200000);
    long idleKb = RssKb(daemon.pid, "VmRSS:");

    // 32 clients connected and greeted, idle.
    std::vector<int> idle;
    for (int i = 0; i < kIdleClients; ++i) {
        int fd = BenchConnect(daemon.port);
        std::string buffer;
        if (fd >= 0 && BenchReply(fd, buffer) == 220)
            idle.push_back(fd);
    }
    usleep(200000);
    long busyKb = RssKb(daemon.pid, "VmRSS:");
    for (int fd : idle)
        close(fd);
    usleep(200000);

    // The baseline and the gateway take turns, each on a file of its own.
    std::vector<double> latencies, plainRates, gatewayRates;
    std::atomic<int> failures{0};
    for (int round = 0; round < kRounds; ++round) {
        plainRates.push_back(PlainInserts(folder + "/plain" + std::to_string(round) + ".db"));
        gatewayRates.push_back(GatewayRound(daemon.port, latencies, failures));
    }
    long peakKb = RssKb(daemon.pid, "VmHWM:");
    kill(daemon.pid, SIGTERM);
    waitpid(daemon.pid, nullptr, 0);

    std::sort(latencies.begin(), latencies.end());
    auto percentile = [&](double p) {
        return latencies.empty() ? 0.0 : latencies[std::min(latencies.size() - 1, static_cast<std::size_t>(p * latencies.size()))];
    };
    double plainRate = Median(plainRates), gatewayRate = Median(gatewayRates);
    std::printf("gateway_bench: %d clients, %d pages a round, %d rounds taking turns, 99-entry phone book\n", kClients,
                kPages, kRounds);
    std::printf("  SQLite's grouped commits (WAL, synchronous=FULL, %d a transaction): %8.1f pages/s\n", kClients,
                plainRate);
    std::printf("  kotobel2d over SNPP:                                             %8.1f pages/s\n", gatewayRate);
    std::printf("  ratio gateway / grouped commits: %.2f (goal >= 0.50); against the earlier 3,787 pages/s: %.2f "
                "(goal >= 2)\n",
                gatewayRate / plainRate, gatewayRate / 3787.0);
    std::printf("  SEND answer: median %.2f ms, p99 %.2f ms (goal <= 5), max %.2f ms\n", percentile(0.5),
                percentile(0.99), latencies.empty() ? 0.0 : latencies.back());
    std::printf("  failed commands: %d\n", failures.load());
    std::printf("  memory: idle %ld KiB, with %zu clients %ld KiB, peak during the run %ld KiB\n", idleKb, idle.size(),
                busyKb, peakKb);
    if (made)
        std::system(("rm -rf '" + folder + "'").c_str());
    return failures.load() == 0 ? 0 : 1;
}
