// Fuzzes the private profile reader and writer with whole files. The input
// is parsed in memory, where a key is written, read back and removed; then
// it becomes the settings file, which is read key by key (the reads must
// agree with the parse in memory), loaded into a settings record, written
// back and loaded again. Only that last part needs a file; it uses one
// file of one folder for the whole run, rewritten for every input.
//
// Checked beyond the sanitizers: a file parsed and serialized unchanged is
// the same bytes, every copy stays within its buffer and is terminated,
// a record that loaded saves (so every value read can be written back) and
// loads again to the same record, every line that the record's keys cannot
// touch survives the save byte for byte and in order, and a value written
// reads back.
#include "Profile.h"
#include "ProfileFile.h"
#include "Settings.h"
#include "SilentMessageBox.h"
#include "settings_texts.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {


// The folder of the run, in memory where there is such a file system, since
// every write is synced to the disk. It is named after the process: the
// fuzzer may end without running exit handlers, so a run first removes the
// folders of earlier runs whose processes are gone.
class WorkFolder {
public:
    WorkFolder()
    {
        const std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        const std::string prefix = "fuzz-profile-";
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(base, error)) {
            const std::string name = entry.path().filename().string();
            if (!name.starts_with(prefix))
                continue;
            const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
            if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
                std::filesystem::remove_all(entry.path(), error);
        }
        m_folder = base + "/" + prefix + std::to_string(getpid());
        std::filesystem::remove_all(m_folder, error);
        if (mkdir(m_folder.c_str(), 0700) != 0)
            std::abort();
        m_file = m_folder + "/KOTOBEL2.INI";
    }
    ~WorkFolder() { std::filesystem::remove_all(m_folder); }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    const std::string& File() const { return m_file; }

private:
    std::string m_folder;
    std::string m_file;
};

void WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr)
        std::abort();
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    // Stamped two seconds back: a file changed within the last second is
    // read again at every use, as another program could still be writing
    // it, and the run would spend its time reading the same bytes.
    timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 2;
    times[1] = times[0];
    utimensat(AT_FDCWD, path.c_str(), times, 0);
    FlushProfileCache();
}

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Names taken from the input itself, so that the fuzzer can reach the
// sections and keys that its file holds: the first line's bytes up to '='
// make the section, the rest the key.
void NamesFrom(std::string_view input, std::string* section, std::string* key)
{
    std::string_view line = input.substr(0, input.find('\n'));
    line = line.substr(0, std::min<std::size_t>(line.size(), 64));
    std::size_t equals = line.find('=');
    *section = std::string(line.substr(0, equals));
    *key = equals == std::string_view::npos ? "k" : std::string(line.substr(equals + 1));
    // The profile operations take zero-terminated names.
    section->erase(std::find(section->begin(), section->end(), '\0'), section->end());
    key->erase(std::find(key->begin(), key->end(), '\0'), key->end());
}

// Reads the key from the file in every buffer size; the reads agree with
// the parse in memory. One batch: the file is read once for all of them.
void ReadKeys(const std::string& path, const std::string& section, const std::string& key, const ProfileFile& parsed)
{
    ProfileBatch batch(path.c_str());
    const std::optional<std::string> whole = GetPrivateProfileValue(section.c_str(), key.c_str(), path.c_str());
    const std::optional<std::string_view> inMemory = parsed.Find(section, key);
    Check(whole.has_value() == inMemory.has_value());
    if (whole)
        Check(std::string_view(*whole) == inMemory->substr(0, whole->size()));
    for (int size : {1, 2, 16, 64}) {
        char buffer[80];
        std::memset(buffer, 0x5A, sizeof buffer);
        int copied = GetPrivateProfileString(section.c_str(), key.c_str(), "ERROR", buffer, size, path.c_str());
        Check(copied >= 0 && copied < size && buffer[copied] == '\0');
        for (std::size_t i = static_cast<std::size_t>(size); i < sizeof buffer; ++i)
            Check(buffer[i] == 0x5A);
    }
    GetPrivateProfileInt(section.c_str(), key.c_str(), 32767, path.c_str());
}

// The input's lines, each with its line end.
std::vector<std::string_view> Lines(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        std::size_t end = bytes.find('\n');
        end = end == std::string_view::npos ? bytes.size() : end + 1;
        lines.push_back(bytes.substr(0, end));
        bytes.remove_prefix(end);
    }
    return lines;
}

std::string Folded(std::string_view text)
{
    std::string folded(text);
    for (char& ch : folded)
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 'a' + 'A');
    return folded;
}

// True when the line could be one of a key that the record writes or
// removes, in whatever section: the bytes before its first '=', blanks
// around them removed and Latin case folded, are such a key's name or begin
// with the prefix of an entry's key. Every other line is foreign to the
// record.
bool MayBeRecordKey(std::string_view line)
{
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return false;
    std::string_view name = line.substr(0, equals);
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t'))
        name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
        name.remove_suffix(1);
    using namespace settings_texts;
    // The record's names, folded once for the whole run.
    static const std::vector<std::string> kKeys = [] {
        std::vector<std::string> keys;
        for (const char* key : {KEY_INIT_COMMAND, KEY_PORT, KEY_LINE_TYPE, KEY_DOCOMO_END_CODE, KEY_TOKYO_END_CODE,
                                KEY_DOCOMO_WAIT, KEY_TOKYO_WAIT, KEY_ENTRY_COUNT, KEY_LAST_CALLED, KEY_X, KEY_Y})
            keys.push_back(Folded(key));
        return keys;
    }();
    static const std::vector<std::string> kPrefixes = {Folded(KEY_NAME_PREFIX), Folded(KEY_NUMBER_PREFIX),
                                                       Folded(KEY_CARRIER_PREFIX)};
    const std::string folded = Folded(name);
    for (const std::string& key : kKeys)
        if (folded == key)
            return true;
    for (const std::string& prefix : kPrefixes)
        if (folded.starts_with(prefix))
            return true;
    return false;
}

// Every foreign line of before is in after, in the same order and byte for
// byte; the last line of before may have gained a line end.
void CheckForeignLinesSurvive(std::string_view before, std::string_view after)
{
    std::vector<std::string_view> written = Lines(after);
    std::size_t next = 0;
    for (std::string_view line : Lines(before)) {
        if (MayBeRecordKey(line))
            continue;
        bool last = line.back() != '\n';
        while (next < written.size() && !(last ? written[next].starts_with(line) : written[next] == line))
            ++next;
        Check(next < written.size());
        ++next;
    }
}

bool SameRecord(CSettings& a, CSettings& b)
{
    if (std::strcmp(a.GetModemInfo()->szInitCommand, b.GetModemInfo()->szInitCommand) != 0
        || std::strcmp(a.GetModemInfo()->szPort, b.GetModemInfo()->szPort) != 0
        || std::strcmp(a.GetModemInfo()->szLineType, b.GetModemInfo()->szLineType) != 0
        || std::strcmp(a.GetSendInfo()->szDocomoEndCode, b.GetSendInfo()->szDocomoEndCode) != 0
        || std::strcmp(a.GetSendInfo()->szTokyoEndCode, b.GetSendInfo()->szTokyoEndCode) != 0
        || a.GetSendInfo()->nDocomoWait != b.GetSendInfo()->nDocomoWait
        || a.GetSendInfo()->nTokyoWait != b.GetSendInfo()->nTokyoWait || a.GetCurrentIndex() != b.GetCurrentIndex())
        return false;
    PHONEENTRY* x = a.GetFirstEntry();
    PHONEENTRY* y = b.GetFirstEntry();
    for (; x != nullptr && y != nullptr; x = x->lpNext, y = y->lpNext)
        if (x->nCarrier != y->nCarrier || std::strcmp(x->szName, y->szName) != 0
            || std::strcmp(x->szNumber, y->szNumber) != 0)
            return false;
    return x == nullptr && y == nullptr;
}

std::string ReadAll(const std::string& path)
{
    std::string bytes;
    FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr)
        return bytes;
    char chunk[65536];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, in)) > 0;)
        bytes.append(chunk, got);
    std::fclose(in);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static SilentMessageBox silent;
    SetMessageBoxService(&silent);
    std::string_view input(reinterpret_cast<const char*>(data), size);

    ProfileFile parsed{std::string(input)};
    Check(parsed.Serialize() == input);
    std::string section;
    std::string key;
    NamesFrom(input, &section, &key);

    static WorkFolder folder;
    const std::string& path = folder.File();
    WriteInput(path, data, size);
    ReadKeys(path, section, key, parsed);

    {
        CSettings settings;
        std::strcpy(settings.m_szIniPath, path.c_str());
        if (settings.Load()) {
            Check(settings.Save() == TRUE);
            Check(settings.SaveWindowPos(settings.GetWindowX(), settings.GetWindowY()) == TRUE);
            CheckForeignLinesSurvive(input, ReadAll(path));
            FlushProfileCache();
            CSettings again;
            std::strcpy(again.m_szIniPath, path.c_str());
            Check(again.Load() == TRUE);
            Check(SameRecord(settings, again));
        }
    }

    // A value written reads back, also after a fresh parse of the file as
    // written, and is gone once removed.
    if (ProfileFile::IsStorableSection(section) && ProfileFile::IsStorableKey(key)) {
        parsed.Set(section, key, "fuzz");
        Check(parsed.Find(section, key) == std::optional<std::string_view>("fuzz"));
        ProfileFile reread{parsed.Serialize()};
        Check(reread.Find(section, key) == std::optional<std::string_view>("fuzz"));
        Check(reread.Remove(section, key));
        Check(!reread.Find(section, key).has_value());
    }
    return 0;
}
