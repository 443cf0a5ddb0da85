// The tables of the page queue in a PostgreSQL database, the version they
// have, and the steps that bring an older queue to that version. The
// version is the one row of queue_schema. A new queue is made as the first
// version and brought up by the same steps as an old one, so that both end
// with the same tables.
#pragma once

inline constexpr int kPostgresQueueSchemaVersion = 3;

// Creates the first version's tables and its version row.
extern const char* const kPostgresQueueFirstSchema;

// The statements that bring a queue of fromVersion to fromVersion + 1
// (the version row included); nullptr for a version that has no step.
const char* PostgresQueueMigration(int fromVersion);
