/*
 * Turns the command line into a PagerOptions in two stages: the getopt_long loop stores the values
 * one by one, checking those with a fixed form, and the tests after the loop judge how they go
 * together. The first problem found ends the parsing with its reason in error, and the options
 * read up to then remain set. The address splitter is separate from that, for use when an address
 * is opened.
 */
#include "PagerOptions.h"

#include "PagerBook.h"

#include <charconv>
#include <getopt.h>

namespace {

// The values start above the range of a character, so none can be taken for 'h' or for the '?'
// that getopt_long returns on an error.
enum LongOnly { kWav = 256, kSip, kHttp, kPagers, kPhoneBook, kCarrier, kEnd, kJson, kMaxCalls, kMaxCallSeconds,
                kVersion, kDigits, kAudio };

// The whole text must be a decimal number: "8x", "+8", " 8" and an empty text all fail. Use value
// only after a true result, since a number that is out of range has already been stored in it:
// "70000" as a port leaves 70000 there and returns false.
bool ParseNumber(const char* text, int low, int high, int& value)
{
    std::string_view view(text);
    auto [end, ec] = std::from_chars(view.data(), view.data() + view.size(), value);
    return ec == std::errc() && end == view.data() + view.size() && value >= low && value <= high;
}

} // namespace

bool SplitHostPort(const std::string& text, int defaultPort, std::string& host, int& port)
{
    std::string portText;
    // Brackets set an IPv6 address apart from its port: in "[::1]:5060" the closing one is at 4,
    // so the host is the 3 characters from 1, "::1", and the port text starts at 6.
    if (!text.empty() && text[0] == '[') {
        std::size_t close = text.find(']');
        if (close == std::string::npos)
            return false;
        host = text.substr(1, close - 1);
        if (close + 1 < text.size()) {
            // Only a colon may follow the bracket, so "[::1]5060" is refused.
            if (text[close + 1] != ':')
                return false;
            portText = text.substr(close + 2);
        }
    } else {
        std::size_t colon = text.rfind(':');
        if (colon != std::string::npos && text.find(':') == colon) {
            host = text.substr(0, colon);
            portText = text.substr(colon + 1);
        } else {
            host = text;
        }
    }
    // Catches ":5060" and "[]:5060" as well as an empty text.
    if (host.empty())
        return false;
    if (portText.empty()) {
        port = defaultPort;
        return true;
    }
    // Port 0 is allowed; it asks the system to pick a free port.
    return ParseNumber(portText.c_str(), 0, 65535, port);
}

bool ParsePagerOptions(int argc, char** argv, PagerOptions& options, std::string& error)
{
    // The entries hand back their LongOnly value, or 'h' for --help, so that long and short
    // options meet in one switch. getopt_long finds the end of the table by its entry of zeros.
    static const struct option kOptions[] = {
        {"digits", no_argument, nullptr, kDigits},
        {"wav", required_argument, nullptr, kWav},
        {"sip", required_argument, nullptr, kSip},
        {"http", required_argument, nullptr, kHttp},
        {"audio", required_argument, nullptr, kAudio},
        {"pagers", required_argument, nullptr, kPagers},
        {"phone-book", required_argument, nullptr, kPhoneBook},
        {"carrier", required_argument, nullptr, kCarrier},
        {"end", required_argument, nullptr, kEnd},
        {"json", no_argument, nullptr, kJson},
        {"max-calls", required_argument, nullptr, kMaxCalls},
        {"max-call-seconds", required_argument, nullptr, kMaxCallSeconds},
        {"help", no_argument, nullptr, 'h'},
        {"version", no_argument, nullptr, kVersion},
        {nullptr, 0, nullptr, 0},
    };
    // In glibc a zero here makes getopt start afresh, so the function can be called again with
    // another command line.
    optind = 0;
    // Keeps getopt from printing messages of its own; the reason goes to the caller in error.
    opterr = 0;
    int option;
    while ((option = getopt_long(argc, argv, "h", kOptions, nullptr)) != -1) {
        switch (option) {
        case kDigits:
            options.digits = true;
            break;
        case kWav:
            // An option given twice keeps its last value, here and in the cases like it.
            options.wav = optarg;
            break;
        case kSip:
            options.sip = optarg;
            break;
        case kHttp:
            options.http = optarg;
            break;
        case kAudio:
            options.audio = optarg;
            break;
        case kPagers:
            options.pagers = optarg;
            break;
        case kPhoneBook:
            options.phoneBook = optarg;
            break;
        case kCarrier: {
            PagerCoding coding;
            if (!ParseCarrier(optarg, coding)) {
                error = std::string("--carrier takes docomo or tokyo, not ") + optarg;
                return false;
            }
            // Setting the optional also records that --carrier was given, which the checks after
            // the loop depend on.
            options.carrier = coding;
            break;
        }
        case kEnd:
            options.endCode = optarg;
            break;
        case kJson:
            options.json = true;
            break;
        case kMaxCalls:
            if (!ParseNumber(optarg, 1, 1000, options.maxCalls)) {
                error = "--max-calls takes a number from 1 to 1000";
                return false;
            }
            break;
        case kMaxCallSeconds:
            if (!ParseNumber(optarg, 1, 86400, options.maxCallSeconds)) {
                error = "--max-call-seconds takes a number from 1 to 86400";
                return false;
            }
            break;
        case 'h':
            // Returning here skips the checks below, so --help works without an input; options
            // after it are not looked at. --version does the same.
            options.help = true;
            return true;
        case kVersion:
            options.version = true;
            return true;
        default:
            error = optopt ? std::string("unknown option or missing value: -") + static_cast<char>(optopt)
                           : std::string("unknown option or missing value: ") + argv[optind - 1];
            return false;
        }
    }
    // getopt_long has taken the options and their values, so what is left is a stray argument,
    // such as page.txt in "--digits page.txt".
    if (optind < argc) {
        error = std::string("unexpected argument ") + argv[optind];
        return false;
    }
    // Counts the inputs given: none gives 0, and --digits with --wav gives 2; both are refused. An
    // empty value, as in --wav "", counts as not given.
    int inputs = (options.digits ? 1 : 0) + (options.wav.empty() ? 0 : 1) + (options.sip.empty() ? 0 : 1)
                 + (options.audio.empty() ? 0 : 1);
    if (inputs != 1) {
        error = "give one of --digits, --wav FILE, --audio DEVICE and --sip ADDR[:PORT]";
        return false;
    }
    // An end code alone would not say which coding it belongs to.
    if (!options.endCode.empty() && !options.carrier) {
        error = "--end goes with --carrier";
        return false;
    }
    // --carrier by itself does not satisfy this check, unlike the one for the other inputs below.
    if (!options.sip.empty() && options.pagers.empty() && options.phoneBook.empty()) {
        error = "--sip needs the pagers to answer: --pagers FILE or --phone-book FILE";
        return false;
    }
    if (options.sip.empty()) {
        if (options.pagers.empty() && options.phoneBook.empty() && !options.carrier) {
            error = "--digits, --wav and --audio need --carrier, --pagers FILE or --phone-book FILE";
            return false;
        }
    }
    return true;
}

void PrintHelp(std::FILE* to)
{
    // The conversions take the arguments in order: the program's name, the default number of
    // calls, the default seconds. The defaults come from the constants, so the text follows a
    // change to them. A literal percent sign in this text would have to be doubled.
    std::fprintf(to,
                 "Usage: %s INPUT [--pagers FILE | --phone-book FILE] [--carrier docomo|tokyo [--end CODE]]\n"
                 "                      [--json] [--http ADDR:PORT] [--max-calls N] [--max-call-seconds N]\n"
                 "The virtual pager: hears a page, decodes the carrier's code back into text, shows it.\n"
                 "\n"
                 "INPUT is one of:\n"
                 "  --digits             read dials from standard input, one a line (NUMBER,,,CODE\n"
                 "                       or, with --carrier, a bare CODE), then exit\n"
                 "  --wav FILE           decode the tones of a recording (8000 Hz mono), a page a\n"
                 "                       dial in it, then exit\n"
                 "  --audio DEVICE       hear the dials on an ALSA capture device (default,\n"
                 "                       plughw:1, ...), until SIGINT or SIGTERM\n"
                 "  --sip ADDR[:PORT]    answer SIP calls to the pagers' numbers (UDP and TCP,\n"
                 "                       port 5060 by default; port 0 picks a free one)\n"
                 "\n"
                 "  --pagers FILE        the pagers to play: a Shift-JIS INI file ([Pagers] Count,\n"
                 "                       [Pager N] Name, Number, Carrier, EndCode)\n"
                 "  --phone-book FILE    every entry of a KOTOBEL2.INI phone book is a pager\n"
                 "  --carrier C          the coding of a page to no known pager (docomo or tokyo)\n"
                 "  --end CODE           the end code of --carrier (default: the carrier's)\n"
                 "  --json               one JSON object a page instead of a line of text\n"
                 "  --http ADDR:PORT     a web page of each pager's screen (port 0 picks one)\n"
                 "  --max-calls N        calls at once (default %d); more are answered busy\n"
                 "  --max-call-seconds N the longest call (default %d)\n"
                 "  -h, --help           this text\n"
                 "      --version        the version\n"
                 "\n"
                 "A page goes to standard output, one a line: time, pager, code, state, readings\n"
                 "(the preferred one first), separated by tabs. Exit status: 0, 1 for an input\n"
                 "that cannot be read, 2 for a usage error.\n",
                 kProgram, kDefaultMaxCalls, kDefaultMaxCallSeconds);
}
