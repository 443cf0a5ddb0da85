#include "QueueCommands.h"

#include "ExitCodes.h"
#include "PageQueue.h"
#include "QueuePath.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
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
            unsigned cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6)
                        | (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
            half = cp >= 0xFF61 && cp <= 0xFF9F;
        }
        columns += half ? 1 : 2;
        i += length;
    }
    return columns;
}

std::string Padded(const std::string& text, std::size_t columns, std::size_t width)
{
    return text + std::string(width > columns ? width - columns : 0, ' ');
}

int List(PageQueue& queue)
{
    std::vector<QueuedPage> pages = queue.List();
    if (!queue.LastError().empty()) {
        std::fprintf(stderr, "kotobel2-send: %s\n", queue.LastError().c_str());
        return EXIT_QUEUE;
    }
    std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    struct Row {
        std::string id, recipient, state, tries, created, when, reason;
        std::size_t recipientColumns;
    };
    std::vector<Row> rows;
    rows.push_back({"ID", "RECIPIENT", "STATE", "TRIES", "ACCEPTED", "CHANGED / DUE", "LAST REASON", 9});
    for (const QueuedPage& page : pages) {
        bool waiting = IsWaiting(page.state);
        std::string when = waiting && page.notBeforeMs > now ? "due " + Time(page.notBeforeMs) : Time(page.updatedMs);
        std::string recipient = page.recipient + (page.group.empty() ? "" : " (" + page.group + ")");
        std::size_t columns = Columns(recipient);
        rows.push_back({std::to_string(page.id), recipient, PageStateName(page.state), std::to_string(page.tries),
                        Time(page.createdMs), when, page.reason, columns});
    }
    std::size_t w[6] = {};
    for (const Row& r : rows) {
        w[0] = std::max(w[0], r.id.size());
        w[1] = std::max(w[1], r.recipientColumns);
        w[2] = std::max(w[2], r.state.size());
        w[3] = std::max(w[3], r.tries.size());
        w[4] = std::max(w[4], r.created.size());
        w[5] = std::max(w[5], r.when.size());
    }
    for (const Row& r : rows) {
        std::string line = std::string(w[0] - r.id.size(), ' ') + r.id + "  " + Padded(r.recipient, r.recipientColumns, w[1])
                         + "  " + Padded(r.state, r.state.size(), w[2]) + "  " + std::string(w[3] - r.tries.size(), ' ')
                         + r.tries + "  " + Padded(r.created, r.created.size(), w[4]) + "  "
                         + Padded(r.when, r.when.size(), w[5]) + "  " + r.reason;
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        std::printf("%s\n", line.c_str());
    }
    return EXIT_SENT;
}

int Cancel(PageQueue& queue, std::int64_t id)
{
    std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    switch (queue.Cancel(id, now, "cancelled with kotobel2-send --cancel")) {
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
    PageQueue queue;
    if (!queue.Open(file, QueueOpen::Existing)) {
        std::fprintf(stderr, "kotobel2-send: %s\n", queue.LastError().c_str());
        return EXIT_QUEUE;
    }
    return nCancelId > 0 ? Cancel(queue, nCancelId) : List(queue);
}
