// Fuzzes the private profile reader and writer with whole files: the input
// becomes the settings file, which is read key by key, loaded into a
// settings record, written back and read again.
//
// Checked beyond the sanitizers: a file parsed and serialized unchanged is
// the same bytes, every copy stays within its buffer and is terminated,
// and a value written reads back.
#include "MessageBox.h"
#include "Profile.h"
#include "ProfileFile.h"
#include "Settings.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

class SilentBoxes final : public IMessageBoxService {
public:
    int Show(HWND, LPCSTR, LPCSTR, UINT) override { return IDOK; }
};

// A folder of its own for each input, removed after it: the fuzzer may end
// without running exit handlers. The folder is in memory where there is
// one, since every write is synced to the disk.
class WorkFolder {
public:
    WorkFolder()
    {
        m_folder = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/fuzz-profile-XXXXXX");
        if (mkdtemp(m_folder.data()) == nullptr)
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

void ReadKeys(const std::string& path, const std::string& section, const std::string& key)
{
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static SilentBoxes silent;
    SetMessageBoxService(&silent);
    std::string_view input(reinterpret_cast<const char*>(data), size);

    ProfileFile parsed{std::string(input)};
    Check(parsed.Serialize() == input);

    WorkFolder folder;
    const std::string& path = folder.File();
    WriteInput(path, data, size);
    std::string section;
    std::string key;
    NamesFrom(input, &section, &key);
    ReadKeys(path, section, key);

    {
        CSettings settings;
        std::strcpy(settings.m_szIniPath, path.c_str());
        if (settings.Load()) {
            settings.Save();
            settings.SaveWindowPos(settings.GetWindowX(), settings.GetWindowY());
            CSettings again;
            std::strcpy(again.m_szIniPath, path.c_str());
            Check(again.Load() == TRUE);
        }
    }

    WriteInput(path, data, size);
    if (WritePrivateProfileString(section.c_str(), key.c_str(), "fuzz", path.c_str())) {
        FlushProfileCache();
        char buffer[8];
        GetPrivateProfileString(section.c_str(), key.c_str(), "", buffer, sizeof buffer, path.c_str());
        Check(std::strcmp(buffer, "fuzz") == 0);
        Check(WritePrivateProfileString(section.c_str(), key.c_str(), nullptr, path.c_str()) == TRUE);
        GetPrivateProfileString(section.c_str(), key.c_str(), "gone", buffer, sizeof buffer, path.c_str());
        Check(std::strcmp(buffer, "gone") == 0);
    }
    return 0;
}
