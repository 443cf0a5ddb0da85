/*
 * Keeps one settings file in a folder of its own and goes around the profile code to reach its
 * bytes. Each method that changes or removes the file also calls FlushProfileCache, so that the
 * profile code does not answer from earlier contents.
 */
#include "TempSettingsFile.h"

#include "Profile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

TempSettingsFile::TempSettingsFile()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/kotobel2-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder from " + pattern);
    m_directory = name.data();
    m_path = m_directory + "/KOTOBEL2.INI";
}

// Once the delegated constructor has finished, the object counts as built, so the destructor
// removes the folder even if Write throws.
TempSettingsFile::TempSettingsFile(const std::string& bytes)
    : TempSettingsFile()
{
    Write(bytes);
}

TempSettingsFile::~TempSettingsFile()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_directory, ignored);
    FlushProfileCache();
}

void TempSettingsFile::Write(const std::string& bytes) const
{
    std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Checked after close, because buffered bytes may fail to reach the file only then.
    if (!out)
        throw std::runtime_error("cannot write " + m_path);
    FlushProfileCache();
}

std::string TempSettingsFile::Read() const
{
    std::ifstream in(m_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempSettingsFile::Exists() const
{
    return std::filesystem::exists(m_path);
}

void TempSettingsFile::Remove() const
{
    std::filesystem::remove(m_path);
    FlushProfileCache();
}

std::string TempSettingsFile::OtherEntries() const
{
    // Each name is followed by a space, in no fixed order; the result is empty when the file
    // stands alone.
    std::string names;
    for (const auto& entry : std::filesystem::directory_iterator(m_directory))
        if (entry.path().filename() != "KOTOBEL2.INI")
            names += entry.path().filename().string() + " ";
    return names;
}
