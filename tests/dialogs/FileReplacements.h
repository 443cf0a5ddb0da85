// Test support for the dialog tests: counts, through the kernel's inotify,
// how often a file in a folder is written or has another file renamed over
// it, so that a test sees how many writes one action made without asking
// the code that wrote.
#pragma once

#include <string>

class FileReplacements {
public:
    FileReplacements(const std::string& directory, const std::string& name);
    ~FileReplacements();
    FileReplacements(const FileReplacements&) = delete;
    FileReplacements& operator=(const FileReplacements&) = delete;

    // The writes and renames onto the file since construction.
    int Count();

private:
    int m_fd = -1;
    std::string m_name;
    int m_count = 0;
};
