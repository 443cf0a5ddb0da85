// The gateway's queue as a place to hand pages to (--submit) and to learn
// their outcome from (--wait), for scripts, cron, mail and monitoring
// systems that must not wait for a dial:
//
//   kotobel2-send --submit [--queue FILE] --to RECIPIENT MESSAGE
//   kotobel2-send --wait ID [--timeout SECONDS] [--queue FILE]
//
// The queue is the one kotobel2d sends from (QueuePath.h without --queue),
// made as kotobel2d makes it when it is missing, so that a page waits
// there while no gateway runs.
#pragma once

#include "PageQueue.h"

#include <cstdint>
#include <string>
#include <vector>

// Who handed the pages in, as the queue and the gateway's log show it:
// "kotobel2-send" and the login name of the user that runs it.
std::string SubmitterName();

// Stores pages in one transaction and prints their ids, one a line; the
// exit code: EXIT_SENT once they are committed, EXIT_QUEUE when the queue
// cannot take them, EXIT_USAGE when there is no place for it.
int SubmitPages(const std::string& queuePath, const std::vector<NewPage>& pages);

// Waits until page id is sent, failed or cancelled, looking every 200 ms,
// for at most nTimeoutSeconds (below 0: no limit); the exit code says how
// it ended (ExitCodes.h: EXIT_SENT, EXIT_PAGE_FAILED, EXIT_PAGE_CANCELLED,
// EXIT_STILL_WAITING; EXIT_NOT_WAITING for no such page, EXIT_QUEUE).
int WaitForPage(const std::string& queuePath, std::int64_t id, std::int64_t nTimeoutSeconds);
