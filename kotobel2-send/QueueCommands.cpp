#include "QueueCommands.h"

#include "ExitCodes.h"
#include "LineStatusFile.h"
#include "OpenPageQueue.h"
#include "QueuePath.h"
#include "Sjis.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

const char* const QUEUE_USAGE =
    "       kotobel2-send --queue [FILE]             list the gateway's queue\n"
    "       kotobel2-send --cancel ID [--queue FILE] cancel a page that still waits\n";

namespace {

std::string Time(std::int64_t ms)
{
    if (ms <= 0)
        return "-";
    // The division drops the milliseconds: 1999 gives second 1. The text is in local time.
    time_t seconds = static_cast<time_t>(ms / 1000);
    struct tm tm {};
    localtime_r(&seconds, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

// The columns of a UTF-8 text on a terminal, as the names of the phone
// book hold it: one for ASCII and half-width katakana (U+FF61 to U+FF9F),
// two for every other character (those of Shift-JIS's double bytes).
std::size_t Columns(const std::string& utf8)
{
    std::size_t columns = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        bool half = c < 0x80;
        if (length == 3 && i + 2 < utf8.size()) {
            // Example: the bytes EF BD B1 give 0xF000 + 0xF40 + 0x31 = U+FF71, a half-width
            // katakana, so one column. A three-byte character cut off at the end is not decoded
            // and counts as two.
            unsigned cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6)
                        | (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
            half = cp >= 0xFF61 && cp <= 0xFF9F;
        }
        columns += half ? 1 : 2;
        i += length;
    }
    return columns;
}

// One line of the listing, as text, with the columns its recipient and its
// text take: the text as the pager shows it, and who handed the page in.
struct Row {
    std::string id, recipient, state, tries, created, when, text, from, reason;
    std::size_t recipientColumns;
    std::size_t textColumns;
};

Row RowOf(const QueuedPage& page, std::int64_t now)
{
    bool waiting = IsWaiting(page.state);
    std::string when = waiting && page.notBeforeMs > now ? "due " + Time(page.notBeforeMs) : Time(page.updatedMs);
    std::string recipient = page.recipient + (page.group.empty() ? "" : " (" + page.group + ")");
    std::size_t columns = Columns(recipient);
    std::string text = SjisToUtf8(page.message);
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20)
            c = '?';
    }
    std::string from = page.submitter.empty() ? "-" : page.submitter;
    return {std::to_string(page.id), recipient, PageStateName(page.state), std::to_string(page.tries),
            Time(page.createdMs), when, text, from, page.reason, columns, Columns(text)};
}

std::string Spaces(std::size_t width, std::size_t used)
{
    return std::string(width > used ? width - used : 0, ' ');
}

// The listing in two passes over the queue, one to measure the columns and
// one to print: its memory does not grow with the number of pages.
int List(PageQueue& queue)
{
    std::int64_t now = queue.NowMs();
    const Row heading{"ID", "RECIPIENT", "STATE", "TRIES", "ACCEPTED", "CHANGED / DUE", "TEXT", "FROM",
                      "LAST REASON", 9, 4};
    std::size_t w[8] = {};
    auto measure = [&w](const Row& r) {
        w[0] = std::max(w[0], r.id.size());
        w[1] = std::max(w[1], r.recipientColumns);
        w[2] = std::max(w[2], r.state.size());
        w[3] = std::max(w[3], r.tries.size());
        w[4] = std::max(w[4], r.created.size());
        w[5] = std::max(w[5], r.when.size());
        w[6] = std::max(w[6], r.textColumns);
        w[7] = std::max(w[7], Columns(r.from));
    };
    auto print = [&w](const Row& r) {
        std::string line = Spaces(w[0], r.id.size()) + r.id + "  " + r.recipient + Spaces(w[1], r.recipientColumns)
                         + "  " + r.state + Spaces(w[2], r.state.size()) + "  " + Spaces(w[3], r.tries.size())
                         + r.tries + "  " + r.created + Spaces(w[4], r.created.size()) + "  " + r.when
                         + Spaces(w[5], r.when.size()) + "  " + r.text + Spaces(w[6], r.textColumns) + "  " + r.from
                         + Spaces(w[7], Columns(r.from)) + "  " + r.reason;
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        std::printf("%s\n", line.c_str());
    };
    measure(heading);
    bool ok = queue.ForEach([&](const QueuedPage& page) {
        measure(RowOf(page, now));
        return true;
    });
    if (ok) {
        print(heading);
        ok = queue.ForEach([&](const QueuedPage& page) {
            print(RowOf(page, now));
            return true;
        });
    }
    if (!ok) {
        std::fprintf(stderr, "kotobel2-send: %s\n", queue.LastError().c_str());
        return EXIT_QUEUE;
    }
    return EXIT_SENT;
}

// The lines of a gateway that has several, after the pages, as their
// status file beside the queue tells them: each line's state since when,
// and the page it sends or why it is out of service.
void ListLines(const std::string& queuePath)
{
    std::optional<LineStatusBoard> board = ReadLineStatus(LineStatusPath(queuePath));
    if (!board || board->lines.size() < 2)
        return;
    bool running = board->pid > 0 && (kill(static_cast<pid_t>(board->pid), 0) == 0 || errno == EPERM);
    std::printf("\nLINES as of %s%s\n", Time(board->writtenMs).c_str(),
                running ? "" : (" (written by process " + std::to_string(board->pid) + ", which no longer runs)").c_str());
    std::size_t w[3] = {4, 4, 5};
    for (const LineStatus& l : board->lines) {
        w[0] = std::max(w[0], l.name.size());
        w[1] = std::max(w[1], Columns(l.port));
        w[2] = std::max(w[2], l.state.size());
    }
    auto print = [&w](const std::string& name, const std::string& port, const std::string& state,
                      const std::string& since, const std::string& what) {
        std::string line = name + Spaces(w[0], name.size()) + "  " + port + Spaces(w[1], Columns(port)) + "  "
                         + state + Spaces(w[2], state.size()) + "  " + since + "  " + what;
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        std::printf("%s\n", line.c_str());
    };
    print("LINE", "PORT", "STATE", "SINCE              ", "DOING");
    for (const LineStatus& l : board->lines) {
        std::string what;
        if (l.pageId > 0)
            what = "page " + std::to_string(l.pageId) + " to " + l.recipient;
        if (l.state == "out of service")
            what += (what.empty() ? "" : "; ") + std::string("tried again at ") + Time(l.retryMs) + ": " + l.reason;
        print(l.name, l.port, l.state, Time(l.sinceMs), what);
    }
}

int Cancel(PageQueue& queue, std::int64_t id)
{
    switch (queue.Cancel(id, "cancelled with kotobel2-send --cancel")) {
    case CancelResult::Cancelled: return EXIT_SENT;
    case CancelResult::NotFound:
        std::fprintf(stderr, "kotobel2-send: the queue has no page %lld\n", static_cast<long long>(id));
        return EXIT_NOT_WAITING;
    case CancelResult::NotWaiting: {
        std::optional<QueuedPage> page = queue.Get(id);
        std::fprintf(stderr, "kotobel2-send: page %lld no longer waits: it is %s\n", static_cast<long long>(id),
                     page ? PageStateName(page->state) : "gone");
        return EXIT_NOT_WAITING;
    }
    case CancelResult::Error: break;
    }
    std::fprintf(stderr, "kotobel2-send: %s\n", queue.LastError().c_str());
    return EXIT_QUEUE;
}

} // namespace

int RunQueueCommand(const std::string& path, std::int64_t nCancelId)
{
    const std::string file = path.empty() ? DefaultQueuePath() : path;
    if (file.empty()) {
        std::fprintf(stderr, "kotobel2-send: no place for the queue: give --queue FILE\n");
        return EXIT_USAGE;
    }
    // Listing only reads: a queue that this user may read but not change
    // is listed all the same.
    std::string error;
    std::unique_ptr<PageQueue> queue =
        OpenPageQueue(file, nCancelId > 0 ? QueueOpen::Existing : QueueOpen::ReadOnly, error);
    if (!queue) {
        std::fprintf(stderr, "kotobel2-send: %s\n", error.c_str());
        return EXIT_QUEUE;
    }
    if (nCancelId > 0)
        return Cancel(*queue, nCancelId);
    int code = List(*queue);
    if (code == EXIT_SENT)
        ListLines(file);
    return code;
}
