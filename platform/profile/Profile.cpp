#include "Profile.h"

#include "AtomicFile.h"
#include "ProfileFile.h"

#include "Sjis.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <climits>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// NoMemory: the file could not be held in memory. It reads as absent, is
// never written, and is read again at its next use.
enum class FileState { Absent, Present, Unreadable, NoMemory };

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

// Whether an operation ran out of memory since the last batch began.
thread_local bool g_outOfMemory = false;

LoadedProfile NoMemory()
{
    g_outOfMemory = true;
    LoadedProfile loaded;
    loaded.state = FileState::NoMemory;
    return loaded;
}

LoadedProfile ReadFileFromDisk(const char* path);

// Reads the whole file at once. Anything but a readable regular file of at
// most kMaxProfileBytes is unreadable; only a missing file reads as absent.
// A file that memory cannot hold reads as absent and is marked so.
LoadedProfile ReadFromDisk(const char* path)
{
    try {
        return ReadFileFromDisk(path);
    } catch (const std::bad_alloc&) {
        return NoMemory();
    }
}

LoadedProfile ReadFileFromDisk(const char* path)
{
    // O_NONBLOCK keeps a FIFO in the file's place from blocking the open.
    int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno == ENOENT ? LoadedProfile{} : Unreadable();
    // The descriptor is closed however the read ends, an allocation that
    // fails included.
    struct Closer {
        int& fd;
        ~Closer()
        {
            if (fd >= 0)
                close(fd);
        }
    } closer{fd};
    struct stat info{};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)
        || static_cast<unsigned long long>(info.st_size) > kMaxProfileBytes)
        return Unreadable();
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (bytes.size() > kMaxProfileBytes)
                return Unreadable();
            bytes.resize(bytes.size() * 2);
        }
        ssize_t got = read(fd, bytes.data() + used, bytes.size() - used);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Unreadable();
        if (got == 0)
            break;
        used += static_cast<std::size_t>(got);
    }
    close(fd);
    fd = -1;
    if (used > kMaxProfileBytes)
        return Unreadable();
    bytes.resize(used);

    LoadedProfile loaded;
    loaded.state = FileState::Present;
    loaded.stamp = StampOf(info);
    loaded.trusted = NowNs() - loaded.stamp.mtimeNs > kRacyWindowNs;
    loaded.file = std::make_unique<ProfileFile>(std::move(bytes));
    return loaded;
}

// The file of the last operation, as read or last written. Each thread
// keeps its own, so that threads reading the settings file at once (the
// gateway's listener and its worker) never share a copy.
thread_local std::string g_path;
thread_local LoadedProfile g_profile;
// Whether a batch is open, which holds g_profile for g_path until it
// commits, and what its writes did.
thread_local bool g_batchOpen = false;
thread_local bool g_batchChanged = false;
thread_local bool g_batchRefused = false;

bool IsFresh(const LoadedProfile& profile, const char* path)
{
    FileStamp now;
    bool exists = StampFile(path, &now);
    switch (profile.state) {
    case FileState::Present:
        return profile.trusted && exists && now == profile.stamp;
    case FileState::Absent:
        return !exists;
    case FileState::Unreadable:
    case FileState::NoMemory:
        break;
    }
    return false;
}

bool IsHeld(const char* path)
{
    return g_batchOpen && g_path == path;
}

// The up-to-date copy of the file at path. The open batch's copy stays as
// it is; any other file is read into spare while a batch holds its own.
LoadedProfile& Current(const char* path, std::optional<LoadedProfile>& spare)
{
    if (IsHeld(path))
        return g_profile;
    if (g_batchOpen)
        return spare.emplace(ReadFromDisk(path));
    if (g_path != path || !IsFresh(g_profile, path)) {
        g_path = path;
        g_profile = ReadFromDisk(path);
    }
    return g_profile;
}

void Forget()
{
    g_path.clear();
    g_profile = LoadedProfile{};
}

enum class Change { Refused, None, Made };

Change Apply(LoadedProfile& profile, LPCSTR lpSection, LPCSTR lpKey, LPCSTR lpValue)
{
    if (profile.state == FileState::Unreadable || profile.state == FileState::NoMemory)
        return Change::Refused;
    if (lpValue == nullptr)
        return profile.file->Remove(lpSection, lpKey) ? Change::Made : Change::None;
    if (!ProfileFile::IsStorableSection(lpSection) || !ProfileFile::IsStorableKey(lpKey)
        || !ProfileFile::IsStorableValue(lpValue))
        return Change::Refused;
    try {
        return profile.file->Set(lpSection, lpKey, lpValue) ? Change::Made : Change::None;
    } catch (const std::bad_alloc&) {
        // The copy may hold part of the change: it is dropped, and the file
        // is read again at the next use.
        profile = NoMemory();
        return Change::Refused;
    }
}

// Writes the copy to the disk. The copy then matches the disk; when the
// texts of its changed lines outweigh the file as read, it is replaced by a
// fresh parse of what was written, so that it does not grow with every
// change in a long session.
bool Flush(const char* path, LoadedProfile& profile)
{
    std::string bytes;
    FileStamp stamp;
    try {
        bytes = profile.file->Serialize();
        if (!WriteFileAtomically(path, bytes, &stamp))
            return false;
    } catch (const std::bad_alloc&) {
        // Nothing was written: the old file stays as it was.
        g_outOfMemory = true;
        return false;
    }
    // The bytes in memory are the ones just written, so the copy is
    // trusted; a later change by another program shows in the stamp.
    profile.state = FileState::Present;
    profile.stamp = stamp;
    profile.trusted = true;
    if (profile.file->AddedBytes() > profile.file->ReadBytes() + kCompactSlack) {
        try {
            profile.file = std::make_unique<ProfileFile>(std::move(bytes));
        } catch (const std::bad_alloc&) {
            // The file is written; the copy in memory is read afresh later.
            profile = NoMemory();
        }
    }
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

ProfileBatch::ProfileBatch(LPCSTR lpFile)
{
    if (!IsUsablePath(lpFile) || g_batchOpen)
        return;
    g_outOfMemory = false;
    try {
        std::optional<LoadedProfile> spare;
        Current(lpFile, spare);
    } catch (const std::bad_alloc&) {
        // Not even the path could be kept: the batch stays closed, and
        // every operation stands alone.
        g_outOfMemory = true;
        return;
    }
    g_batchOpen = true;
    g_batchChanged = false;
    g_batchRefused = false;
    m_open = true;
}

ProfileBatch::~ProfileBatch()
{
    Commit();
}

BOOL ProfileBatch::Commit()
{
    if (!m_open)
        return m_result;
    m_open = false;
    g_batchOpen = false;
    if (g_batchRefused || (g_batchChanged && !Flush(g_path.c_str(), g_profile))) {
        // The copy holds part of the batch; the next operation reads the
        // file afresh.
        Forget();
        m_result = FALSE;
    }
    return m_result;
}

bool ProfileBatch::OutOfMemory() const
{
    return g_outOfMemory;
}

void FlushProfileCache()
{
    if (!g_batchOpen)
        Forget();
}

namespace {

// The value as read: a NUL byte or a CR ends it (the one could not be passed
// on, the other could not be written back), and blanks that then stand at
// its end go, as they would around a whole value.
std::optional<std::string_view> ReadValue(LPCSTR lpSection, LPCSTR lpKey, LPCSTR lpFile,
                                          std::optional<LoadedProfile>& spare)
{
    if (lpSection == nullptr || lpKey == nullptr || !IsUsablePath(lpFile))
        return std::nullopt;
    return ProfileValue(*Current(lpFile, spare).file, lpSection, lpKey);
}

} // namespace

std::optional<std::string_view> ProfileValue(const ProfileFile& file, LPCSTR lpSection, LPCSTR lpKey)
{
    if (lpSection == nullptr || lpKey == nullptr)
        return std::nullopt;
    std::optional<std::string_view> value = file.Find(lpSection, lpKey);
    if (!value)
        return std::nullopt;
    auto end = std::find_if(value->begin(), value->end(), [](char ch) { return ch == '\0' || ch == '\r'; });
    std::string_view text = value->substr(0, static_cast<std::size_t>(end - value->begin()));
    while (!text.empty() && ProfileFile::IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

int GetPrivateProfileString(LPCSTR lpSection, LPCSTR lpKey, LPCSTR lpDefault, LPSTR lpBuffer,
                            int nSize, LPCSTR lpFile)
{
    if (lpBuffer == nullptr || nSize < 1)
        return 0;
    std::optional<LoadedProfile> spare;
    std::optional<std::string_view> value;
    try {
        value = ReadValue(lpSection, lpKey, lpFile, spare);
    } catch (const std::bad_alloc&) {
        g_outOfMemory = true;
    }
    const std::string_view text = value.value_or(lpDefault != nullptr ? lpDefault : "");
    std::size_t length = CopySjisPrefix(lpBuffer, static_cast<std::size_t>(nSize), text);
    // A value cut short keeps no blanks at its end either, so that it reads
    // the same once written back. No trail byte of a double-byte character
    // is a blank.
    while (length > 0 && ProfileFile::IsBlank(lpBuffer[length - 1]))
        lpBuffer[--length] = '\0';
    return static_cast<int>(length);
}

std::optional<std::string> GetPrivateProfileValue(LPCSTR lpSection, LPCSTR lpKey, LPCSTR lpFile)
{
    try {
        std::optional<LoadedProfile> spare;
        std::optional<std::string_view> value = ReadValue(lpSection, lpKey, lpFile, spare);
        if (!value)
            return std::nullopt;
        return std::string(*value);
    } catch (const std::bad_alloc&) {
        g_outOfMemory = true;
        return std::nullopt;
    }
}

int GetPrivateProfileInt(LPCSTR lpSection, LPCSTR lpKey, int nDefault, LPCSTR lpFile)
{
    if (lpSection == nullptr || lpKey == nullptr || !IsUsablePath(lpFile))
        return nDefault;
    try {
        std::optional<LoadedProfile> spare;
        std::optional<std::string_view> value = Current(lpFile, spare).file->Find(lpSection, lpKey);
        return value ? ParseNumber(*value) : nDefault;
    } catch (const std::bad_alloc&) {
        g_outOfMemory = true;
        return nDefault;
    }
}

namespace {

BOOL WriteProfileString(LPCSTR lpSection, LPCSTR lpKey, LPCSTR lpValue, LPCSTR lpFile);

} // namespace

BOOL WritePrivateProfileString(LPCSTR lpSection, LPCSTR lpKey, LPCSTR lpValue, LPCSTR lpFile)
{
    try {
        return WriteProfileString(lpSection, lpKey, lpValue, lpFile);
    } catch (const std::bad_alloc&) {
        // Neither the file nor a batch holds the change.
        g_outOfMemory = true;
        g_batchRefused = g_batchRefused || IsHeld(lpFile);
        if (!g_batchOpen)
            Forget();
        return FALSE;
    }
}

namespace {

BOOL WriteProfileString(LPCSTR lpSection, LPCSTR lpKey, LPCSTR lpValue, LPCSTR lpFile)
{
    if (lpSection == nullptr || lpKey == nullptr || !IsUsablePath(lpFile))
        return FALSE;
    if (IsHeld(lpFile)) {
        Change change = Apply(g_profile, lpSection, lpKey, lpValue);
        g_batchRefused = g_batchRefused || change == Change::Refused;
        g_batchChanged = g_batchChanged || change == Change::Made;
        return change == Change::Refused ? FALSE : TRUE;
    }
    std::optional<LoadedProfile> spare;
    LoadedProfile& profile = Current(lpFile, spare);
    Change change = Apply(profile, lpSection, lpKey, lpValue);
    if (change != Change::Made)
        return change == Change::None ? TRUE : FALSE;
    if (!Flush(lpFile, profile)) {
        // The copy holds a change that the disk does not.
        if (&profile == &g_profile)
            Forget();
        return FALSE;
    }
    return TRUE;
}

} // namespace
