// The page queue's schema, in one place, with its version. A database of
// another version is refused rather than guessed at.
#pragma once

// Stored in PRAGMA user_version.
inline constexpr int kQueueSchemaVersion = 1;

// The statements that create every table and index of a new queue.
extern const char* const kQueueSchema;
