// A private temporary folder with a settings file whose [Ports] section the
// serial layer reads, for the tests that need no modem.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class SerialTestFolder {
public:
    SerialTestFolder()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/serial.XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data()))
            m_path = name.data();
        m_ini = m_path + "/KOTOBEL2.INI";
    }
    ~SerialTestFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    SerialTestFolder(const SerialTestFolder&) = delete;
    SerialTestFolder& operator=(const SerialTestFolder&) = delete;

    const std::string& Path() const { return m_path; }
    const std::string& Ini() const { return m_ini; }

    // Writes the settings file Ini() with these [Ports] lines ("NAME=path").
    void MapPorts(const std::vector<std::string>& lines) const
    {
        std::ofstream ini(m_ini, std::ios::binary);
        ini << "[Ports]\r\n";
        for (const std::string& line : lines)
            ini << line << "\r\n";
        ini.close();
    }

private:
    std::string m_path;
    std::string m_ini;
};
