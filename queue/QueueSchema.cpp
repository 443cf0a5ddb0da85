#include "QueueSchema.h"

// pages holds one row per page and recipient, with its current state;
// events holds one row per state change, so that a page's history (each
// try and its reason) can be read back. Times are milliseconds since the
// epoch. The names and numbers are the settings file's Shift-JIS bytes,
// kept as BLOBs; recipient is the UTF-8 text the client gave, for display.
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
  reason      TEXT    NOT NULL DEFAULT ''
);
CREATE INDEX pages_due ON pages (state, not_before, id);
CREATE TABLE events (
  id       INTEGER PRIMARY KEY AUTOINCREMENT,
  page_id  INTEGER NOT NULL REFERENCES pages (id),
  at       INTEGER NOT NULL,
  state    TEXT    NOT NULL CHECK (state IN ('queued', 'sending', 'sent', 'retrying', 'failed', 'cancelled')),
  reason   TEXT    NOT NULL DEFAULT ''
);
CREATE INDEX events_page ON events (page_id, id);
)sql";
