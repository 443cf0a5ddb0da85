// The page queue as it grows, as ratios measured in one run between a queue
// that holds N pages (held for 2099, as pages that wait for their time, or
// kept after their send) and an empty one, on the same file system:
//
//   intake:    one page added and committed (WAL, synchronous=FULL), the
//              two queues in turn. Goal: at most 1.1.
//   idle look: what the idle worker does every second, a claim that finds
//              nothing due and the next due time. Goal: at most 1 ms a
//              second with N pages.
//   listing:   the peak resident memory of kotobel2-send --queue on each.
//              Goal: at most 10 MB with N pages.
//
//   queue_bench [N]     (default 1,000,000)
#include "SqlitePageQueue.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sqlite3.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRounds = 7;
constexpr int kAddsPerRound = 40;
constexpr int kLooksPerRound = 200;

NewPage Page(std::int64_t notBefore)
{
    NewPage page;
    page.recipient = "やまだ たろう";
    page.name = "\x82\xe2\x82\xdc\x82\xbe";
    page.number = "0201234567";
    page.message = "1234567890";
    page.notBeforeMs = notBefore;
    return page;
}

// Fills the queue with n held pages in one plain transaction.
bool Fill(const std::string& path, long n)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        return false;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO pages (recipient, name, number, carrier, message, state, not_before, created, "
                       "updated) VALUES ('やまだ たろう', x'82e282dc82be', '0201234567', 0, '1234567890', ?, ?, 0, 0)",
                       -1, &s, nullptr);
    for (long i = 0; i < n; ++i) {
        // Most pages held, some kept after their send.
        sqlite3_bind_text(s, 1, i % 4 == 0 ? "sent" : "queued", -1, SQLITE_STATIC);
        sqlite3_bind_int64(s, 2, 4'102'444'800'000 + i);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    bool ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

double Us(const std::function<void()>& step)
{
    auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The peak resident size of kotobel2-send --queue=path, in KiB.
long ListingKiB(const std::string& path)
{
    std::fflush(stdout);
    pid_t pid = fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::string arg = "--queue=" + path;
        execl(KOTOBEL2_SEND_PATH, "kotobel2-send", arg.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv)
{
    long n = argc > 1 ? std::atol(argv[1]) : 1'000'000;
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/queue_bench." + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    std::string emptyPath = folder + "/empty.db", fullPath = folder + "/full.db";
    {
        SqlitePageQueue a, b;
        if (!a.Open(emptyPath, QueueOpen::Create) || !b.Open(fullPath, QueueOpen::Create)) {
            std::fprintf(stderr, "queue_bench: cannot make the queues: %s %s\n", a.LastError().c_str(),
                         b.LastError().c_str());
            return 1;
        }
    }
    std::printf("filling a queue with %ld pages ...\n", n);
    if (!Fill(fullPath, n)) {
        std::fprintf(stderr, "queue_bench: cannot fill the queue\n");
        return 1;
    }
    SqlitePageQueue empty, full;
    empty.Open(emptyPath, QueueOpen::Existing);
    full.Open(fullPath, QueueOpen::Existing);
    SqlitePageQueue* queues[2] = {&empty, &full};
    std::vector<double> add[2], look[2];
    const std::int64_t held = 4'102'444'800'000;
    for (int round = 0; round < kRounds; ++round) {
        for (int q = 0; q < 2; ++q) {
            std::vector<std::int64_t> ids;
            add[q].push_back(Us([&] {
                                 for (int i = 0; i < kAddsPerRound; ++i)
                                     queues[q]->Add({Page(held)}, ids);
                             })
                             / kAddsPerRound);
            look[q].push_back(Us([&] {
                                  for (int i = 0; i < kLooksPerRound; ++i) {
                                      queues[q]->ClaimNext("bench");
                                      queues[q]->NextDue();
                                  }
                              })
                              / kLooksPerRound);
        }
    }
    long listEmpty = ListingKiB(emptyPath), listFull = ListingKiB(fullPath);
    double addRatio = Median(add[1]) / Median(add[0]);
    std::printf("intake, one page a commit: %.0f us empty, %.0f us with %ld pages: ratio %.2f (goal <= 1.1)\n",
                Median(add[0]), Median(add[1]), n, addRatio);
    std::printf("idle look (claim + next due): %.1f us empty, %.1f us with %ld pages: ratio %.2f; "
                "%.3f ms a second with %ld pages (goal <= 1)\n",
                Median(look[0]), Median(look[1]), n, Median(look[1]) / Median(look[0]), Median(look[1]) / 1000.0,
                n);
    std::printf("kotobel2-send --queue: %ld KiB empty, %ld KiB with %ld pages: ratio %.2f (goal <= 10 MB)\n",
                listEmpty, listFull, n, listEmpty > 0 ? static_cast<double>(listFull) / listEmpty : 0.0);
    std::filesystem::remove_all(folder);
    return 0;
}
