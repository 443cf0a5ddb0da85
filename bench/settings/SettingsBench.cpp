// Times Load and Save of the settings file for phone books of 1,000 and
// 10,000 entries and prints each as a ratio to reading and to writing the
// same bytes with plain stdio in the same run, and Load also as a ratio to
// one fread of the whole file (for information). Reading and writing the file
// once is what the settings file costs at best; a reader or writer that
// went through the whole file for every key would show ratios that grow
// with the number of entries.
//
// Usage: settings_bench [repetitions]
#include "MessageBox.h"
#include "Profile.h"
#include "Settings.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class SilentBoxes final : public IMessageBoxService {
public:
    int Show(HWND, LPCSTR lpszText, LPCSTR, UINT) override
    {
        std::fprintf(stderr, "unexpected message: %s\n", lpszText);
        return IDOK;
    }
};

// The median time of runs of step, in microseconds; prepare runs untimed
// before each one.
double MedianUs(int runs, const std::function<void()>& prepare, const std::function<void()>& step)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        prepare();
        auto start = std::chrono::steady_clock::now();
        step();
        auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The modem and send sections, in Shift-JIS.
std::string BaseFile()
{
    const char* lines[] = {
        "[\x83\x82\x83\x66\x83\x80\x8f\xee\x95\xf1]",
        "\x8f\x89\x8a\xfa\x89\xbb\x83\x52\x83\x7d\x83\x93\x83\x68=ATZ",
        "\x83\x7c\x81\x5b\x83\x67=COM2",
        "\x89\xf1\x90\xfc\x83\x5e\x83\x43\x83\x76=TONE",
        "[\x91\x97\x90\x4d\x8f\xee\x95\xf1]",
        "NTT DOCOMO\x8f\x49\x97\xb9\x83\x52\x81\x5b\x83\x68=##",
        "TOKYO TELE-MESSAGE\x8f\x49\x97\xb9\x83\x52\x81\x5b\x83\x68=#",
        "NTT DOCOMO WAIT=03",
        "TOKYO TELE-MESSAGE WAIT=02",
    };
    std::string file;
    for (const char* line : lines)
        file += std::string(line) + "\r\n";
    return file;
}

// Fills the phone book with count entries; version changes every name.
void Fill(CSettings& settings, int count, int version)
{
    settings.FreeEntries();
    for (int n = 1; n <= count; ++n) {
        PHONEENTRY* e = settings.NewEntry();
        // A name of Shift-JIS kana followed by the entry's number.
        std::snprintf(e->szName, sizeof e->szName, "\x82\xe2\x82\xdc\x82\xbe%d-%d", version, n);
        std::snprintf(e->szNumber, sizeof e->szNumber, "03%08d", n);
        e->nCarrier = n % 3 == 0 ? CARRIER_TOKYO : CARRIER_DOCOMO;
    }
    settings.SetCurrentIndex(0);
}

struct Baseline {
    double readUs;
    double writeUs;
    double freadUs; // the whole file in one fread, for information
};

// Plain stdio on the same bytes: read the file line by line, and write its
// lines to a new file, closed and synced to the disk as Save does.
Baseline MeasureStdio(const std::string& path, const std::string& copyPath, int runs)
{
    std::vector<std::string> lines;
    {
        FILE* in = std::fopen(path.c_str(), "rb");
        char line[512];
        while (std::fgets(line, sizeof line, in) != nullptr)
            lines.emplace_back(line);
        std::fclose(in);
    }
    Baseline baseline{};
    std::size_t sink = 0;
    baseline.readUs = MedianUs(runs, [] {}, [&] {
        FILE* in = std::fopen(path.c_str(), "rb");
        char line[512];
        while (std::fgets(line, sizeof line, in) != nullptr)
            sink += std::strlen(line);
        std::fclose(in);
    });
    // One fread of the whole file into a fresh buffer: what reading costs
    // before any line is looked at. Printed only, not part of the ratios.
    std::vector<char> whole;
    baseline.freadUs = MedianUs(runs, [&] { std::vector<char>().swap(whole); }, [&] {
        FILE* in = std::fopen(path.c_str(), "rb");
        std::fseek(in, 0, SEEK_END);
        long size = std::ftell(in);
        std::fseek(in, 0, SEEK_SET);
        whole.resize(static_cast<std::size_t>(size));
        sink += std::fread(whole.data(), 1, whole.size(), in);
        std::fclose(in);
    });
    baseline.writeUs = MedianUs(runs, [] {}, [&] {
        FILE* out = std::fopen(copyPath.c_str(), "wb");
        for (const std::string& line : lines)
            std::fputs(line.c_str(), out);
        std::fflush(out);
        fsync(fileno(out));
        std::fclose(out);
    });
    if (sink == 0)
        std::fprintf(stderr, "empty file\n");
    return baseline;
}

void Run(int count, int runs, const std::string& folder)
{
    std::string path = folder + "/KOTOBEL2.INI";
    std::string copyPath = folder + "/copy.ini";
    {
        FILE* out = std::fopen(path.c_str(), "wb");
        std::string base = BaseFile();
        std::fwrite(base.data(), 1, base.size(), out);
        std::fclose(out);
    }
    FlushProfileCache();

    CSettings settings;
    std::strcpy(settings.m_szIniPath, path.c_str());
    if (!settings.Load()) {
        std::fprintf(stderr, "cannot load %s\n", path.c_str());
        std::exit(1);
    }
    Fill(settings, count, 0);
    settings.Save();

    // Each timed Save writes a phone book whose every name has changed.
    int version = 0;
    double saveUs = MedianUs(runs, [&] { Fill(settings, count, ++version); }, [&] { settings.Save(); });

    // Each timed Load reads the file from the disk into a new record. The
    // record before it is deleted first, as the send window does when it
    // reloads its settings, so the phone book's entries reuse freed memory
    // instead of faulting in fresh pages on every run.
    std::unique_ptr<CSettings> loaded;
    double loadUs = MedianUs(runs, [&] {
        FlushProfileCache();
        loaded.reset();
        loaded = std::make_unique<CSettings>();
        std::strcpy(loaded->m_szIniPath, path.c_str());
    }, [&] { loaded->Load(); });
    loaded.reset();

    Baseline stdio = MeasureStdio(path, copyPath, runs);
    long bytes = static_cast<long>(std::filesystem::file_size(path));
    std::printf("%6d entries, %8ld bytes: Load %9.1f us = %5.2f x stdio read (%8.1f us); "
                "Save %9.1f us = %5.2f x stdio write (%8.1f us); Load = %5.2f x one fread (%8.1f us)\n",
                count, bytes, loadUs, loadUs / stdio.readUs, stdio.readUs, saveUs, saveUs / stdio.writeUs,
                stdio.writeUs, loadUs / stdio.freadUs, stdio.freadUs);
}

} // namespace

int main(int argc, char** argv)
{
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    SilentBoxes boxes;
    SetMessageBoxService(&boxes);
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/settings-bench-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    std::string folder = name.data();
    for (int count : {1000, 10000})
        Run(count, runs, folder);
    std::filesystem::remove_all(folder);
    return 0;
}
