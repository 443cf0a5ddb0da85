/*
 * Turns the command line into a SendOptions with one action, or into an error text.
 * ParseSendOptions works in two stages: a getopt_long loop stores values and notes in flags which
 * options were seen, then checks on the combination settle the action. Since those checks run
 * after the loop, the order of the options does not matter to them. Their own order does: help and
 * version come first, then the queue modes, then --list, and what is left needs a recipient.
 * MailRequested looks for --mail without a full parse, and SendUsage builds the help text.
 */
#include "SendOptions.h"

#include "QueueCommands.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <getopt.h>

namespace {

// A cron job may wait a long time for a port, but not for ever.
constexpr std::int64_t kMaxWaitPortSeconds = 24 * 60 * 60;

// Values for options without a short letter. They start at 1000 to stay clear of the characters
// getopt_long also returns: 't', 'q', 'h', ':' and '?'.
enum OptionId {
    OPT_SETTINGS = 1000,
    OPT_TO_NUMBER,
    OPT_CARRIER,
    OPT_LIST,
    OPT_EXACT,
    OPT_CODE_ONLY,
    OPT_WAIT_PORT,
    OPT_QUEUE,
    OPT_CANCEL,
    OPT_SUBMIT,
    OPT_WAIT,
    OPT_TIMEOUT,
    OPT_MAIL,
    OPT_BODY_LINES,
    OPT_VERSION,
};

// With a null flag pointer, getopt_long returns the last field of the matching row, which the
// switch in ParseSendOptions handles. A new option needs a row here, a case there, and a place in
// IsQueueOption if the queue modes may take it. The zero row ends the table.
const option kOptions[] = {
    {"settings", required_argument, nullptr, OPT_SETTINGS},
    {"to", required_argument, nullptr, 't'},
    {"to-number", required_argument, nullptr, OPT_TO_NUMBER},
    {"carrier", required_argument, nullptr, OPT_CARRIER},
    {"list", no_argument, nullptr, OPT_LIST},
    {"exact", no_argument, nullptr, OPT_EXACT},
    {"code-only", no_argument, nullptr, OPT_CODE_ONLY},
    {"quiet", no_argument, nullptr, 'q'},
    {"wait-port", required_argument, nullptr, OPT_WAIT_PORT},
    // The file of --queue is optional: "--queue=FILE", or "--queue FILE"
    // with FILE as the next argument (see ParseSendOptions).
    {"queue", optional_argument, nullptr, OPT_QUEUE},
    {"cancel", required_argument, nullptr, OPT_CANCEL},
    {"submit", no_argument, nullptr, OPT_SUBMIT},
    {"wait", required_argument, nullptr, OPT_WAIT},
    {"timeout", required_argument, nullptr, OPT_TIMEOUT},
    {"mail", no_argument, nullptr, OPT_MAIL},
    {"body-lines", required_argument, nullptr, OPT_BODY_LINES},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, OPT_VERSION},
    {nullptr, 0, nullptr, 0},
};

// Takes a whole number from 0 to kMaxWaitPortSeconds, for --wait-port, --timeout and --body-lines
// alike. On failure seconds keeps its old value.
bool ParseSeconds(const char* text, std::int64_t& seconds)
{
    // strtoll would skip blanks and accept a sign, so the first character must be a digit: this
    // refuses "", " 5", "+5" and "-5".
    if (*text < '0' || *text > '9')
        return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so an old error would otherwise refuse a
    // good number.
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    // "86400" passes, "86401" is over the limit, and "30s" stops at the 's'. The error texts in
    // ParseSendOptions spell out 86400 and must change along with the constant.
    if (errno != 0 || *end != '\0' || value > kMaxWaitPortSeconds)
        return false;
    seconds = value;
    return true;
}

// from_chars skips no blanks and takes no '+', and the whole text must be used up. The id can be
// written even when the result is false: "12x" leaves 12 and "-3" leaves -3, so callers must go by
// the result.
bool ParseId(const char* text, std::int64_t& id)
{
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, id);
    return ec == std::errc() && ptr == end && ptr != text && id > 0;
}

// The options that --queue, --cancel and --wait may go with.
bool IsQueueOption(int ch)
{
    // --submit and --settings are not among these, so either of them beside --cancel or --wait is
    // an error.
    return ch == OPT_QUEUE || ch == OPT_CANCEL || ch == OPT_WAIT || ch == OPT_TIMEOUT || ch == 'h'
        || ch == OPT_VERSION || ch == ':' || ch == '?';
}

// Returns false so that a check can set the error and leave in one statement. Fields stored before
// the failure stay as they are.
bool Fail(SendOptions& options, const std::string& error)
{
    options.error = error;
    return false;
}

} // namespace

bool ParseSendOptions(int argc, char** argv, SendOptions& options)
{
    // getopt_long keeps its place in globals: start afresh, and print no
    // messages of its own. Options may stand after the message too; "--"
    // ends them, so that a message may begin with a hyphen.
    optind = 0;
    // The leading ':' of the short options below makes a missing value come back as ':' instead of
    // '?', which gives it an error text of its own.
    opterr = 0;
    bool bList = false, bCodeOnly = false, bHelp = false, bVersion = false, bQueue = false, bCancel = false;
    bool bSubmit = false, bWait = false, bBodyLines = false, bTimeout = false;
    // The first option that belongs to a send, for the queue modes' error.
    std::string sendOption;
    int ch;
    while ((ch = getopt_long(argc, argv, ":t:qh", kOptions, nullptr)) != -1) {
        // Only the first such option is kept, and it is judged after the loop, because a --queue
        // or --cancel may still follow.
        if (sendOption.empty() && !IsQueueOption(ch))
            sendOption = argv[optind - 1];
        switch (ch) {
        case OPT_SETTINGS:
            options.settingsPath = optarg;
            break;
        case 't':
            options.to = optarg;
            break;
        case OPT_TO_NUMBER:
            options.toNumber = optarg;
            break;
        case OPT_CARRIER:
            options.carrier = optarg;
            // Checked here because NumberRecipient treats every carrier other than "tokyo" as
            // docomo.
            if (options.carrier != "docomo" && options.carrier != "tokyo")
                return Fail(options, "--carrier takes docomo or tokyo, not '" + options.carrier + "'");
            break;
        case OPT_LIST:
            bList = true;
            break;
        case OPT_EXACT:
            options.bExact = true;
            break;
        case OPT_CODE_ONLY:
            bCodeOnly = true;
            break;
        case 'q':
            options.bQuiet = true;
            break;
        case OPT_WAIT_PORT:
            if (!ParseSeconds(optarg, options.nWaitPortSeconds))
                return Fail(options, "--wait-port takes whole seconds from 0 to 86400, not '" + std::string(optarg) + "'");
            break;
        case 'h':
            bHelp = true;
            break;
        case OPT_VERSION:
            bVersion = true;
            break;
        case OPT_QUEUE:
            bQueue = true;
            // "--queue FILE": a following argument that is no option is
            // the file, since the queue modes take no message.
            if (!optarg && optind < argc && argv[optind][0] != '-')
                optarg = argv[optind++];
            if (optarg)
                options.queuePath = optarg;
            // A null optarg means that no file was named, and leaves the path empty for the
            // default queue. The empty value of "--queue=" would look the same later, so it is
            // refused here.
            if (optarg && options.queuePath.empty())
                return Fail(options, "--queue= needs a FILE");
            break;
        case OPT_CANCEL:
            bCancel = true;
            if (!ParseId(optarg, options.nCancelId))
                return Fail(options, std::string("--cancel: not a page id: ") + optarg);
            break;
        case OPT_SUBMIT:
            bSubmit = true;
            break;
        case OPT_WAIT:
            bWait = true;
            if (!ParseId(optarg, options.nWaitId))
                return Fail(options, std::string("--wait: not a page id: ") + optarg);
            break;
        case OPT_TIMEOUT:
            bTimeout = true;
            if (!ParseSeconds(optarg, options.nTimeoutSeconds))
                return Fail(options, "--timeout takes whole seconds from 0 to 86400, not '" + std::string(optarg) + "'");
            break;
        case OPT_MAIL:
            options.bMail = true;
            break;
        case OPT_BODY_LINES: {
            bBodyLines = true;
            std::int64_t lines = 0;
            // ParseSeconds serves as the number parser; its limit of 86400 is cut down to 100
            // here, so the value fits an int.
            if (!ParseSeconds(optarg, lines) || lines > 100)
                return Fail(options, "--body-lines takes a number of lines from 0 to 100, not '" + std::string(optarg) + "'");
            options.nBodyLines = static_cast<int>(lines);
            break;
        }
        case ':':
            return Fail(options, std::string("option '") + argv[optind - 1] + "' needs a value");
        default:
            return Fail(options, std::string("unknown option '") + argv[optind - 1] + "'");
        }
    }
    // Help and version skip all the checks on combinations, so "--help --cancel 5" prints the
    // help. A bad value or an unknown option has already failed inside the loop.
    if (bHelp) {
        options.action = SendAction::Help;
        return true;
    }
    if (bVersion) {
        options.action = SendAction::Version;
        return true;
    }

    // getopt_long moves the arguments that are not options to the end of argv, so what stands from
    // optind on is the message, wherever it was typed.
    const int nArgs = argc - optind;
    // Tested before the queue modes, because IsQueueOption lets --timeout through and "--queue
    // --timeout 5" would otherwise be taken with the limit ignored.
    if (bTimeout && !bWait)
        return Fail(options, "--timeout goes with --wait ID only");
    if (bWait && bCancel)
        return Fail(options, "--wait and --cancel cannot both be given");
    // --queue alone lists the queue, but beside --submit it only names the file and the parse goes
    // on as for a send. "--cancel 7 --queue FILE" is a cancel, and "--wait 7 hello" fails and
    // names hello.
    if (bCancel || bWait || (bQueue && !bSubmit)) {
        if (!sendOption.empty() || nArgs > 0)
            return Fail(options, "--queue, --cancel and --wait take no other options: "
                                     + (sendOption.empty() ? std::string(argv[optind]) : sendOption));
        options.action = bCancel ? SendAction::Cancel : bWait ? SendAction::Wait : SendAction::Queue;
        return true;
    }
    if (bBodyLines && !options.bMail)
        return Fail(options, "--body-lines goes with --mail only");
    if (options.bMail && nArgs > 0)
        return Fail(options, "--mail reads the mail from standard input and takes no MESSAGE");
    if (nArgs > 1)
        return Fail(options, "more than one MESSAGE (quote a message that holds blanks)");
    // "-" counts as no message, which leaves it to standard input. The flag sets an empty MESSAGE
    // argument apart from a missing one.
    if (nArgs == 1 && std::string(argv[optind]) != "-") {
        options.message = argv[optind];
        options.bMessageGiven = true;
    }

    if (bList) {
        // nArgs is tested rather than bMessageGiven, so that "-" is refused as well.
        if (bCodeOnly || !options.to.empty() || !options.toNumber.empty() || nArgs > 0)
            return Fail(options, "--list takes no recipient, no message and no --code-only");
        options.action = SendAction::List;
        return true;
    }
    // "--wait-port 0" passes, since it asks for no waiting.
    if (bSubmit && (bCodeOnly || options.nWaitPortSeconds > 0))
        return Fail(options, "--submit hands the page to the gateway: no --code-only, no --wait-port");
    // --submit with --code-only was refused just above, so the order of this choice hides no
    // conflict.
    options.action = bSubmit ? SendAction::Submit : bCodeOnly ? SendAction::CodeOnly : SendAction::Send;
    if (!options.to.empty() && !options.toNumber.empty())
        return Fail(options, "--to and --to-number cannot both be given");
    // Empty values count as missing, so --to "" ends here and no empty name is looked up.
    if (options.to.empty() && options.toNumber.empty())
        return Fail(options, "no recipient: give --to RECIPIENT or --to-number NUMBER --carrier CARRIER");
    if (!options.toNumber.empty() && options.carrier.empty())
        return Fail(options, "--to-number needs --carrier docomo or --carrier tokyo");
    // The carrier is tied to --to-number both ways. When the parse succeeds, Send, Submit and
    // CodeOnly have exactly one of to and toNumber, and a number comes with its carrier.
    if (options.toNumber.empty() && !options.carrier.empty())
        return Fail(options, "--carrier goes with --to-number only; an entry of the phone book has its own");
    return true;
}

// Scans the arguments directly, so it also answers for a command line that ParseSendOptions
// refuses: with "--bogus --mail" the parse stops at the first option, before bMail is set. What
// follows "--" is message text and does not count.
bool MailRequested(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--")
            return false;
        if (arg == "--mail")
            return true;
    }
    return false;
}

std::string SendUsage(const std::string& settingsLine)
{
    // QUEUE_USAGE is a pointer, not a literal, so it cannot simply stand beside the others; made a
    // std::string, it lets + join the pieces. It brings its own line ends. The limits, defaults
    // and exit codes told here are plain text and must be kept in step with the code by hand.
    return "usage: kotobel2-send [OPTIONS] --to RECIPIENT [--] [MESSAGE]\n"
           "       kotobel2-send [OPTIONS] --to-number NUMBER --carrier docomo|tokyo [--] [MESSAGE]\n"
           "       kotobel2-send [OPTIONS] --submit [--queue FILE] --to RECIPIENT [--] [MESSAGE]\n"
           "       kotobel2-send [OPTIONS] --mail [--body-lines N] [--submit] --to RECIPIENT < MAIL\n"
           "       kotobel2-send --wait ID [--timeout SECONDS] [--queue FILE]\n"
           "       kotobel2-send [--settings FILE] --list\n"
           + std::string(QUEUE_USAGE) +
           "       kotobel2-send --help | --version\n"
           "\n"
           "Sends MESSAGE to a pager through the modem of the KOTOBEL2 settings, as the\n"
           "send window does. Without MESSAGE, or with '-', the message is read from\n"
           "standard input, its lines joined by a blank. Full-width text and hiragana\n"
           "become half-width (ガ -> ｶﾞ, Ａ１ -> A1, 「」、。ー -> ｢｣､｡ｰ).\n"
           "\n"
           "  --settings FILE     read this settings file (it is never written)\n"
           "  -t, --to RECIPIENT  a phone-book name, a group of [Groups] (each member in\n"
           "                      turn), an entry number, or a unique prefix of a name\n"
           "  --to-number NUMBER  a pager number not in the book, with --carrier\n"
           "  --carrier CARRIER   docomo (NTT DOCOMO) or tokyo (Tokyo Telemessage)\n"
           "  --list              print the phone book\n"
           "  --exact             take the message as it is, without the half-width conversion\n"
           "  --code-only         print the pager code and send nothing\n"
           "  -q, --quiet         print errors only\n"
           "  --wait-port SECONDS wait up to SECONDS for a busy port instead of giving up\n"
           "  --submit            store the page in the gateway's queue (kotobel2d sends it)\n"
           "                      and print its id, one a line for each recipient\n"
           "  --queue FILE        the queue of --submit and --wait (default: the gateway's)\n"
           "  --wait ID           wait until the queued page ID is sent, failed or cancelled\n"
           "  --timeout SECONDS   give --wait up after SECONDS\n"
           "  --mail              the text is the Subject of the mail on standard input\n"
           "  --body-lines N      with --mail, the first N lines of the body after it\n"
           "  -h, --help          print this help\n"
           "  --version           print the version\n"
           "\n"
           "Exit codes: 0 sent; 1 the message cannot be encoded; 2 usage;\n"
           "3 settings file missing or unusable; 4 no such recipient, or ambiguous;\n"
           "5 the port could not be opened or stayed busy; 6 a command could not be\n"
           "written; 7 the gateway's queue cannot be read; 8 no such page, or it no\n"
           "longer waits; 9 this user may not open the port's device; 129, 130, 143\n"
           "ended by SIGHUP, SIGINT, SIGTERM (the line hung up).\n"
           "--submit: 0 stored, 1 refused text, 4 unknown recipient, 7 the queue cannot\n"
           "take it. --wait: 0 sent, 10 failed, 11 cancelled, 12 still waiting at the\n"
           "timeout, 8 no such page, 7 the queue cannot be read.\n"
           "With --mail the codes are those of sysexits.h: 0 done, 64 usage, 65 a text\n"
           "that cannot be sent, 67 unknown recipient, 75 a temporary failure (the port\n"
           "busy, the queue unavailable: the mail system tries again), 78 settings.\n"
           "\n"
           + settingsLine + "\n";
}
