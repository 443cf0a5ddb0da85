// What --queue names, and how logs show it: the password of a PostgreSQL
// URI never appears.
#include "QueueLocation.h"

#include <gtest/gtest.h>

namespace {

struct LocationCase {
    const char* location;
    bool shared;
    const char* logged;
    bool holdsPassword;
};

const LocationCase kCases[] = {
    {"/var/lib/kotobel2/queue.db", false, "/var/lib/kotobel2/queue.db", false},
    {"queue.db", false, "queue.db", false},
    // A file whose name only starts like a scheme is a file.
    {"postgresql.db", false, "postgresql.db", false},
    {"postgresql://", true, "postgresql://", false},
    {"postgresql://db.example/kotobel2", true, "postgresql://db.example/kotobel2", false},
    {"postgres://pager@db.example:5433/kotobel2", true, "postgres://pager@db.example:5433/kotobel2", false},
    {"postgresql://pager:s3cret@db.example/kotobel2", true, "postgresql://pager:***@db.example/kotobel2", true},
    {"POSTGRESQL://pager:s3cret@db/q", true, "POSTGRESQL://pager:***@db/q", true},
    // libpq ends the user part at the first @ before a slash; a ? or a :
    // in the password is still password.
    {"postgresql://pager:a?b:c@db/q", true, "postgresql://pager:***@db/q", true},
    {"postgresql://pager:@db/q", true, "postgresql://pager:***@db/q", false},
    {"postgresql:///kotobel2?host=/run/postgresql&password=s3cret&sslmode=require", true,
     "postgresql:///kotobel2?host=/run/postgresql&password=***&sslmode=require", true},
    {"postgresql://u:p@h/d?password=x&passfile=/etc/kotobel2/pgpass", true,
     "postgresql://u:***@h/d?password=***&passfile=/etc/kotobel2/pgpass", true},
    {"postgresql://h/d?passfile=/home/u/.pgpass", true, "postgresql://h/d?passfile=/home/u/.pgpass", false},
};

TEST(QueueLocationTest, SharedQueuesAreTheirUriAndTheirPasswordIsMasked)
{
    for (const LocationCase& c : kCases) {
        SCOPED_TRACE(c.location);
        EXPECT_EQ(IsSharedQueueLocation(c.location), c.shared);
        EXPECT_EQ(QueueLocationForLog(c.location), c.logged);
        EXPECT_EQ(QueueLocationHoldsPassword(c.location), c.holdsPassword);
    }
}

} // namespace
