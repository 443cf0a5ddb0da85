#include "SettingsFileLoad.h"

#include "MessageBox.h"
#include "Settings.h"
#include "Sjis.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Collects the messages of the load on this thread, each on one line,
// instead of showing them; the service before it comes back at the end.
class LoadMessages final : public ScopedMessageBoxService {
public:
    int Show(HWND, LPCSTR lpszText, LPCSTR, UINT) override
    {
        std::string line = SjisToUtf8(lpszText ? lpszText : "");
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        for (char& ch : line) {
            if (ch == '\n' || ch == '\r')
                ch = ' ';
        }
        if (!m_text.empty())
            m_text += "; ";
        m_text += line;
        return IDOK;
    }

    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

// Why the file at path cannot be read as a settings file, or nothing. The
// profile layer reads a missing or unreadable file as one without keys,
// which the load would only call wrong contents.
std::string FileProblem(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return "cannot read the settings file " + path + ": " + std::strerror(errno);
    struct stat st;
    const bool bRegular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    close(fd);
    if (!bRegular)
        return "the settings file " + path + " is not a regular file";
    return std::string();
}

} // namespace

bool LoadSettingsFile(const std::string& path, CSettings& settings, std::string& error)
{
    error = FileProblem(path);
    if (!error.empty())
        return false;
    if (path.size() >= sizeof settings.m_szIniPath) {
        error = "the settings file's path is longer than " + std::to_string(sizeof settings.m_szIniPath - 1)
              + " bytes";
        return false;
    }
    std::memcpy(settings.m_szIniPath, path.c_str(), path.size() + 1);
    LoadMessages messages;
    if (settings.Load())
        return true;
    error = messages.Text().empty() ? "the settings file " + path + " cannot be loaded" : messages.Text();
    return false;
}
