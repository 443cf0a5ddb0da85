// The bounds of the gateway, each in one place.
#pragma once

#include "MessageText.h"

#include <chrono>
#include <cstddef>

// One protocol line with its line end (CR LF or LF alone), as RFC 1861
// bounds a command line.
inline constexpr std::size_t kMaxLineBytes = 512;
// Bytes received from one client and not yet handled: a few lines. While
// its session waits (for a commit, a password check or the pause after a
// failed login) nothing more is read from it, so that its bytes wait in
// the kernel and its TCP window, not in the gateway's memory.
inline constexpr std::size_t kMaxBufferedInput = 4 * kMaxLineBytes;
// Clients connected at once, unless --max-clients says otherwise.
inline constexpr int kDefaultMaxClients = 32;
// A client that sends no complete line for this long is answered 421 and
// dropped.
inline constexpr std::chrono::seconds kIdleTimeout{60};
// A line begun must be complete within this long, however slowly its bytes
// trickle in; otherwise the client is answered 421 and dropped.
inline constexpr std::chrono::seconds kLineTimeout{30};
// After a failed LOGI the session's next reply waits this long, doubled at
// each further failure (1 s, 2 s, 4 s). Other clients are served meanwhile.
inline constexpr std::chrono::milliseconds kLoginFailureDelay{1000};
// Failed logins written to the log in one second; the rest are counted in
// one summary line.
inline constexpr int kFailedLoginLogLines = 3;
// PAGE lines before one SEND (a group counts each member).
inline constexpr std::size_t kMaxRecipients = 32;
// The message: what the send window's message field holds, the encoder's
// input (its buffer less the terminating zero), in Shift-JIS.
inline constexpr std::size_t kMaxMessageBytes = MESSAGE_TEXT_SIZE - 1;
// The raw bytes of a DATA block before it is joined and converted.
inline constexpr std::size_t kMaxDataBytes = 4096;
// Errors in one session before it is answered 421 and dropped.
inline constexpr int kMaxErrors = 20;
// Failed LOGI in one session before it is dropped.
inline constexpr int kMaxLoginFailures = 3;
// Bytes of replies waiting for a client that does not read them: beyond
// half of it the session handles no further line until the client reads.
inline constexpr std::size_t kMaxPendingOutput = 64 * 1024;
// Descriptors kept free beside the clients' sockets, for the settings
// file, the serial port and the queue's files of a send.
inline constexpr int kReservedDescriptors = 16;
// How long accept() rests after it failed for lack of descriptors or
// memory.
inline constexpr std::chrono::milliseconds kAcceptPause{500};
// How long a closing session still reads and drops what its client sends,
// so that its last replies are not lost to a reset.
inline constexpr std::chrono::seconds kLingerTimeout{2};
// The port of --listen when none is given; 444, SNPP's own, needs
// privilege and comes from the socket unit.
inline constexpr int kDefaultPort = 4444;
