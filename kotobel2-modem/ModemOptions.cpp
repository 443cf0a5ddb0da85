/*
 * Turns the argument vector into a ModemOptions and prints the usage and help texts.
 * ParseModemOptions first lets getopt_long collect the values, checking the time scale and the
 * line as they come, and then checks what depends on several options together, since these may
 * stand in any order. A failure returns false with the reason in options.error, and printing it is
 * left to the caller.
 */
#include "ModemOptions.h"

#include <cerrno>
#include <cstdlib>
#include <getopt.h>

namespace {

// A factor above 0 and at most 1000.
bool ParseScale(const char* text, double& scale)
{
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // look like a failure.
    errno = 0;
    double value = std::strtod(text, &end);
    // The whole text must be a number: "0.5x" stops at the "x" and is refused, and empty text
    // leaves end at text. The range test is negated so that NaN, for which each comparison is
    // false, is refused too.
    if (errno != 0 || end == text || *end != '\0' || !(value > 0.0 && value <= 1000.0))
        return false;
    scale = value;
    return true;
}

bool ParseLine(const std::string& value, ModemOptions& options)
{
    if (value == "log" || value == "sip" || value == "audio") {
        options.line = value;
        return true;
    }
    const std::string audio = "audio=";
    // rfind from position 0 matches only at the start of value. "audio=hw:1" gives the device
    // "hw:1", while "audio=" with nothing after it falls through and counts as an unknown line.
    if (value.rfind(audio, 0) == 0 && value.size() > audio.size()) {
        options.line = "audio";
        options.audioDevice = value.substr(audio.size());
        return true;
    }
    return false;
}

} // namespace

void PrintUsage(std::FILE* to)
{
    std::fprintf(to,
                 "usage: %s --link PATH [--log FILE] [--quiet] [--wav FILE] [--time-scale F]\n"
                 "                      [--group GROUP]\n"
                 "                      [--line log | --line audio[=DEVICE] | --line sip --account FILE]\n",
                 kProgram);
}

void PrintHelp()
{
    PrintUsage(stdout);
    std::printf(
        "\n"
        "The software modem of KOTOBEL2: a Hayes modem on a pseudo-terminal, linked\n"
        "at PATH, that carries what it dials onto a line.\n"
        "\n"
        "  --link PATH        the link to the modem's terminal (map a port to it)\n"
        "  --log FILE         log each command, answer and line event (default: stdout)\n"
        "  --wav FILE         write the tones of each dial to FILE\n"
        "  --quiet            answer nothing\n"
        "  --time-scale F     multiply the modem's times by F (for tests)\n"
        "  --group GROUP      let GROUP use the terminal too (mode 0660)\n"
        "  --line log         log and WAV only (the default)\n"
        "  --line audio[=DEV] play each dial through the ALSA device DEV (default)\n"
        "  --line sip         place a SIP call for each dial, through the account\n"
        "  --account FILE     the SIP account file (mode 600); see kotobel2-modem(1)\n"
        "  --help, --version\n");
}

bool ParseModemOptions(int argc, char** argv, ModemOptions& options)
{
    // Counting from 1 keeps these values clear of ':' and '?', which getopt_long returns for its
    // errors, and of 0.
    enum { kLink = 1, kLog, kWav, kQuiet, kScale, kLine, kAccount, kGroup, kHelp, kVersion };
    static const struct option longOptions[] = {
        {"link", required_argument, nullptr, kLink},       {"log", required_argument, nullptr, kLog},
        {"wav", required_argument, nullptr, kWav},         {"quiet", no_argument, nullptr, kQuiet},
        {"time-scale", required_argument, nullptr, kScale}, {"line", required_argument, nullptr, kLine},
        {"account", required_argument, nullptr, kAccount}, {"group", required_argument, nullptr, kGroup},
        {"help", no_argument, nullptr, kHelp},             {"version", no_argument, nullptr, kVersion},
        {nullptr, 0, nullptr, 0},
    };
    int opt;
    // getopt's own messages are turned off, as the errors go into options.error. Setting optind to
    // 0 makes glibc start its scan afresh, so an earlier scan in the same process does not matter.
    opterr = 0;
    optind = 0;
    // The leading ':' makes a missing value come back as ':' instead of '?', so that the two
    // errors get different messages. There are no short options.
    while ((opt = getopt_long(argc, argv, ":", longOptions, nullptr)) != -1) {
        switch (opt) {
        case kLink:
            options.link = optarg;
            break;
        case kLog:
            options.log = optarg;
            break;
        case kWav:
            options.wav = optarg;
            break;
        case kQuiet:
            options.quiet = true;
            break;
        case kScale:
            if (!ParseScale(optarg, options.timeScale)) {
                options.error = std::string("--time-scale '") + optarg + "': give a factor above 0 and at most 1000";
                return false;
            }
            break;
        case kLine:
            if (!ParseLine(optarg, options)) {
                options.error = std::string("unknown line '") + optarg + "' (the lines: log, audio[=DEVICE], sip)";
                return false;
            }
            break;
        case kAccount:
            options.account = optarg;
            break;
        case kGroup:
            options.group = optarg;
            break;
        case kHelp:
            options.help = true;
            // Returns before the checks below, so --help and --version work without --link;
            // options after them are not read.
            return true;
        case kVersion:
            options.version = true;
            return true;
        case ':':
            // The option that lacks its value was the last argument, and optind already stands
            // past it.
            options.error = std::string(argv[optind - 1]) + " needs a value";
            return false;
        default:
            options.error = std::string("unknown option '") + argv[optind - 1] + "'";
            return false;
        }
    }
    // getopt_long leaves arguments that are not options at the end of the vector, from optind on;
    // the modem takes none.
    if (optind != argc) {
        options.error = std::string("unexpected argument '") + argv[optind] + "'";
        return false;
    }
    if (options.link.empty()) {
        options.error = "--link PATH is missing: the path where the modem's terminal appears";
        return false;
    }
    // The account belongs to the SIP line, and the SIP line needs one.
    if (options.line == "sip" && options.account.empty()) {
        options.error = "--line sip needs --account FILE, the SIP account to call through";
        return false;
    }
    // Since line starts as "log", --account without any --line is refused here as well.
    if (options.line != "sip" && !options.account.empty()) {
        options.error = "--account belongs to --line sip, not to --line " + options.line;
        return false;
    }
    return true;
}
