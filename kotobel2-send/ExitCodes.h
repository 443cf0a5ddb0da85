// The exit codes of kotobel2-send, as --help and the README list them.
#pragma once

inline constexpr int EXIT_SENT = 0;          // dialled and hung up (or, with --code-only, the code printed)
inline constexpr int EXIT_REJECTED = 1;      // the message cannot be encoded
inline constexpr int EXIT_USAGE = 2;         // a wrong command line
inline constexpr int EXIT_SETTINGS = 3;      // the settings file is missing or unusable
inline constexpr int EXIT_RECIPIENT = 4;     // no such recipient, or more than one matches
inline constexpr int EXIT_PORT = 5;          // the port could not be opened or stayed busy
inline constexpr int EXIT_WRITE = 6;         // a command could not be written
// 7 and 8 are those of the queue commands (QueueCommands.h).
inline constexpr int EXIT_PORT_DENIED = 9;   // this user may not open the port's device
// The outcome of a queued page, for --wait.
inline constexpr int EXIT_PAGE_FAILED = 10;    // the gateway gave the page up
inline constexpr int EXIT_PAGE_CANCELLED = 11; // the page was cancelled
inline constexpr int EXIT_STILL_WAITING = 12;  // --timeout passed before the page ended
// A signal ends a send with 128 and its number: 129 SIGHUP, 130 SIGINT,
// 143 SIGTERM.
inline constexpr int EXIT_SIGNAL_BASE = 128;
