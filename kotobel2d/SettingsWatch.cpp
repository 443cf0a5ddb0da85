#include "SettingsWatch.h"

#include "Log.h"
#include "Profile.h"
#include "SettingsFileLoad.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file changed this shortly before it was read may change again within
// the file system's timestamp granularity and keep its stamp, as the
// profile layer also allows for.
constexpr long long kRacyWindowNs = 1000000000LL;

long long NowNs()
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// The file's bytes and its stamp as read; false with the reason in error.
bool ReadWhole(const std::string& path, std::string& bytes, FileStamp& stamp, std::string& error)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = "cannot read the settings file " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) > kMaxProfileBytes) {
        close(fd);
        error = "the settings file " + path + " is not a regular file of at most "
              + std::to_string(kMaxProfileBytes) + " bytes";
        return false;
    }
    stamp = StampOf(st);
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = "cannot read the settings file " + path + ": " + std::strerror(errno);
            close(fd);
            return false;
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return true;
}

} // namespace

std::unique_ptr<LoadedSettings> LoadedSettings::Load(const std::string& path, FileStamp& stamp, std::string& error)
{
    std::unique_ptr<LoadedSettings> loaded(new (std::nothrow) LoadedSettings);
    if (!loaded) {
        error = "no memory left for the settings";
        return nullptr;
    }
    // The record gives the words for every fault of the file; the bytes
    // read here then serve the sections the record does not hold.
    if (!LoadSettingsFile(path, loaded->m_record, error))
        return nullptr;
    try {
        std::string bytes;
        if (!ReadWhole(path, bytes, stamp, error))
            return nullptr;
        loaded->m_file = std::make_unique<ProfileFile>(std::move(bytes));
    } catch (const std::bad_alloc&) {
        error = "no memory left for the settings";
        return nullptr;
    }
    return loaded;
}

std::optional<std::string> LoadedSettings::Value(const char* section, const char* key) const
{
    std::optional<std::string_view> value = ProfileValue(*m_file, section, key);
    if (!value)
        return std::nullopt;
    return std::string(*value);
}

std::shared_ptr<const LoadedSettings> SettingsWatch::Current(std::string& error)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A file that is not there keeps the empty stamp, so that it is looked
    // at again only once it is there.
    FileStamp stamp;
    const bool bThere = StampFile(m_path.c_str(), &stamp);
    const bool bChanged = !m_loaded || !(stamp == m_stamp);
    if (!bChanged && (m_recheckAtNs == 0 || NowNs() < m_recheckAtNs)) {
        if (!m_good)
            error = m_error;
        return m_good;
    }

    FileStamp readStamp;
    std::string why;
    std::shared_ptr<const LoadedSettings> loaded = LoadedSettings::Load(m_path, readStamp, why);
    m_loaded = true;
    m_stamp = stamp;
    // The record and the bytes come from two reads: a file that changed
    // between the look at its stamp and the second read is loaded again
    // at the next use. One changed just before may change again without a
    // new stamp: it is loaded once more when that can no longer happen.
    // A file that cannot be used is read again only on a new stamp.
    const long long changedAtNs = std::max(stamp.mtimeNs, stamp.ctimeNs);
    if (loaded && bThere && !(readStamp == stamp))
        m_recheckAtNs = NowNs();
    else if (bThere && NowNs() - changedAtNs < kRacyWindowNs)
        m_recheckAtNs = changedAtNs + kRacyWindowNs;
    else
        m_recheckAtNs = 0;
    if (loaded) {
        if (m_good && bChanged)
            LogLine("settings " + m_path + ": loaded again after a change");
        m_good = std::move(loaded);
        m_error.clear();
        return m_good;
    }
    if (m_good && bChanged)
        LogLine("settings " + m_path + ": the change cannot be used, the last good settings stay: " + why);
    m_error = why;
    if (!m_good)
        error = why;
    return m_good;
}
