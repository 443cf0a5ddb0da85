// Test support: a settings file in a private temporary folder, removed with
// the folder at the end. The file is written and read as raw bytes, beside
// the profile reader, so tests can set up and check the exact contents.
#pragma once

#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>

class TempSettingsFile {
public:
    // Creates the folder under $TMPDIR (or /tmp) without the file.
    TempSettingsFile();
    // Creates the folder and the file with these bytes.
    explicit TempSettingsFile(const std::string& bytes);
    ~TempSettingsFile();
    TempSettingsFile(const TempSettingsFile&) = delete;
    TempSettingsFile& operator=(const TempSettingsFile&) = delete;

    const std::string& Directory() const { return m_directory; }
    // The file's full path: the folder followed by "/KOTOBEL2.INI".
    const std::string& Path() const { return m_path; }
    const char* c_str() const { return m_path.c_str(); }

    // Replaces the file's bytes and makes the profile reader forget what it
    // held, so that the next read sees them even when the file's time stamp
    // did not change.
    void Write(const std::string& bytes) const;
    // The file's bytes; empty when there is no file.
    std::string Read() const;
    bool Exists() const;
    void Remove() const;
    // The names of the folder's entries other than the file itself, such as
    // temporary files left behind by a write.
    std::string OtherEntries() const;

    // Points a settings record's path (m_szIniPath, before its first use) at
    // this file.
    template <std::size_t N>
    void PointAt(char (&iniPath)[N]) const
    {
        if (m_path.size() >= N)
            throw std::length_error("temporary path too long: " + m_path);
        std::memcpy(iniPath, m_path.c_str(), m_path.size() + 1);
    }

private:
    std::string m_directory;
    std::string m_path;
};
