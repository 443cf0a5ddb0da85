// The gateway on a shared PostgreSQL queue, as figures measured in one run:
//
//   intake:   50 concurrent SNPP clients submit 2,000 pages (PAGE, HOLD,
//             MESS, SEND) to kotobel2d on the PostgreSQL queue, against
//             plain libpq inserts of the same rows (a page and its history
//             row) on one connection, in transactions of as many pages as
//             the gateway's own commits held on average in that round
//             (read from the rows' transaction ids). The two alternate,
//             round after round, so that a slow moment of the disk falls on
//             both. Goal: gateway / plain at least 0.5.
//   takeover: a gateway killed with SIGKILL in the middle of a send, with
//             its virtual modem: the time until another gateway takes its
//             page back. Goal: within the lease + 1 s of the kill.
//
// Run against a private cluster: `cmake --build build --target
// bench_shared_queue`, or
//
//   postgres_cluster.py shared_queue_bench [FOLDER]   (the URI in
//   KOTOBEL2_TEST_PG_URI; FOLDER default: a new one under $TMPDIR, removed)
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
#include <filesystem>
#include <fstream>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kClients = 50;
constexpr int kPages = 2000;
constexpr int kRounds = 3;
constexpr int kTakeovers = 3;
// The takeover's gateways: periods and the lease at a tenth, so that the
// lease is 3 s and a send lasts about 3.5 s.
constexpr const char* kScale = "0.1";
constexpr const char* kLeaseSeconds = "30";
constexpr double kLease = 3.0;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

std::string SettingsText(const std::string& port)
{
    std::string text = "[モデム情報]\n初期化コマンド=ATZ\nポート=COM1\n回線タイプ=TONE\n"
                       "[送信情報]\nNTT DOCOMO終了コード=##\nNTT DOCOMO WAIT=03\nTOKYO TELE-MESSAGE終了コード=#\n"
                       "TOKYO TELE-MESSAGE WAIT=02\n"
                       "[登録情報]\n登録数=01\n最終コール番号=01\n登録名称01=やまだ たろう\n登録番号01=0201234567\n"
                       "会社名01=NTT DOCOMO\n";
    if (!port.empty())
        text += "[Ports]\nCOM1=" + port + "\n";
    std::string crlf;
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return Utf8ToSjis(crlf).value_or("");
}

// A child process, its standard error in a file.
pid_t Spawn(const std::vector<std::string>& args, const std::string& log)
{
    pid_t pid = fork();
    if (pid == 0) {
        int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, 2);
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Waits up to 10 s for text in the file; what follows it, or empty.
std::string WaitForText(const std::string& path, const std::string& text)
{
    for (int i = 0; i < 1000; ++i) {
        std::string all = ReadFile(path);
        std::size_t at = all.find(text);
        if (at != std::string::npos)
            return all.substr(at + text.size());
        usleep(10000);
    }
    return {};
}

struct Gateway {
    pid_t pid = -1;
    pid_t modem = -1;
    int port = 0;

    void Stop(int sig = SIGTERM)
    {
        for (pid_t* p : {&pid, &modem}) {
            if (*p > 0) {
                kill(*p, sig);
                waitpid(*p, nullptr, 0);
                *p = -1;
            }
        }
    }
};

// A gateway on the queue uri in its own folder; with a virtual modem when
// withModem.
Gateway StartGateway(const std::string& folder, const std::string& uri, bool withModem)
{
    std::filesystem::create_directories(folder);
    Gateway g;
    std::string port;
    std::vector<std::string> extra;
    if (withModem) {
        port = folder + "/modem";
        g.modem = Spawn({KOTOBEL2_MODEM_PATH, "--link", port, "--log", folder + "/modem.log", "--time-scale", kScale},
                        folder + "/modem.err");
        WaitForText(folder + "/modem.log", "READY");
        extra = {"--time-scale", kScale, "--lease", kLeaseSeconds};
    }
    std::ofstream(folder + "/KOTOBEL2.INI", std::ios::binary) << SettingsText(port);
    std::vector<std::string> args = {KOTOBEL2D_PATH, "--listen", "0", "--queue", uri, "--settings",
                                     folder + "/KOTOBEL2.INI", "--max-clients", "64"};
    args.insert(args.end(), extra.begin(), extra.end());
    g.pid = Spawn(args, folder + "/kotobel2d.log");
    g.port = std::atoi(WaitForText(folder + "/kotobel2d.log", "listening on 127.0.0.1:").c_str());
    return g;
}

class Db {
public:
    explicit Db(const std::string& uri) : m_conn(PQconnectdb(uri.c_str())) { Exec("SET client_min_messages = warning"); }
    ~Db() { PQfinish(m_conn); }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    bool Ok() const { return PQstatus(m_conn) == CONNECTION_OK; }
    // The first value of the result, or empty.
    std::string Exec(const std::string& sql)
    {
        PGresult* r = PQexec(m_conn, sql.c_str());
        std::string value = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
        if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK)
            std::fprintf(stderr, "shared_queue_bench: %s: %s", sql.c_str(), PQresultErrorMessage(r));
        PQclear(r);
        return value;
    }
    PGconn* Conn() { return m_conn; }

private:
    PGconn* m_conn;
};

// Sends line (when not empty) and reads one reply line; its code or -1.
int Say(int fd, std::string& pending, const std::string& line)
{
    std::string out = line + "\r\n";
    if (!line.empty() && send(fd, out.data(), out.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(out.size()))
        return -1;
    std::size_t nl;
    while ((nl = pending.find('\n')) == std::string::npos) {
        char chunk[512];
        ssize_t got = recv(fd, chunk, sizeof chunk, 0);
        if (got <= 0)
            return -1;
        pending.append(chunk, static_cast<std::size_t>(got));
    }
    int code = std::atoi(pending.c_str());
    pending.erase(0, nl + 1);
    return code;
}

// 50 clients submit kPages held pages; pages a second, failures counted.
double GatewayRound(int port, std::atomic<int>& failures)
{
    Clock::time_point start = Clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < kClients; ++c) {
        threads.emplace_back([&, c] {
            int fd = BenchConnect(port);
            std::string pending;
            if (fd < 0 || Say(fd, pending, "") != 220) {
                failures += kPages / kClients;
                if (fd >= 0)
                    close(fd);
                return;
            }
            for (int i = c; i < kPages; i += kClients) {
                if (Say(fd, pending, "PAGE 1") != 250 || Say(fd, pending, "HOLD 991231235959 +0000") != 250
                    || Say(fd, pending, "MESS " + std::to_string(1000000 + i)) != 250
                    || Say(fd, pending, "SEND") != 250)
                    ++failures;
            }
            Say(fd, pending, "QUIT");
            close(fd);
        });
    }
    for (std::thread& t : threads)
        t.join();
    return kPages / Seconds(Clock::now() - start);
}

// kPages pages and their history rows in transactions of group pages, with
// prepared statements, as the gateway writes them; pages a second.
double PlainRound(Db& db, int group)
{
    const char* page = "INSERT INTO plain_pages (recipient, name, number, carrier, message, state, not_before, "
                       "created, updated) VALUES ($1, $2::bytea, $3::bytea, 0, $4::bytea, 'queued', $5, $5, $5) "
                       "RETURNING id";
    const char* event = "INSERT INTO plain_events (page_id, at, state, reason) VALUES ($1, $2, 'queued', '')";
    PQclear(PQprepare(db.Conn(), "page", page, 0, nullptr));
    PQclear(PQprepare(db.Conn(), "event", event, 0, nullptr));
    Clock::time_point start = Clock::now();
    for (int i = 0; i < kPages;) {
        db.Exec("BEGIN");
        for (int n = 0; n < group && i < kPages; ++n, ++i) {
            std::string message = std::to_string(1000000 + i);
            std::string at = std::to_string(4102444799000LL);
            const char* values[] = {"やまだ たろう", "name", "0201234567", message.c_str(), at.c_str()};
            PGresult* r = PQexecPrepared(db.Conn(), "page", 5, values, nullptr, nullptr, 0);
            std::string id = PQresultStatus(r) == PGRES_TUPLES_OK ? PQgetvalue(r, 0, 0) : "0";
            PQclear(r);
            const char* eventValues[] = {id.c_str(), at.c_str()};
            PQclear(PQexecPrepared(db.Conn(), "event", 2, eventValues, nullptr, nullptr, 0));
        }
        db.Exec("COMMIT");
    }
    return kPages / Seconds(Clock::now() - start);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

int Intake(const std::string& uri, const std::string& folder)
{
    Db db(uri);
    db.Exec("DROP SCHEMA public CASCADE; CREATE SCHEMA public");
    Gateway g = StartGateway(folder + "/intake", uri, false);
    if (g.port == 0) {
        std::fprintf(stderr, "shared_queue_bench: the gateway did not start (see %s/intake/kotobel2d.log)\n",
                     folder.c_str());
        g.Stop();
        return 1;
    }
    db.Exec("CREATE TABLE plain_pages (LIKE pages INCLUDING ALL); "
            "CREATE TABLE plain_events (id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY, page_id bigint NOT NULL "
            "REFERENCES plain_pages (id) ON DELETE CASCADE, at bigint NOT NULL, state text NOT NULL, reason text "
            "NOT NULL DEFAULT ''); CREATE INDEX plain_events_page ON plain_events (page_id, id)");
    std::atomic<int> failures{0};
    std::vector<double> ratios;
    std::printf("shared_queue_bench: intake, %d SNPP clients, %d pages a round, %d rounds\n", kClients, kPages,
                kRounds);
    std::string last = "0";
    for (int round = 1; round <= kRounds; ++round) {
        double gateway = GatewayRound(g.port, failures);
        std::string commits = db.Exec("SELECT count(DISTINCT xmin::text) FROM pages WHERE id > " + last);
        last = db.Exec("SELECT coalesce(max(id), 0) FROM pages");
        double perCommit = commits.empty() || std::atoi(commits.c_str()) == 0
                             ? 1.0
                             : static_cast<double>(kPages) / std::atoi(commits.c_str());
        int group = std::max(1, static_cast<int>(perCommit + 0.5));
        double plain = PlainRound(db, group);
        ratios.push_back(gateway / plain);
        std::printf("  round %d: kotobel2d %8.1f pages/s (%.1f pages a commit); plain libpq, %d a commit, "
                    "%8.1f pages/s; ratio %.2f\n",
                    round, gateway, perCommit, group, plain, gateway / plain);
    }
    g.Stop();
    std::printf("  ratio gateway / plain libpq inserts, median of %d rounds: %.2f (goal >= 0.50); failed "
                "commands: %d\n",
                kRounds, Median(ratios), failures.load());
    return failures.load() == 0 ? 0 : 1;
}

// How long after a kill of the gateway that sends a page another gateway
// takes it back, in seconds; negative when it never did.
double Takeover(const std::string& uri, const std::string& folder, int n, double& afterLease)
{
    Db db(uri);
    std::string base = folder + "/takeover" + std::to_string(n);
    Gateway dying = StartGateway(base + "/a", uri, true);
    if (dying.port == 0) {
        dying.Stop();
        return -1;
    }
    int fd = BenchConnect(dying.port);
    std::string pending;
    bool accepted = fd >= 0 && Say(fd, pending, "") == 220 && Say(fd, pending, "PAGE 1") == 250
                 && Say(fd, pending, "MESS " + std::to_string(900 + n)) == 250 && Say(fd, pending, "SEND") == 250;
    if (fd >= 0)
        close(fd);
    std::string id;
    std::string claimer = ":" + std::to_string(dying.pid) + ":";
    for (int i = 0; accepted && i < 1000 && id.empty(); ++i) {
        id = db.Exec("SELECT id FROM pages WHERE state = 'sending' AND claimed_by LIKE '%" + claimer + "%'");
        if (id.empty())
            usleep(10000);
    }
    if (id.empty()) {
        dying.Stop();
        return -1;
    }
    // The other gateway runs before the kill, as it would on its machine.
    Gateway other = StartGateway(base + "/b", uri, true);
    usleep(500000);
    std::string leaseEnd = db.Exec("SELECT lease_until FROM pages WHERE id = " + id);
    std::string killedAt = db.Exec("SELECT (extract(epoch FROM clock_timestamp()) * 1000)::bigint");
    kill(dying.pid, SIGKILL);
    waitpid(dying.pid, nullptr, 0);
    dying.pid = -1;
    std::string takenAt;
    for (int i = 0; i < 3000 && takenAt.empty(); ++i) {
        takenAt = db.Exec("SELECT at FROM events WHERE page_id = " + id
                          + " AND reason LIKE '%its gateway stopped%' ORDER BY id LIMIT 1");
        if (takenAt.empty())
            usleep(5000);
    }
    other.Stop();
    dying.Stop();
    if (takenAt.empty())
        return -1;
    afterLease = (std::atof(takenAt.c_str()) - std::atof(leaseEnd.c_str())) / 1000.0;
    return (std::atof(takenAt.c_str()) - std::atof(killedAt.c_str())) / 1000.0;
}

} // namespace

int main(int argc, char** argv)
{
    const char* uri = std::getenv("KOTOBEL2_TEST_PG_URI");
    if (!uri) {
        std::fprintf(stderr, "shared_queue_bench: no KOTOBEL2_TEST_PG_URI; run it through postgres_cluster.py\n");
        return 2;
    }
    std::string folder;
    bool removeFolder = argc <= 1;
    if (!removeFolder) {
        folder = argv[1];
    } else {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp ? tmp : "/tmp") + "/shared_queue_bench.XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!mkdtemp(name.data())) {
            std::perror("mkdtemp");
            return 1;
        }
        folder = name.data();
    }
    {
        Db db(uri);
        if (!db.Ok()) {
            std::fprintf(stderr, "shared_queue_bench: cannot connect: %s", PQerrorMessage(db.Conn()));
            return 1;
        }
    }
    int code = Intake(uri, folder);
    std::printf("shared_queue_bench: takeover of a killed gateway's page, lease %.1f s, %d times\n", kLease,
                kTakeovers);
    double worst = 0;
    for (int n = 1; n <= kTakeovers; ++n) {
        double afterLease = 0;
        double seconds = Takeover(uri, folder, n, afterLease);
        if (seconds < 0) {
            std::printf("  %d: the page was not taken back\n", n);
            code = 1;
            continue;
        }
        worst = std::max(worst, seconds);
        std::printf("  %d: taken back %.2f s after the kill, %.2f s after its lease ran out\n", n, seconds,
                    afterLease);
    }
    std::printf("  slowest: %.2f s after the kill (goal <= lease + 1 s = %.1f s)\n", worst, kLease + 1.0);
    if (removeFolder)
        std::filesystem::remove_all(folder);
    return code;
}
