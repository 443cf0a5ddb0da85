#include "PostgresQueueSchema.h"

// The same pages and history as the SQLite queue: pages holds one row per
// page and recipient, events one row per state change. Times are
// milliseconds since the epoch, read from the database's clock. The names,
// numbers and messages are Shift-JIS bytes (bytea); the ids come from
// identity sequences, which never hand out a number twice, not even after a
// rollback or once the pages that had them were pruned. The partial indexes
// find the next due page and the pages to prune without reading the others.

// Version 1 held a claim until its try ended, as a queue of one gateway
// does: no lease, and recovery only at a start.
const char* const kPostgresQueueFirstSchema = R"sql(
CREATE TABLE queue_schema (version integer NOT NULL);
CREATE TABLE pages (
  id          bigint   GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  recipient   text     NOT NULL,
  grp         text     NOT NULL DEFAULT '',
  name        bytea    NOT NULL,
  number      bytea    NOT NULL,
  carrier     integer  NOT NULL CHECK (carrier IN (0, 1)),
  message     bytea    NOT NULL,
  submitter   text     NOT NULL DEFAULT '',
  state       text     NOT NULL CHECK (state IN ('queued', 'sending', 'sent', 'retrying', 'failed', 'cancelled')),
  tries       integer  NOT NULL DEFAULT 0 CHECK (tries >= 0),
  not_before  bigint   NOT NULL,
  created     bigint   NOT NULL,
  updated     bigint   NOT NULL,
  reason      text     NOT NULL DEFAULT '',
  claimed_by  text     NOT NULL DEFAULT '',
  claimed_at  bigint   NOT NULL DEFAULT 0,
  dialled     bigint   NOT NULL DEFAULT 0
);
CREATE INDEX pages_waiting ON pages (not_before, id) WHERE state IN ('queued', 'retrying');
CREATE INDEX pages_ended ON pages (updated) WHERE state IN ('sent', 'failed', 'cancelled');
CREATE TABLE events (
  id       bigint  GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  page_id  bigint  NOT NULL REFERENCES pages (id) ON DELETE CASCADE,
  at       bigint  NOT NULL,
  state    text    NOT NULL CHECK (state IN ('queued', 'sending', 'sent', 'retrying', 'failed', 'cancelled')),
  reason   text    NOT NULL DEFAULT ''
);
CREATE INDEX events_page ON events (page_id, id);
INSERT INTO queue_schema (version) VALUES (1);
)sql";

namespace {

// Version 2 adds the lease: lease_until is when the claim of a page in
// sending runs out unless its gateway renews it (0 in the other states),
// with an index for the next lease to run out. Pages in sending when the
// queue is brought to version 2 were claimed by a gateway of version 1,
// which renews nothing: their lease has run out, and any gateway takes
// them back as a start took back what an earlier run left.
const char* const kFrom1 = R"sql(
ALTER TABLE pages ADD COLUMN lease_until bigint NOT NULL DEFAULT 0;
CREATE INDEX pages_leased ON pages (lease_until, id) WHERE state = 'sending';
UPDATE queue_schema SET version = 2;
)sql";

// Version 3 adds the key that a front end gives a page (an alert's firing,
// say), found by its beginning (text_pattern_ops, whatever the collation).
const char* const kFrom2 = R"sql(
ALTER TABLE pages ADD COLUMN page_key text NOT NULL DEFAULT '';
CREATE INDEX pages_key ON pages (page_key text_pattern_ops) WHERE page_key <> '';
UPDATE queue_schema SET version = 3;
)sql";

} // namespace

const char* PostgresQueueMigration(int fromVersion)
{
    switch (fromVersion) {
    case 1:
        return kFrom1;
    case 2:
        return kFrom2;
    default:
        return nullptr;
    }
}
