// The command line of kotobel2-send.
#pragma once

#include <cstdint>
#include <string>

// The modes of the command, one per run, chosen by the options.
enum class SendAction { Send, CodeOnly, Submit, Wait, List, Queue, Cancel, Help, Version };

struct SendOptions {
    SendAction action = SendAction::Send;
    std::string settingsPath;  // --settings, empty for the usual file
    std::string to;            // --to: a name, a prefix of one, or an entry number
    std::string toNumber;      // --to-number
    std::string carrier;       // --carrier: "docomo" or "tokyo"
    bool bExact = false;       // --exact: no half-width conversion
    bool bQuiet = false;       // --quiet: errors only
    std::int64_t nWaitPortSeconds = 0;
    bool bMessageGiven = false; // MESSAGE on the command line, other than "-"
    std::string message;
    std::string queuePath;     // --queue FILE or --queue=FILE, empty for the gateway's
    std::int64_t nCancelId = 0; // --cancel ID
    std::int64_t nWaitId = 0;   // --wait ID
    std::int64_t nTimeoutSeconds = -1; // --timeout for --wait, -1 for none
    bool bMail = false;        // --mail: the text from a mail on standard input
    int nBodyLines = 0;        // --body-lines N with --mail
    std::string error;         // what is wrong, when parsing fails
};

// Parses argv with getopt_long, in one loop for every mode; false with
// options.error set on a wrong command line. Checks the combinations too:
// a recipient for a send, --submit and --code-only, --carrier exactly
// with --to-number, --queue, --cancel and --wait with nothing of a send
// (--queue FILE also names the queue of --submit), --mail without a
// MESSAGE.
bool ParseSendOptions(int argc, char** argv, SendOptions& options);

// The text of --help; settingsLine says which settings file would be read.
std::string SendUsage(const std::string& settingsLine);

// True when the command line asks for --mail (before any "--"), so that
// even a wrong command line is answered with the mail system's exit code.
bool MailRequested(int argc, char** argv);

// The one line of usage that follows an error.
inline constexpr const char* SEND_USAGE_LINE =
    "usage: kotobel2-send [OPTIONS] --to RECIPIENT [--] [MESSAGE]   (--help for more)";
