// The bounds of the gateway, each in one place.
#pragma once

#include "MessageText.h"

#include <chrono>
#include <cstddef>

// The text of one protocol line, without its line end.
inline constexpr std::size_t kMaxLineBytes = 512;
// Clients connected at once, unless --max-clients says otherwise.
inline constexpr int kDefaultMaxClients = 32;
// A client that sends nothing for this long is answered 421 and dropped.
inline constexpr std::chrono::seconds kIdleTimeout{60};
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
// Bytes of replies waiting for a client that does not read them.
inline constexpr std::size_t kMaxPendingOutput = 64 * 1024;
// The port of --listen when none is given; 444, SNPP's own, needs
// privilege and comes from the socket unit.
inline constexpr int kDefaultPort = 4444;
