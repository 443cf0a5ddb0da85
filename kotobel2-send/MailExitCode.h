// With --mail, kotobel2-send runs as a mail system's delivery program
// (a .forward pipe, procmail, an Exim or Postfix pipe transport), which
// reads the exit code as sysexits.h means it: 75 (EX_TEMPFAIL) keeps the
// mail and tries again later, any other failure bounces it at once.
#pragma once

// The sysexits.h code for an exit code of ExitCodes.h and QueueCommands.h:
//   0 -> 0; 2 usage -> 64 EX_USAGE; 1 a text that cannot be sent -> 65
//   EX_DATAERR; 4 unknown recipient -> 67 EX_NOUSER; 3 settings -> 78
//   EX_CONFIG; 5 port busy or not opened, 6 a write that failed, 7 the
//   queue unavailable, 9 the port's device denied, a signal -> 75
//   EX_TEMPFAIL (each of them passes, or an administrator mends it, and
//   the mail waits meanwhile).
int MailExitCode(int nCode);
