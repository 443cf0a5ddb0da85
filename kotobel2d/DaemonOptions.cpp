/*
 * Turns argv into a DaemonOptions in one pass of getopt_long that checks values as it reads them,
 * then tests the options that depend on each other and fills in the default paths last. The first
 * problem is printed on standard error and ends the parse with false, which may leave options half
 * filled. --help and --version only set a flag and the parse goes on, so that the help text can
 * show the paths settled here.
 */
#include "DaemonOptions.h"

#include "PasswordFile.h"
#include "QueuePath.h"
#include "QueueLocation.h"
#include "SettingsChoice.h"
#include "SnppLimits.h"

#include <charconv>
#include <cstdio>
#include <getopt.h>

namespace {

enum OptionId {
    // Starts above the range of a char, so that no id equals the '?' that getopt_long returns for
    // an unknown option or a missing value.
    kListen = 256,
    kAllowRemote,
    kMaxClients,
    kQueue,
    kSettings,
    kUsers,
    kRetries,
    kExpire,
    kTimeScale,
    kAddUser,
    kOwner,
    kKeep,
    kLease,
    kAllowCoreDumps,
    kMerge,
    kHttp,
    kHttpCert,
    kHttpKey,
    kHelp,
    kVersion,
};

const struct option kOptions[] = {
    {"listen", required_argument, nullptr, kListen},
    {"allow-remote", no_argument, nullptr, kAllowRemote},
    {"max-clients", required_argument, nullptr, kMaxClients},
    {"queue", required_argument, nullptr, kQueue},
    {"settings", required_argument, nullptr, kSettings},
    {"users", required_argument, nullptr, kUsers},
    {"retries", required_argument, nullptr, kRetries},
    {"expire", required_argument, nullptr, kExpire},
    {"time-scale", required_argument, nullptr, kTimeScale},
    {"add-user", required_argument, nullptr, kAddUser},
    {"owner", required_argument, nullptr, kOwner},
    {"keep", required_argument, nullptr, kKeep},
    {"lease", required_argument, nullptr, kLease},
    {"allow-core-dumps", no_argument, nullptr, kAllowCoreDumps},
    {"merge-window", required_argument, nullptr, kMerge},
    {"http", required_argument, nullptr, kHttp},
    {"http-cert", required_argument, nullptr, kHttpCert},
    {"http-key", required_argument, nullptr, kHttpKey},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

// Reads a whole decimal number from low to high, both included. from_chars takes no leading blank
// or plus sign, and end must reach the end of the string: "12" passes, while "12x", " 12" and ""
// fail. A number too large for long long is reported in ec. value may have changed even when the
// answer is false, so it counts only after true.
bool Number(const char* text, long long low, long long high, long long& value)
{
    std::string s = text;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size() && value >= low && value <= high;
}

// Gives false every time, so that the parser can print the problem and leave in one return
// statement.
bool Bad(const char* option, const char* text)
{
    std::fprintf(stderr, "kotobel2d: --%s: not a valid value: %s\n", option, text);
    return false;
}

} // namespace

// The path may name a file that does not exist, so whoever opens it must be ready for that to
// fail.
std::string DefaultSettingsPath()
{
    const SettingsChoice choice = ChooseSettingsFile(std::string());
    if (!choice.path.empty())
        return choice.path;
    // Neither file is there: the one beside the program is named, so that
    // the log says which file is missing.
    return choice.besidePath.empty() ? choice.userPath : choice.besidePath;
}

bool ParseDaemonOptions(int argc, char** argv, DaemonOptions& options)
{
    // A fresh DaemonOptions has 0 here; the default goes in before the loop, so that --max-clients
    // can replace it.
    options.maxClients = kDefaultMaxClients;
    // getopt's own messages are off because the default case below prints one. The empty string of
    // short options makes a single-dash letter an unknown option too.
    opterr = 0;
    int id;
    while ((id = getopt_long(argc, argv, "", kOptions, nullptr)) != -1) {
        long long n = 0;
        switch (id) {
        case kListen: {
            ListenAddress address;
            if (!ParseListenAddress(optarg, address))
                return Bad("listen", optarg);
            // Addresses add up over repeated --listen options, whereas an option that holds one
            // value keeps the last one given.
            options.listen.push_back(address);
            break;
        }
        case kAllowRemote: options.allowRemote = true; break;
        case kMaxClients:
            if (!Number(optarg, 1, 1000, n))
                return Bad("max-clients", optarg);
            // The range just checked makes the cast to int exact, as it does for the other casts
            // below; a wider range there must still fit an int.
            options.maxClients = static_cast<int>(n);
            break;
        case kQueue: options.queuePath = optarg; break;
        case kSettings: options.settingsPath = optarg; break;
        case kUsers: options.usersPath = optarg; break;
        case kRetries:
            if (!Number(optarg, 0, 100, n))
                return Bad("retries", optarg);
            options.schedule.retries = static_cast<int>(n);
            break;
        case kExpire:
            if (!Number(optarg, 0, 365LL * 24 * 3600, n))
                return Bad("expire", optarg);
            // Given in seconds, kept in milliseconds: the longest limit, 31536000 (365 days),
            // becomes 31536000000, which is past 32 bits but fits the long long of n.
            options.schedule.expireMs = n * 1000;
            break;
        case kTimeScale: {
            char* end = nullptr;
            double scale = std::strtod(optarg, &end);
            // end == optarg means that no number was read, and *end that something follows it. The
            // range is written as a negated test so that a NaN, for which both comparisons are
            // false, is refused as well; 0 is refused and 1 is taken.
            if (end == optarg || *end != '\0' || !(scale > 0.0 && scale <= 1.0))
                return Bad("time-scale", optarg);
            options.timeScale = scale;
            // The schedule has a copy of its own. Both are set together, or the retries and the
            // lease would run at different scales.
            options.schedule.timeScale = scale;
            break;
        }
        case kAddUser: options.addUser = optarg; break;
        case kOwner: options.owner = optarg; break;
        case kKeep:
            // Up to 36500 days; 0 is let through because it stands for keeping pages for ever.
            if (!Number(optarg, 0, 100LL * 365, n))
                return Bad("keep", optarg);
            options.keepDays = static_cast<int>(n);
            break;
        case kLease:
            // 0 is refused here, unlike for --keep and --merge-window: such a lease would run out
            // as soon as it was taken.
            if (!Number(optarg, 1, 3600, n))
                return Bad("lease", optarg);
            options.leaseSeconds = static_cast<int>(n);
            break;
        case kAllowCoreDumps: options.allowCoreDumps = true; break;
        case kMerge: {
            long long n = 0;
            if (!Number(optarg, 0, 7 * 24 * 3600, n))
                return Bad("merge-window", optarg);
            options.mergeSeconds = static_cast<int>(n);
            break;
        }
        case kHttp: {
            ListenAddress address;
            if (!ParseListenAddress(optarg, address))
                return Bad("http", optarg);
            // A port alone is the loopback address's.
            if (address.host.empty())
                address.host = "127.0.0.1";
            options.http = address;
            break;
        }
        case kHttpCert: options.httpCertificate = optarg; break;
        case kHttpKey: options.httpKey = optarg; break;
        case kHelp: options.help = true; break;
        case kVersion: options.version = true; break;
        default:
            // After a long option that is unknown or lacks its value, optind has moved past it, so
            // the argument to name is the one before.
            std::fprintf(stderr, "kotobel2d: unknown option or missing value: %s (see --help)\n",
                         argv[optind - 1]);
            return false;
        }
    }
    // GNU getopt_long moves arguments that are not options behind the rest, so a stray word
    // anywhere on the line is found here, after the loop.
    if (optind < argc) {
        std::fprintf(stderr, "kotobel2d: unexpected argument: %s (see --help)\n", argv[optind]);
        return false;
    }
    // True when just one of the two is given. Past this test the certificate speaks for both,
    // which is why the next one looks at it alone.
    if (options.httpCertificate.empty() != options.httpKey.empty()) {
        std::fprintf(stderr, "kotobel2d: --http-cert and --http-key go together\n");
        return false;
    }
    if (!options.httpCertificate.empty() && !options.http) {
        std::fprintf(stderr, "kotobel2d: --http-cert and --http-key go with --http\n");
        return false;
    }
    if (!options.owner.empty() && options.addUser.empty()) {
        std::fprintf(stderr, "kotobel2d: --owner goes with --add-user\n");
        return false;
    }
    // A default is looked up only for a path that is still empty, so an option given with an empty
    // value counts as not given.
    if (options.queuePath.empty())
        options.queuePath = DefaultQueuePath();
    if (options.settingsPath.empty())
        options.settingsPath = DefaultSettingsPath();
    if (options.usersPath.empty())
        options.usersPath = PasswordFile::DefaultPath();
    return true;
}

// Call it after a ParseDaemonOptions that succeeded: the queue, settings and users lines show the
// paths now in options, while the numbers are the built-in defaults, whatever the command line
// set. The arguments at the end must keep the order of the %d and %s in the text: port, clients,
// queue, lease, settings, users, retries, keep.
void PrintDaemonHelp(const DaemonOptions& options)
{
    std::printf(
        "usage: kotobel2d [OPTIONS]\n"
        "       kotobel2d --add-user NAME [--users FILE] [--owner USER]\n"
        "SNPP paging gateway: queues pages (RFC 1861) and sends them through the modem.\n"
        "\n"
        "  --listen [ADDR:]PORT  listen there (default 127.0.0.1 and ::1 port %d; repeatable);\n"
        "                        a socket from systemd takes the place of all of them\n"
        "  --allow-remote        allow addresses beyond loopback; every client must then LOGI\n"
        "  --max-clients N       clients at once (default %d)\n"
        "  --queue FILE|URI      the page queue (now %s): a file for this machine's gateway,\n"
        "                        or postgresql://... for a queue that several gateways share\n"
        "  --lease SECONDS       with a shared queue: how long a claim holds unless renewed,\n"
        "                        when a dead gateway's page is taken back (default %d)\n"
        "  --settings FILE       the settings file and phone book (now %s)\n"
        "  --users FILE          the LOGI users, owner-only (now %s)\n"
        "  --retries N           tries again after a failed send (default %d: 30 s, 2 min, 10 min)\n"
        "  --expire SECONDS      no try later than this after a page was accepted (default: no limit)\n"
        "  --keep DAYS           keeps pages that ended (sent, failed, cancelled) this long\n"
        "                        (default %d; 0 keeps them for ever)\n"
        "  --add-user NAME       asks for NAME's password and stores its hash in the users file\n"
        "  --owner USER          with --add-user run as root: the users file belongs to USER,\n"
        "                        the user the service runs as (kotobel2 for the system service)\n"
        "  --allow-core-dumps    lets the daemon leave a core dump (off: a core holds passwords)\n"
        "  --merge-window SECONDS  a page like one that waits (the same recipient, text and\n"
        "                        key), added within SECONDS of it, is sent once (default 0: each)\n"
        "  --http [ADDR:]PORT    also serve the HTTP API there (default address 127.0.0.1; off\n"
        "                        unless given); with --allow-remote every request logs in\n"
        "  --http-cert FILE, --http-key FILE\n"
        "                        serve the HTTP API over TLS with this certificate and key (PEM)\n"
        "  --time-scale F        runs every delay F times as long (0 < F <= 1, for tests)\n"
        "  --help, --version\n"
        "\n"
        "Exit codes: 0 stopped by SIGTERM, SIGINT or SIGHUP, or user added; 1 cannot start\n"
        "(also when another kotobel2d runs on the same queue); 2 usage.\n",
        kDefaultPort, kDefaultMaxClients, QueueLocationForLog(options.queuePath).c_str(),
        DaemonOptions::kDefaultLeaseSeconds, options.settingsPath.c_str(),
        options.usersPath.c_str(), RetrySchedule::kDefaultRetries, DaemonOptions::kDefaultKeepDays);
}
