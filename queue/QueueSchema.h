// The page queue's schema, in one place, with its version, and the steps
// that bring an older queue to it. A database of a later version is
// refused rather than guessed at.
#pragma once

// Stored in PRAGMA user_version.
inline constexpr int kQueueSchemaVersion = 3;

// The statements that create every table and index of a new queue.
extern const char* const kQueueSchema;

// The statements that take a queue of version n to version n + 1, for n
// from 1; nullptr for a version with no step.
const char* QueueMigration(int fromVersion);
