// The states of the gateway's lines, in a small text file beside the queue
// (the queue's path with ".lines" added), which the gateway rewrites whole
// at every change and kotobel2-send --queue reads. A gateway with one line
// writes none. The file is UTF-8: a first line "kotobel2d-lines 1 PID MS"
// (the writer's process and the time of the writing), then one line per
// line of the gateway, its fields separated by tabs (LineStatus below).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct LineStatus {
    std::string name;       // "1", "2", ...
    std::string port;       // as the settings name it
    std::string state;      // "idle", "sending", "out of service", "stopped"
    std::int64_t sinceMs = 0;
    std::int64_t pageId = 0; // the page it sends, 0 for none
    std::string recipient;   // of that page
    std::int64_t retryMs = 0; // out of service: when it is tried again
    std::string reason;      // out of service: why
};

struct LineStatusBoard {
    long pid = 0;
    std::int64_t writtenMs = 0;
    std::vector<LineStatus> lines;
};

std::string LineStatusPath(const std::string& queuePath);

// Writes the file through a new file renamed over it, so that a reader sees
// the old states or the new, never a part; mode as for open(2). False with
// the reason in error.
bool WriteLineStatus(const std::string& path, const LineStatusBoard& board, unsigned mode, std::string& error);

// The file's states; nothing when there is no such file or it is no such
// file.
std::optional<LineStatusBoard> ReadLineStatus(const std::string& path);
