/*
 * Turns a board of line states into a tab-separated text file and back. Writing builds the whole
 * text in memory, puts it in a temporary file and renames that over the real one; reading checks
 * the mark on the first line and then takes the later lines that have exactly eight fields. Writer
 * and reader rely on the same order of fields, so a change to one needs the same change to the
 * other.
 */
#include "LineStatusFile.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <sstream>
#include <unistd.h>

namespace {

constexpr const char* kMagic = "kotobel2d-lines 1";

// A field without the tabs and line ends that would split it.
std::string Field(const std::string& text)
{
    std::string field = text;
    for (char& c : field)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return field;
}

std::int64_t Number(const std::string& text)
{
    // from_chars leaves value alone when the text is no number or does not fit, so such a field
    // reads as 0.
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        std::size_t tab = line.find('\t', start);
        // The piece after the last tab counts even when it is empty, so a line without a reason
        // still splits into eight fields.
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

} // namespace

std::string LineStatusPath(const std::string& queuePath)
{
    return queuePath + ".lines";
}

bool WriteLineStatus(const std::string& path, const LineStatusBoard& board, unsigned mode, std::string& error)
{
    std::string text = std::string(kMagic) + " " + std::to_string(board.pid) + " "
                     + std::to_string(board.writtenMs) + "\n";
    for (const LineStatus& l : board.lines)
        text += Field(l.name) + "\t" + Field(l.port) + "\t" + Field(l.state) + "\t" + std::to_string(l.sinceMs)
              + "\t" + std::to_string(l.pageId) + "\t" + Field(l.recipient) + "\t" + std::to_string(l.retryMs)
              + "\t" + Field(l.reason) + "\n";
    std::string temp = path + ".new";
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0) {
        error = temp + ": " + std::strerror(errno);
        return false;
    }
    // The umask cuts the mode given to open, and a temporary file left from before keeps its old
    // one; fchmod sets the mode exactly.
    fchmod(fd, mode);
    std::size_t done = 0;
    // write may take less than it was given, so the loop goes on from done.
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = temp + ": " + std::strerror(errno);
            close(fd);
            unlink(temp.c_str());
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    close(fd);
    if (rename(temp.c_str(), path.c_str()) != 0) {
        error = path + ": " + std::strerror(errno);
        unlink(temp.c_str());
        return false;
    }
    return true;
}

std::optional<LineStatusBoard> ReadLineStatus(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line) || line.rfind(kMagic, 0) != 0)
        return std::nullopt;
    LineStatusBoard board;
    std::istringstream head(line.substr(std::strlen(kMagic)));
    head >> board.pid >> board.writtenMs;
    while (std::getline(in, line)) {
        std::vector<std::string> f = Split(line);
        if (f.size() != 8)
            continue;
        board.lines.push_back({f[0], f[1], f[2], Number(f[3]), Number(f[4]), f[5], Number(f[6]), f[7]});
    }
    return board;
}
