/*
 * Maps an exit code by a plain switch; a code without its own case, signals included, becomes
 * EX_TEMPFAIL.
 */
#include "MailExitCode.h"

#include "ExitCodes.h"
#include "QueueCommands.h"

#include <sysexits.h>

int MailExitCode(int nCode)
{
    switch (nCode) {
    case EXIT_SENT: return EX_OK;
    case EXIT_USAGE: return EX_USAGE;
    case EXIT_REJECTED: return EX_DATAERR;
    case EXIT_RECIPIENT: return EX_NOUSER;
    case EXIT_SETTINGS: return EX_CONFIG;
    default: return EX_TEMPFAIL;
    }
}
