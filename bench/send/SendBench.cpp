// Measures, in one run, how long `kotobel2-send --code-only` takes from its
// start to its exit and how much memory it takes at most (ru_maxrss),
// against pagercode, the peer that prints the same code from the shell,
// on the same half-width text, and kotobel2-send on the full-width form of
// the text, which goes through the half-width conversion, against the same
// on the half-width text. kotobel2-send reads a settings file with a phone
// book of 99 entries and chooses the last by name. The three runs take
// turns in every round, after one warm-up run each; the medians are
// printed, and the ratios of the goals. A fourth run hands the same text to
// the gateway's queue with --submit (an SQLite file in the bench's folder,
// one page more each round), against pagercode too: what opening the
// database and committing a page costs is its difference to --code-only.
//
// Usage: bench_send [rounds]   (default 101)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iconv.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kEntries = 99;
constexpr const char kHalfWidth[] = "ｶﾞﾝﾊﾞﾚ";
constexpr const char kFullWidth[] = "がんばれ";

struct Sample {
    double ms = 0;
    long peakKiB = 0;
};

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "bench_send: %s\n", what.c_str());
    std::exit(1);
}

std::string ToSjis(const std::string& utf8)
{
    iconv_t cd = iconv_open("CP932", "UTF-8");
    std::string out(utf8.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    if (cd == reinterpret_cast<iconv_t>(-1) || iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
        Fail("iconv cannot convert the settings file");
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

// The settings file: the modem and send sections and 99 recipients.
void WriteSettings(const fs::path& path)
{
    std::string text = "[モデム情報]\r\n初期化コマンド=ATZ\r\nポート=COM1\r\n回線タイプ=TONE\r\n"
                       "[送信情報]\r\nNTT DOCOMO終了コード=##\r\nNTT DOCOMO WAIT=03\r\n"
                       "TOKYO TELE-MESSAGE終了コード=#\r\nTOKYO TELE-MESSAGE WAIT=02\r\n"
                       "[登録情報]\r\n登録数=99\r\n最終コール番号=01\r\n";
    for (int n = 1; n <= kEntries; ++n) {
        char nn[8];
        std::snprintf(nn, sizeof nn, "%02d", n);
        text += std::string("登録名称") + nn + "=やまだ たろう" + nn + "\r\n";
        text += std::string("登録番号") + nn + "=03" + std::to_string(10000000 + n) + "\r\n";
        text += std::string("会社名") + nn + "=NTT DOCOMO\r\n";
    }
    std::ofstream(path, std::ios::binary) << ToSjis(text);
}

Sample RunOnce(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    std::vector<std::string> copy = args;
    for (std::string& arg : copy)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        Fail("fork failed");
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid)
        Fail("wait4 failed");
    Sample sample;
    sample.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    sample.peakKiB = usage.ru_maxrss;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Fail(args[0] + " did not exit with 0");
    return sample;
}

template <typename T> T Median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 101;
    if (argc > 2 || (argc == 2 && (rounds = std::atoi(argv[1])) <= 0)) {
        std::fprintf(stderr, "usage: bench_send [rounds]\n");
        return 2;
    }
    const fs::path folder = fs::temp_directory_path() / ("bench_send." + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path ini = folder / "KOTOBEL2.INI";
    WriteSettings(ini);

    const std::vector<std::vector<std::string>> programs = {
        {PAGERCODE_EXE, "--end", "##", kHalfWidth},
        {KOTOBEL2_SEND_EXE, "--settings", ini.string(), "--to", "やまだ たろう99", "--code-only", kHalfWidth},
        {KOTOBEL2_SEND_EXE, "--settings", ini.string(), "--to", "やまだ たろう99", "--code-only", kFullWidth},
        {KOTOBEL2_SEND_EXE, "--settings", ini.string(), "--to", "やまだ たろう99", "--submit", "--queue",
         (folder / "state" / "queue.db").string(), kHalfWidth},
    };
    std::vector<std::vector<double>> ms(programs.size());
    std::vector<std::vector<long>> kib(programs.size());
    for (const auto& program : programs)
        RunOnce(program);
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < programs.size(); ++i) {
            const Sample sample = RunOnce(programs[i]);
            ms[i].push_back(sample.ms);
            kib[i].push_back(sample.peakKiB);
        }
    }
    fs::remove_all(folder);

    const char* names[] = {"pagercode (half-width text)", "kotobel2-send --code-only, 99 entries (same text)",
                           "kotobel2-send --code-only, full-width text", "kotobel2-send --submit (same text)"};
    std::printf("%-52s %10s %10s\n", "program", "start-exit", "peak");
    for (std::size_t i = 0; i < programs.size(); ++i)
        std::printf("%-52s %8.2f ms %6ld KiB\n", names[i], Median(ms[i]), Median(kib[i]));
    // The ratio of run a to run b, in time and in memory, with its goal.
    const auto ratios = [&](const char* name, std::size_t a, std::size_t b, double goal) {
        std::printf("%-52s %8.2f    %8.2f      (goal: at most %.1f)\n", name, Median(ms[a]) / Median(ms[b]),
                    static_cast<double>(Median(kib[a])) / static_cast<double>(Median(kib[b])), goal);
    };
    std::printf("%-52s %10s %10s\n", "ratio", "time", "memory");
    ratios("kotobel2-send / pagercode, same text", 1, 0, 1.2);
    ratios("kotobel2-send, full-width / half-width text", 2, 1, 1.5);
    ratios("kotobel2-send --submit / pagercode, same text", 3, 0, 1.5);
    std::printf("the queue's cost (--submit - --code-only): %.2f ms, %ld KiB\n", Median(ms[3]) - Median(ms[1]),
                Median(kib[3]) - Median(kib[1]));
    std::printf("(%d rounds)\n", rounds);
    return 0;
}
