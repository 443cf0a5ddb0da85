// Times Load and Save of the settings file for phone books of 1,000 and
// 10,000 entries and prints each as a ratio to reading and to writing the
// same bytes with plain stdio in the same run, and Load also as a ratio to
// one fread of the whole file (for information). Reading and writing the file
// once is what the settings file costs at best; a reader or writer that
// went through the whole file for every key would show ratios that grow
// with the number of entries.
//
//
// The same Load and Save are measured with Qt's QSettings in INI format on
// the same file, as the peer a Qt developer would pick: its Load opens the
// file and reads the keys that Load reads, its Save writes the keys that
// Save writes (to a copy of the file, as QSettings rewrites the file in its
// own form). Both must grow linearly from 1,000 to 10,000 entries.
//
// A last row reads a 100,000-line section of one repeated key and one of
// distinct keys: the reader must take about the same time for both.
//
// Usage: settings_bench [repetitions]
#include "Profile.h"
#include "Settings.h"
#include "SilentMessageBox.h"
#include "Sjis.h"
#include "settings_texts.h"

#include <QSettings>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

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

using namespace settings_texts;

QString PeerKey(const char* section, const char* key)
{
    return QString::fromUtf8(section) + QLatin1Char('/') + QString::fromUtf8(key);
}

QString EntryKey(const char* prefix, int n)
{
    char key[64];
    std::snprintf(key, sizeof key, "%s%02d", prefix, n);
    return PeerKey(SECTION_PHONE_BOOK, key);
}

// Load with QSettings: opens the file and reads every key that Load reads.
// Gives the number of entries read.
int PeerLoad(const std::string& path)
{
    QSettings ini(QString::fromStdString(path), QSettings::IniFormat);
    std::size_t sink = 0;
    for (const char* key : {KEY_INIT_COMMAND, KEY_PORT, KEY_LINE_TYPE})
        sink += ini.value(PeerKey(SECTION_MODEM, key), "ERROR").toString().size();
    for (const char* key : {KEY_DOCOMO_END_CODE, KEY_TOKYO_END_CODE})
        sink += ini.value(PeerKey(SECTION_SEND, key), "ERROR").toString().size();
    for (const char* key : {KEY_DOCOMO_WAIT, KEY_TOKYO_WAIT})
        sink += static_cast<std::size_t>(ini.value(PeerKey(SECTION_SEND, key), 32767).toInt());
    int count = ini.value(PeerKey(SECTION_PHONE_BOOK, KEY_ENTRY_COUNT), 32767).toInt();
    for (int n = 1; n <= count; ++n) {
        sink += ini.value(EntryKey(KEY_NAME_PREFIX, n), "ERROR").toString().size();
        sink += ini.value(EntryKey(KEY_NUMBER_PREFIX, n), "ERROR").toString().size();
        sink += ini.value(EntryKey(KEY_CARRIER_PREFIX, n), "ERROR").toString().size();
    }
    sink += static_cast<std::size_t>(ini.value(PeerKey(SECTION_PHONE_BOOK, KEY_LAST_CALLED), 32767).toInt());
    return sink > 0 ? count : -1;
}

QString Number(int value)
{
    return QString::asprintf("%02d", value);
}

// Save with QSettings: writes every key that Save writes, removes the keys
// that Save removes, and writes the file.
void PeerSave(const std::string& path, CSettings& settings)
{
    QSettings ini(QString::fromStdString(path), QSettings::IniFormat);
    const MODEMINFO& modem = *settings.GetModemInfo();
    ini.setValue(PeerKey(SECTION_MODEM, KEY_INIT_COMMAND), QString::fromUtf8(modem.szInitCommand));
    ini.setValue(PeerKey(SECTION_MODEM, KEY_PORT), QString::fromUtf8(modem.szPort));
    ini.setValue(PeerKey(SECTION_MODEM, KEY_LINE_TYPE), QString::fromUtf8(modem.szLineType));
    const SENDINFO& send = *settings.GetSendInfo();
    ini.setValue(PeerKey(SECTION_SEND, KEY_DOCOMO_END_CODE), QString::fromUtf8(send.szDocomoEndCode));
    ini.setValue(PeerKey(SECTION_SEND, KEY_TOKYO_END_CODE), QString::fromUtf8(send.szTokyoEndCode));
    ini.setValue(PeerKey(SECTION_SEND, KEY_DOCOMO_WAIT), Number(send.nDocomoWait));
    ini.setValue(PeerKey(SECTION_SEND, KEY_TOKYO_WAIT), Number(send.nTokyoWait));
    int count = 0;
    for (PHONEENTRY* e = settings.GetFirstEntry(); e != nullptr; e = e->lpNext)
        ++count;
    ini.setValue(PeerKey(SECTION_PHONE_BOOK, KEY_ENTRY_COUNT), Number(count));
    ini.setValue(PeerKey(SECTION_PHONE_BOOK, KEY_LAST_CALLED), Number(settings.GetCurrentIndex() + 1));
    int n = 1;
    for (PHONEENTRY* e = settings.GetFirstEntry(); e != nullptr; e = e->lpNext, ++n) {
        ini.setValue(EntryKey(KEY_NAME_PREFIX, n), QString::fromUtf8(e->szName));
        ini.setValue(EntryKey(KEY_NUMBER_PREFIX, n), QString::fromUtf8(e->szNumber));
        ini.setValue(EntryKey(KEY_CARRIER_PREFIX, n),
                     QString::fromUtf8(e->nCarrier == CARRIER_DOCOMO ? VALUE_DOCOMO : VALUE_TOKYO));
    }
    for (int k = count + 1; k < 100; ++k) {
        ini.remove(EntryKey(KEY_NAME_PREFIX, k));
        ini.remove(EntryKey(KEY_NUMBER_PREFIX, k));
        ini.remove(EntryKey(KEY_CARRIER_PREFIX, k));
    }
    ini.sync();
}

// Gives the file another modification time, so that QSettings reads it
// afresh instead of taking the copy it keeps of a file it has seen.
void Touch(const std::string& path, int run)
{
    timespec times[2] = {{0, UTIME_OMIT}, {1000000 + run, 0}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

struct Figures {
    double loadUs;
    double saveUs;
    double peerLoadUs;
    double peerSaveUs;
};

void CheckNoMessage(const SilentMessageBox& boxes)
{
    if (boxes.Shown() != 0) {
        std::fprintf(stderr, "unexpected message: %s\n", SjisToUtf8(boxes.LastText()).c_str());
        std::exit(1);
    }
}

Figures Run(int count, int runs, const std::string& folder, const SilentMessageBox& boxes)
{
    std::string path = folder + "/KOTOBEL2.INI";
    std::string copyPath = folder + "/copy.ini";
    std::string peerPath = folder + "/peer.ini";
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
    CheckNoMessage(boxes);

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
    CheckNoMessage(boxes);

    int run = 0;
    int peerCount = 0;
    double peerLoadUs = MedianUs(runs, [&] { Touch(path, ++run); }, [&] { peerCount = PeerLoad(path); });
    if (peerCount != count) {
        std::fprintf(stderr, "QSettings read %d entries of %d\n", peerCount, count);
        std::exit(1);
    }
    double peerSaveUs = MedianUs(runs, [&] {
        Fill(settings, count, ++version);
        std::filesystem::copy_file(path, peerPath, std::filesystem::copy_options::overwrite_existing);
        Touch(peerPath, ++run);
    }, [&] { PeerSave(peerPath, settings); });

    Baseline stdio = MeasureStdio(path, copyPath, runs);
    long bytes = static_cast<long>(std::filesystem::file_size(path));
    std::printf("%6d entries, %8ld bytes: Load %9.1f us = %5.2f x stdio read (%8.1f us); "
                "Save %9.1f us = %5.2f x stdio write (%8.1f us); Load = %5.2f x one fread (%8.1f us)\n",
                count, bytes, loadUs, loadUs / stdio.readUs, stdio.readUs, saveUs, saveUs / stdio.writeUs,
                stdio.writeUs, loadUs / stdio.freadUs, stdio.freadUs);
    std::printf("%6d entries, QSettings INI: Load %9.1f us (ours %5.2f x as fast); "
                "Save %9.1f us (ours %5.2f x as fast)\n",
                count, peerLoadUs, peerLoadUs / loadUs, peerSaveUs, peerSaveUs / saveUs);
    return {loadUs, saveUs, peerLoadUs, peerSaveUs};
}

// The time of the first read of a file of one section of 100,000 lines:
// key(i) gives the key of line i.
double ReadSectionUs(const std::string& path, int runs, const std::function<std::string(int)>& key)
{
    std::string bytes = "[A]\r\n";
    for (int i = 0; i < 100000; ++i)
        bytes += key(i) + "=\r\n";
    FILE* out = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    return MedianUs(runs, [] { FlushProfileCache(); }, [&] {
        char value[8];
        GetPrivateProfileString("A", "absent", "", value, sizeof value, path.c_str());
    });
}

} // namespace

int main(int argc, char** argv)
{
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    SilentMessageBox boxes;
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
    Figures small = Run(1000, runs, folder, boxes);
    Figures large = Run(10000, runs, folder, boxes);
    std::printf("10,000 / 1,000 entries (10 is linear): Load %5.2f, Save %5.2f; QSettings Load %5.2f, Save %5.2f\n",
                large.loadUs / small.loadUs, large.saveUs / small.saveUs, large.peerLoadUs / small.peerLoadUs,
                large.peerSaveUs / small.peerSaveUs);

    std::string sectionPath = folder + "/section.ini";
    double repeatedUs = ReadSectionUs(sectionPath, runs, [](int) { return std::string("a"); });
    double distinctUs = ReadSectionUs(sectionPath, runs, [](int i) { return "a" + std::to_string(i); });
    std::printf("100,000 lines in one section: one repeated key %9.1f us, distinct keys %9.1f us (%.2f x)\n",
                repeatedUs, distinctUs, repeatedUs / distinctUs);
    std::filesystem::remove_all(folder);
    return 0;
}
