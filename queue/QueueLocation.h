// What --queue names: a file, the SQLite queue of one gateway, or a libpq
// connection URI (postgresql://... or postgres://...), the PostgreSQL queue
// that several gateways share.
#pragma once

#include <string>

// True for a PostgreSQL connection URI.
bool IsSharedQueueLocation(const std::string& location);

// The queue's name as logs and messages show it: a URI with the password
// of its user part and of a password= parameter replaced by ***.
std::string QueueLocationForLog(const std::string& location);

// True when the URI itself holds a password (which the process list shows
// to every user of the machine).
bool QueueLocationHoldsPassword(const std::string& location);
