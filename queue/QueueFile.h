// The checks and the creation of a queue file, before SQLite sees it: a
// queue is a regular file of its own (no symbolic link, dangling or not),
// not empty, and readable by its owner only. Nothing here opens the queue
// itself: a descriptor of this process closed on it would drop the POSIX
// locks of its SQLite connections. A new
// queue is made whole under a temporary name and renamed into place, so
// that an empty or half-made file at the queue's path is never one of ours
// and can be refused as damage.
#pragma once

#include <string>

enum class QueuePathState { Missing, Queue, Refused };

// What is at path: nothing, a file that may be a queue (SQLite tells), or
// something that is refused (with the reason in error).
QueuePathState CheckQueuePath(const std::string& path, std::string& error);

// Creates the folders above path (mode 0700) and an empty file at
// path + ".new", mode 0600 whatever the umask; the caller fills it and
// renames it into place with PlaceNewQueue. False with the reason in error.
bool MakeNewQueueFile(const std::string& path, std::string& error);
bool PlaceNewQueue(const std::string& path, std::string& error);

// Takes the permissions of group and others away from a queue file that
// this user owns, as from its side files (-wal, -shm): a queue holds every
// message and number.
void KeepOwnerOnly(const std::string& path);
