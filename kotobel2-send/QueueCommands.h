// The gateway's queue from the shell: --queue lists the pages of the queue
// that kotobel2d keeps, --cancel ID cancels one that still waits.
//
//   kotobel2-send --queue [FILE]
//   kotobel2-send --cancel ID [--queue FILE]
//
// FILE defaults to the gateway's ($XDG_STATE_HOME/kotobel2/queue.db, else
// ~/.local/state/kotobel2/queue.db); a postgresql:// URI names the queue
// that several gateways share.
#pragma once

#include <cstdint>
#include <string>

// Exit codes of the queue commands, beside those of ExitCodes.h.
inline constexpr int EXIT_QUEUE = 7;      // the queue cannot be opened or read
inline constexpr int EXIT_NOT_WAITING = 8; // no such page, or it no longer waits

// The lines of --help for these commands.
extern const char* const QUEUE_USAGE;

// Lists the pages of the queue at path (empty: the gateway's), or, with
// nCancelId above 0, cancels that page; gives the exit code. The command
// line is parsed with the send's (SendOptions.h).
int RunQueueCommand(const std::string& path, std::int64_t nCancelId);
