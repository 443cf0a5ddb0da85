// The gateway's HTTP API against its SNPP side, as ratios measured in one
// run, the two taking turns round by round:
//
//   throughput: 50 concurrent clients submit 1,000 pages in all, over HTTP
//               (POST /v1/pages on a kept-alive connection) and over SNPP
//               (PAGE, HOLD, MESS, SEND). Goal: HTTP at least 0.8 of SNPP.
//   latency:    the answer to a POST, 99th percentile. Goal: at most 20 ms.
//   alerts:     one Alertmanager notification of 1,000 alerts, from the
//               request to its answer, the pages committed. Goal: 1 s.
//
// The pages are held for a year, so that the worker sends none meanwhile.
//
//   http_bench [FOLDER]     (default: a new folder under $TMPDIR)
#include "BenchPhoneBook.h"
#include "BenchSocket.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Stays below the 64 clients that StartDaemon allows. Each client sends kPages / kClients pages,
// here 1000 / 50 = 20; keep kPages a multiple, because the division drops a remainder while the
// rate is still worked out from kPages.
constexpr int kClients = 50;
constexpr int kPages = 1000;
constexpr int kRounds = 3;
constexpr int kAlerts = 1000;

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// A port of 0 means that the log has not named it yet; main takes a 0 that is left after
// StartDaemon as a failed start.
struct Daemon {
    pid_t pid = -1;
    int snppPort = 0;
    int httpPort = 0;
};

int PortAfter(const std::string& text, const std::string& marker)
{
    std::size_t at = text.find(marker);
    return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + marker.size());
}

Daemon StartDaemon(const std::string& folder)
{
    std::string log = folder + "/kotobel2d.log";
    Daemon d;
    // The fork comes before any client thread exists, so the child starts as a copy of a
    // single-threaded process.
    d.pid = fork();
    if (d.pid == 0) {
        int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, 2);
        std::string queue = folder + "/queue.db";
        std::string settings = folder + "/KOTOBEL2.INI";
        // Both listeners ask for port 0, so the kernel picks free ports and a run cannot collide
        // with another service. The chosen numbers are known only from the log, which is the
        // child's stderr.
        execl(KOTOBEL2D_PATH, KOTOBEL2D_PATH, "--listen", "0", "--http", "127.0.0.1:0", "--queue", queue.c_str(),
              "--settings", settings.c_str(), "--max-clients", "64", static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit leaves the stdio buffers and exit handlers copied
        // from the parent alone; the parent notices the failure by the ports staying 0.
        _exit(127);
    }
    // Rereads the whole log up to 500 times, 10 ms apart, so it gives up after about 5 seconds.
    for (int i = 0; i < 500 && (d.snppPort == 0 || d.httpPort == 0); ++i) {
        std::ifstream in(log);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        d.snppPort = PortAfter(text, "listening on 127.0.0.1:");
        d.httpPort = PortAfter(text, "HTTP API on 127.0.0.1:");
        usleep(10000);
    }
    return d;
}

bool SendAll(int fd, const std::string& data)
{
    // MSG_NOSIGNAL makes a closed connection an error result here instead of a SIGPIPE that would
    // end the whole bench. A short count is a failure too; the rest is not sent again.
    return send(fd, data.data(), data.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(data.size());
}

// The status of one HTTP response on fd; its body is read and dropped.
int HttpResponse(int fd, std::string& buffer)
{
    std::size_t end;
    // The header may arrive in several pieces, or be in buffer already from an earlier read, so
    // the search comes before each recv.
    while ((end = buffer.find("\r\n\r\n")) == std::string::npos) {
        char chunk[4096];
        ssize_t got = recv(fd, chunk, sizeof chunk, 0);
        if (got <= 0)
            return -1;
        buffer.append(chunk, static_cast<std::size_t>(got));
    }
    // "HTTP/1.1 " is 9 characters long, so "HTTP/1.1 201 Created" gives 201.
    const int status = std::atoi(buffer.c_str() + 9);
    std::size_t length = 0;
    std::size_t at = buffer.find("Content-Length:");
    if (at == std::string::npos)
        at = buffer.find("content-length:");
    // The name must stand before the blank line, or a body with the same words would set the
    // length. 15 is the length of "Content-Length:"; strtoul skips the space after it.
    if (at != std::string::npos && at < end)
        length = std::strtoul(buffer.c_str() + at + 15, nullptr, 10);
    // The body starts 4 bytes after end. With end at 100 and a length of 20, the response is
    // complete at 124 bytes.
    while (buffer.size() < end + 4 + length) {
        char chunk[4096];
        ssize_t got = recv(fd, chunk, sizeof chunk, 0);
        if (got <= 0)
            return -1;
        buffer.append(chunk, static_cast<std::size_t>(got));
    }
    // Removes just this response, so that the next call on the kept-alive connection starts at a
    // status line.
    buffer.erase(0, end + 4 + length);
    return status;
}

std::string Post(const std::string& path, const std::string& body)
{
    // The length is in bytes, as HTTP wants it, not in characters: each halfwidth kana of the
    // message takes three bytes in UTF-8.
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: "
         + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Shared by the client threads of a round, which add to it under the mutex; RunRound hands it on
// only after joining them all.
struct Round {
    double pagesPerSecond = 0;
    std::vector<double> latenciesMs;
    int failures = 0;
};

// One client's share of a round: its pages, one after another.
void Client(bool http, int port, int pages, int client, Round& round, std::mutex& mutex)
{
    int fd = BenchConnect(port);
    std::string buffer;
    // Collected per thread and merged once at the end, so that the clients do not wait for each
    // other's lock between pages.
    std::vector<double> mine;
    // Without a connection all of the client's pages count as failed, and the loop below, which
    // runs only while failures is 0, is skipped.
    int failures = fd < 0 ? pages : 0;
    // An SNPP server speaks first, with 220; over HTTP there is nothing to read before the first
    // request.
    if (fd >= 0 && !http && BenchReply(fd, buffer) != 220)
        failures = pages;
    char name[16];
    // Client 0 pages PAGER01 and client 49 PAGER50; the modulo keeps the number within 01 to 99.
    std::snprintf(name, sizeof name, "PAGER%02d", client % 99 + 1);
    for (int i = 0; i < pages && failures == 0; ++i) {
        Clock::time_point start = Clock::now();
        bool ok;
        if (http) {
            ok = SendAll(fd, Post("/v1/pages", std::string("{\"to\":[\"") + name
                                                   + "\"],\"text\":\"ｻｰﾊﾞ\",\"hold_until\":\"2099-01-01T00:00:00Z\"}"))
              && HttpResponse(fd, buffer) == 201;
        } else {
            // The three commands go out in one send, and their replies are then read in order,
            // which saves two round trips a page.
            ok = SendAll(fd, std::string("PAGE ") + name + "\r\nHOLD 990101000000\r\nMESS ｻｰﾊﾞ\r\n")
              && BenchReply(fd, buffer) == 250 && BenchReply(fd, buffer) == 250 && BenchReply(fd, buffer) == 250;
            // Restarts the clock, so that an SNPP latency covers SEND alone, while an HTTP one
            // covers the whole POST. The round's rate includes everything on both sides.
            start = Clock::now();
            ok = ok && SendAll(fd, "SEND\r\n") && BenchReply(fd, buffer) == 250;
        }
        if (!ok) {
            ++failures;
            // Replies are matched to commands by order alone, so the connection is given up after
            // a failed exchange.
            break;
        }
        mine.push_back(Ms(Clock::now() - start));
    }
    if (fd >= 0)
        close(fd);
    std::lock_guard<std::mutex> lock(mutex);
    round.latenciesMs.insert(round.latenciesMs.end(), mine.begin(), mine.end());
    round.failures += failures;
}

Round RunRound(bool http, int port)
{
    Round round;
    std::mutex mutex;
    std::vector<std::thread> threads;
    // Taken before the threads start, so connecting and greeting count in the rate of both
    // protocols.
    Clock::time_point start = Clock::now();
    for (int c = 0; c < kClients; ++c)
        threads.emplace_back(Client, http, port, kPages / kClients, c, std::ref(round), std::ref(mutex));
    // The threads hold references to round and mutex, so they must end before this function
    // returns.
    for (std::thread& t : threads)
        t.join();
    round.pagesPerSecond = kPages / std::chrono::duration<double>(Clock::now() - start).count();
    return round;
}

double Percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    // Sorts the function's own copy; the caller's order stays. The index is rounded down: of 3
    // values p = 0.5 picks index 1, the middle one, and of 3,000 values p = 0.99 picks index 2969.
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

// One notification of kAlerts firing alerts; the milliseconds to its answer.
double Alerts(int port, int round)
{
    std::string body = "{\"version\":\"4\",\"status\":\"firing\",\"receiver\":\"pager\",\"alerts\":[";
    for (int i = 0; i < kAlerts; ++i) {
        // Instance and fingerprint differ within a notification and startsAt differs between
        // rounds, so no alert is sent twice. Round 0 gives 2027-01-01; the fixed "0" before the
        // day allows at most nine rounds.
        body += (i ? "," : "") + std::string("{\"status\":\"firing\",\"labels\":{\"alertname\":\"Down\",\"instance\":\"web")
              + std::to_string(i) + "\"},\"annotations\":{\"pager\":\"WEB DOWN\"},\"startsAt\":\"2027-01-0" +
              std::to_string(round + 1) + "T00:00:00Z\",\"fingerprint\":\"f" + std::to_string(i) + "\"}";
    }
    body += "]}";
    int fd = BenchConnect(port);
    std::string buffer;
    // The body is built and the connection made before the clock starts.
    Clock::time_point start = Clock::now();
    const bool ok = fd >= 0 && SendAll(fd, Post("/v1/alertmanager?to=PAGER01", body)) && HttpResponse(fd, buffer) == 200;
    const double ms = Ms(Clock::now() - start);
    if (fd >= 0)
        close(fd);
    return ok ? ms : -1;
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
        std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/http_bench.XXXXXX";
        // mkdtemp writes the final name over the X characters, so it needs a writable,
        // NUL-terminated buffer.
        std::vector<char> path(tmpl.begin(), tmpl.end());
        path.push_back('\0');
        if (!mkdtemp(path.data())) {
            std::perror("mkdtemp");
            return 1;
        }
        folder = path.data();
        // Only a folder made here is removed at the end; one named on the command line stays.
        made = true;
    }
    {
        std::ofstream settings(folder + "/KOTOBEL2.INI", std::ios::binary);
        std::string utf8 = BenchSettingsUtf8();
        // The settings file is Shift-JIS; iconv keeps this file free of a
        // converter of its own.
        FILE* iconv = popen(("iconv -f UTF-8 -t CP932 > '" + folder + "/KOTOBEL2.INI'").c_str(), "w");
        // pclose waits for iconv and returns its status, so the file is complete before the daemon
        // starts and reads it.
        if (!iconv || std::fwrite(utf8.data(), 1, utf8.size(), iconv) != utf8.size() || pclose(iconv) != 0) {
            std::fprintf(stderr, "http_bench: cannot write the settings file\n");
            return 1;
        }
    }
    Daemon daemon = StartDaemon(folder);
    if (daemon.snppPort == 0 || daemon.httpPort == 0) {
        std::fprintf(stderr, "http_bench: the daemon did not start; see %s/kotobel2d.log\n", folder.c_str());
        return 1;
    }
    std::vector<double> snpp, http, httpLatency, alerts;
    int failures = 0;
    for (int round = 0; round < kRounds; ++round) {
        Round s = RunRound(false, daemon.snppPort);
        Round h = RunRound(true, daemon.httpPort);
        snpp.push_back(s.pagesPerSecond);
        http.push_back(h.pagesPerSecond);
        httpLatency.insert(httpLatency.end(), h.latenciesMs.begin(), h.latenciesMs.end());
        failures += s.failures + h.failures;
        // Runs after both rounds have joined their clients, so the notification does not compete
        // with their pages.
        alerts.push_back(Alerts(daemon.httpPort, round));
    }
    kill(daemon.pid, SIGTERM);
    // Waits for the daemon to end before its folder may be removed.
    waitpid(daemon.pid, nullptr, 0);
    double snppMedian = Percentile(snpp, 0.5), httpMedian = Percentile(http, 0.5);
    std::printf("HTTP against SNPP, %d clients, %d pages a round, %d rounds taking turns:\n", kClients, kPages,
                kRounds);
    std::printf("  SNPP %.0f pages/s, HTTP %.0f pages/s (medians): ratio %.2f (goal at least 0.8)\n", snppMedian,
                httpMedian, snppMedian > 0 ? httpMedian / snppMedian : 0.0);
    std::printf("  POST /v1/pages: median %.2f ms, p99 %.2f ms (goal p99 at most 20 ms)\n",
                Percentile(httpLatency, 0.5), Percentile(httpLatency, 0.99));
    std::printf("  %d alerts in one notification: %.0f ms (median of %d; goal at most 1000 ms)\n", kAlerts,
                Percentile(alerts, 0.5), kRounds);
    if (failures > 0)
        std::printf("  %d pages were not accepted\n", failures);
    if (made)
        std::system(("rm -rf '" + folder + "'").c_str());
    // Reports failed pages only; a missed goal shows in the printed figures, not in the exit
    // status.
    return failures > 0 ? 1 : 0;
}
