#include "Profile.h"

#include "AtomicFile.h"
#include "ProfileFile.h"

#include <cerrno>
#include <climits>
#include <ctime>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

enum class FileState { Absent, Present, Unreadable };

// One file as read from the disk, with the stamp that tells whether the
// disk still holds the same version.
struct LoadedProfile {
    FileState state = FileState::Absent;
    FileStamp stamp;
    // False when the file was changed so shortly before it was read that a
    // further change within the file system's timestamp granularity could
    // keep the same stamp; such a copy is read again at the next use.
    bool trusted = true;
    std::unique_ptr<ProfileFile> file = std::make_unique<ProfileFile>();
};

constexpr long long kRacyWindowNs = 1000000000LL;
constexpr std::size_t kCompactSlack = 64 * 1024;

long long NowNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

LoadedProfile Unreadable()
{
    LoadedProfile loaded;
    loaded.state = FileState::Unreadable;
    return loaded;
}

// Reads the whole file at once. Anything but a readable regular file of at
// most kMaxProfileBytes is unreadable; only a missing file reads as absent.
LoadedProfile ReadFromDisk(const char* path)
{
    // O_NONBLOCK keeps a FIFO in the file's place from blocking the open.
    int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno == ENOENT ? LoadedProfile{} : Unreadable();
    struct stat info{};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)
        || static_cast<unsigned long long>(info.st_size) > kMaxProfileBytes) {
        close(fd);
        return Unreadable();
    }
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (bytes.size() > kMaxProfileBytes) {
                close(fd);
                return Unreadable();
            }
            bytes.resize(bytes.size() * 2);
        }
        ssize_t got = read(fd, bytes.data() + used, bytes.size() - used);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            close(fd);
            return Unreadable();
        }
        if (got == 0)
            break;
        used += static_cast<std::size_t>(got);
    }
    close(fd);
    if (used > kMaxProfileBytes)
        return Unreadable();
    bytes.resize(used);

    LoadedProfile loaded;
    loaded.state = FileState::Present;
    loaded.stamp = {info.st_dev, info.st_ino, info.st_size,
                    static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec,
                    static_cast<long long>(info.st_ctim.tv_sec) * 1000000000LL + info.st_ctim.tv_nsec};
    loaded.trusted = NowNs() - loaded.stamp.mtimeNs > kRacyWindowNs;
    loaded.file = std::make_unique<ProfileFile>(std::move(bytes));
    return loaded;
}

// The files held in memory, by path text. The lock makes single operations
// from several threads safe; batches keep their copy to themselves.
std::mutex g_mutex;
std::map<std::string, LoadedProfile, std::less<>> g_cache;
constexpr std::size_t kMaxCachedFiles = 8;

// The up-to-date copy of the file at path, read again when the file on disk
// is not the version in memory. The caller holds g_mutex.
LoadedProfile& Current(const char* path)
{
    FileStamp now;
    bool exists = StampFile(path, &now);
    auto found = g_cache.find(std::string_view(path));
    if (found != g_cache.end()) {
        const LoadedProfile& cached = found->second;
        bool fresh = cached.state == FileState::Present ? cached.trusted && exists && now == cached.stamp
                   : cached.state == FileState::Absent  ? !exists
                                                        : false;
        if (fresh)
            return found->second;
    } else if (g_cache.size() >= kMaxCachedFiles) {
        g_cache.clear();
    }
    LoadedProfile& slot = g_cache[path];
    slot = ReadFromDisk(path);
    return slot;
}

// Takes the up-to-date copy of the file out of the cache.
LoadedProfile TakeCurrent(const char* path)
{
    std::lock_guard lock(g_mutex);
    Current(path);
    auto node = g_cache.extract(g_cache.find(std::string_view(path)));
    return std::move(node.mapped());
}

void PutBack(const std::string& path, LoadedProfile profile)
{
    std::lock_guard lock(g_mutex);
    if (g_cache.size() >= kMaxCachedFiles && g_cache.find(path) == g_cache.end())
        g_cache.clear();
    g_cache.insert_or_assign(path, std::move(profile));
}

enum class Change { Refused, None, Made };

Change Apply(LoadedProfile& profile, LPCSTR lpSection, LPCSTR lpKey, LPCSTR lpValue)
{
    if (profile.state == FileState::Unreadable)
        return Change::Refused;
    if (lpValue == nullptr)
        return profile.file->Remove(lpSection, lpKey) ? Change::Made : Change::None;
    if (!ProfileFile::IsStorableSection(lpSection) || !ProfileFile::IsStorableKey(lpKey)
        || !ProfileFile::IsStorableValue(lpValue))
        return Change::Refused;
    return profile.file->Set(lpSection, lpKey, lpValue) ? Change::Made : Change::None;
}

// Writes the copy to the disk. The copy then matches the disk; when the
// texts of its changed lines outweigh the file as read, it is replaced by a
// fresh parse of what was written, so that it does not grow with every
// change in a long session.
bool Flush(const char* path, LoadedProfile& profile)
{
    std::string bytes = profile.file->Serialize();
    FileStamp stamp;
    if (!WriteFileAtomically(path, bytes, &stamp))
        return false;
    // The bytes in memory are the ones just written, so the copy is
    // trusted; a later change by another program shows in the stamp.
    profile.state = FileState::Present;
    profile.stamp = stamp;
    profile.trusted = true;
    if (profile.file->AddedBytes() > profile.file->ReadBytes() + kCompactSlack)
        profile.file = std::make_unique<ProfileFile>(std::move(bytes));
    return true;
}

int ParseNumber(std::string_view text)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        return value > static_cast<long long>(INT_MAX) ? INT_MIN : static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

bool IsUsablePath(LPCSTR lpFile)
{
    return lpFile != nullptr && *lpFile != '\0';
}

} // namespace

struct ProfileBatch::State {
    std::string path;
    LPCSTR pathPointer = nullptr; // the text as given to the constructor
    LoadedProfile profile;
    bool active = false; // operations on path go through this batch
    bool joined = false; // another batch of this thread owns the file
    bool dirty = false;
    bool refused = false;
    BOOL result = TRUE;
};

namespace {

thread_local std::vector<ProfileBatch::State*> t_batches;

ProfileBatch::State* FindBatch(LPCSTR lpFile)
{
    // Callers pass the same buffer for every key of a record, so the
    // pointer is compared before the text.
    for (ProfileBatch::State* state : t_batches)
        if (state->pathPointer == lpFile || std::strcmp(state->path.c_str(), lpFile) == 0)
            return state;
    return nullptr;
}

// Runs read on the file's current copy: the batch's when there is one,
// otherwise the cache's under its lock.
template <typename Read>
auto WithFile(LPCSTR lpFile, Read read)
{
    if (ProfileBatch::State* batch = FindBatch(lpFile))
        return read(*batch->profile.file);
    std::lock_guard lock(g_mutex);
    return read(*Current(lpFile).file);
}

} // namespace

ProfileBatch::ProfileBatch(LPCSTR lpFile)
    : m_state(std::make_unique<State>())
{
    if (!IsUsablePath(lpFile))
        return;
    m_state->path = lpFile;
    if (FindBatch(lpFile) != nullptr) {
        m_state->joined = true;
        return;
    }
    m_state->profile = TakeCurrent(lpFile);
    m_state->pathPointer = lpFile;
    m_state->active = true;
    t_batches.push_back(m_state.get());
}

ProfileBatch::~ProfileBatch()
{
    Commit();
}

BOOL ProfileBatch::Commit()
{
    State& state = *m_state;
    if (!state.active)
        return state.result;
    state.active = false;
    std::erase(t_batches, &state);
    if (state.refused) {
        // The copy holds part of the batch; the cache reads the file afresh.
        state.result = FALSE;
    } else if (!state.dirty) {
        PutBack(state.path, std::move(state.profile));
    } else if (Flush(state.path.c_str(), state.profile)) {
        PutBack(state.path, std::move(state.profile));
    } else {
        state.result = FALSE;
    }
    return state.result;
}

void FlushProfileCache()
{
    std::lock_guard lock(g_mutex);
    g_cache.clear();
}

int GetPrivateProfileString(LPCSTR lpSection, LPCSTR lpKey, LPCSTR lpDefault, LPSTR lpBuffer,
                            int nSize, LPCSTR lpFile)
{
    if (lpBuffer == nullptr || nSize < 1)
        return 0;
    std::size_t room = static_cast<std::size_t>(nSize) - 1;
    // A NUL byte in the file ends the value, as it ends the copy; one pass
    // copies up to it.
    auto copy = [&](std::string_view text) {
        std::size_t limit = text.size() < room ? text.size() : room;
        void* end = memccpy(lpBuffer, text.data(), '\0', limit);
        std::size_t length = end != nullptr ? static_cast<std::size_t>(static_cast<char*>(end) - lpBuffer) - 1 : limit;
        lpBuffer[length] = '\0';
        return static_cast<int>(length);
    };
    if (lpSection != nullptr && lpKey != nullptr && IsUsablePath(lpFile)) {
        std::optional<int> copied = WithFile(lpFile, [&](const ProfileFile& file) -> std::optional<int> {
            std::optional<std::string_view> value = file.Find(lpSection, lpKey);
            if (!value)
                return std::nullopt;
            return copy(*value);
        });
        if (copied)
            return *copied;
    }
    return copy(lpDefault != nullptr ? lpDefault : "");
}

int GetPrivateProfileInt(LPCSTR lpSection, LPCSTR lpKey, int nDefault, LPCSTR lpFile)
{
    if (lpSection == nullptr || lpKey == nullptr || !IsUsablePath(lpFile))
        return nDefault;
    return WithFile(lpFile, [&](const ProfileFile& file) {
        std::optional<std::string_view> value = file.Find(lpSection, lpKey);
        return value ? ParseNumber(*value) : nDefault;
    });
}

BOOL WritePrivateProfileString(LPCSTR lpSection, LPCSTR lpKey, LPCSTR lpValue, LPCSTR lpFile)
{
    if (lpSection == nullptr || lpKey == nullptr || !IsUsablePath(lpFile))
        return FALSE;
    if (ProfileBatch::State* batch = FindBatch(lpFile)) {
        Change change = Apply(batch->profile, lpSection, lpKey, lpValue);
        if (change == Change::Refused) {
            batch->refused = true;
            return FALSE;
        }
        batch->dirty = batch->dirty || change == Change::Made;
        return TRUE;
    }
    std::lock_guard lock(g_mutex);
    LoadedProfile& profile = Current(lpFile);
    Change change = Apply(profile, lpSection, lpKey, lpValue);
    if (change != Change::Made)
        return change == Change::None ? TRUE : FALSE;
    if (!Flush(lpFile, profile)) {
        // The copy holds a change that the disk does not.
        g_cache.erase(g_cache.find(std::string_view(lpFile)));
        return FALSE;
    }
    return TRUE;
}
