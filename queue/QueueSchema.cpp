#include "QueueSchema.h"

// pages holds one row per page and recipient, with its current state;
// events holds one row per state change, so that a page's history (each
// try and its reason) can be read back. Times are milliseconds since the
// epoch. The names and numbers are the settings file's Shift-JIS bytes,
// kept as BLOBs; recipient is the UTF-8 text the client gave, for display.
// claimed_by and claimed_at name the worker that holds a page in sending
// and when it took it; dialled is the time its dial was written in full in
// that try (0 before), after which the try counts as sent. page_key is the
// key a front end gave the page, so that a notification delivered twice
// (an alert's firing, say) finds the page it made the first time; empty
// for most pages.
const char* const kQueueSchema = R"sql(
CREATE TABLE pages (
  id          INTEGER PRIMARY KEY AUTOINCREMENT,
  recipient   TEXT    NOT NULL,
  grp         TEXT    NOT NULL DEFAULT '',
  name        BLOB    NOT NULL,
  number      BLOB    NOT NULL,
  carrier     INTEGER NOT NULL CHECK (carrier IN (0, 1)),
  message     BLOB    NOT NULL,
  submitter   TEXT    NOT NULL DEFAULT '',
  state       TEXT    NOT NULL CHECK (state IN ('queued', 'sending', 'sent', 'retrying', 'failed', 'cancelled')),
  tries       INTEGER NOT NULL DEFAULT 0 CHECK (tries >= 0),
  not_before  INTEGER NOT NULL,
  created     INTEGER NOT NULL,
  updated     INTEGER NOT NULL,
  reason      TEXT    NOT NULL DEFAULT '',
  claimed_by  TEXT    NOT NULL DEFAULT '',
  claimed_at  INTEGER NOT NULL DEFAULT 0,
  dialled     INTEGER NOT NULL DEFAULT 0,
  page_key    TEXT    NOT NULL DEFAULT ''
);
CREATE INDEX pages_due ON pages (state, not_before, id);
CREATE INDEX pages_ended ON pages (updated) WHERE state IN ('sent', 'failed', 'cancelled');
CREATE INDEX pages_key ON pages (page_key) WHERE page_key != '';
CREATE TABLE events (
  id       INTEGER PRIMARY KEY AUTOINCREMENT,
  page_id  INTEGER NOT NULL REFERENCES pages (id),
  at       INTEGER NOT NULL,
  state    TEXT    NOT NULL CHECK (state IN ('queued', 'sending', 'sent', 'retrying', 'failed', 'cancelled')),
  reason   TEXT    NOT NULL DEFAULT ''
);
CREATE INDEX events_page ON events (page_id, id);
)sql";

namespace {

// Version 1 had no claims, no dial times and no index for pruning.
const char* const kFrom1 = R"sql(
ALTER TABLE pages ADD COLUMN claimed_by TEXT NOT NULL DEFAULT '';
ALTER TABLE pages ADD COLUMN claimed_at INTEGER NOT NULL DEFAULT 0;
ALTER TABLE pages ADD COLUMN dialled INTEGER NOT NULL DEFAULT 0;
CREATE INDEX pages_ended ON pages (updated) WHERE state IN ('sent', 'failed', 'cancelled');
)sql";

// Version 2 had no keys.
const char* const kFrom2 = R"sql(
ALTER TABLE pages ADD COLUMN page_key TEXT NOT NULL DEFAULT '';
CREATE INDEX pages_key ON pages (page_key) WHERE page_key != '';
)sql";

} // namespace

const char* QueueMigration(int fromVersion)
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
