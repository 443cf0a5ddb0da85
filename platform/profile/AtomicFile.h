// Replacing a file so that it is never seen half written: the new contents
// go to a new file in the same folder, which is flushed to the disk and then
// renamed over the old one. A crash or a full disk at any moment leaves
// either the old file or the new one, whole.
//
// The new file is named after the file it replaces: its name, ".tmp" and
// six digits. Its writer holds an exclusive lock (flock) on it from its
// creation until it has been renamed. A writer that was killed leaves its
// new file behind, unlocked; every write first removes the regular files of
// that name pattern beside its target that no live writer holds.
#pragma once

#include "WinTypes.h"

#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>

// What identifies one version of a file on disk, so that a copy in memory
// can tell whether the file has changed since it was read.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long mtimeNs = 0;
    long long ctimeNs = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of a file from its status.
FileStamp StampOf(const struct stat& info);

// The stamp of the file at path (following symbolic links); false when it
// cannot be examined.
bool StampFile(const char* path, FileStamp* stamp);

// Writes data as the new contents of the file at path. An existing file
// keeps its permission bits (and its owner where allowed); a symbolic link
// is followed and its target replaced. A file without any write permission
// bit is read-only and is not replaced. Leftovers of killed writers are
// removed first. On success stamp (when given) is the stamp of the new
// file. On failure the old file is untouched, no new
// file is left behind and FALSE is returned.
BOOL WriteFileAtomically(const char* path, std::string_view data, FileStamp* stamp);

// The steps of a write; tests make one of them fail to check that a failed
// write leaves the old file as it was.
enum class AtomicWriteStep { Create, Write, Sync, Close, Rename };
using AtomicWriteFault = bool (*)(AtomicWriteStep step);
// Installs a function that is asked before each step and makes the step
// fail when it returns true; nullptr removes it. Returns the previous one.
AtomicWriteFault SetAtomicWriteFault(AtomicWriteFault fault);
