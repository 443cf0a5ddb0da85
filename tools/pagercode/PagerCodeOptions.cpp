/*
 * Reads the arguments in one pass from left to right and counts the texts, judging that count only
 * at the end. Help, version and the first bad option end the pass at once, so nothing after them
 * is looked at. Each UsageError leaves its message in options.error.
 */
#include "PagerCodeOptions.h"

#include <string_view>

namespace {

constexpr std::string_view END_OPTION = "--end";

} // namespace

ParseStatus ParsePagerCodeOptions(int argc, char** argv, PagerCodeOptions& options)
{
    bool bOptionsEnded = false;
    // A count, not a test for an empty options.text, because an empty argument is a TEXT too.
    int nTexts = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool bOption = !bOptionsEnded && arg.size() > 1 && arg[0] == '-';
        if (!bOption) {
            options.text = arg;
            ++nTexts;
        } else if (arg == "--") {
            bOptionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            return ParseStatus::Help;
        } else if (arg == "--version") {
            return ParseStatus::Version;
        } else if (arg == "--tokyo") {
            options.bTokyo = true;
        } else if (arg == "--sjis") {
            options.bSjis = true;
        } else if (arg == "--decode") {
            options.bDecode = true;
        } else if (arg == END_OPTION) {
            if (i + 1 == argc) {
                options.error = "--end needs a CODE";
                return ParseStatus::UsageError;
            }
            // Takes the next argument whatever it looks like: "--end --sjis" makes "--sjis" the
            // code.
            options.endCode = argv[++i];
        } else if (arg.substr(0, END_OPTION.size() + 1) == "--end=") {
            // "--end=" with nothing behind it gives an empty code, not an error.
            options.endCode = arg.substr(END_OPTION.size() + 1);
        } else {
            options.error = "unknown option " + std::string(arg);
            return ParseStatus::UsageError;
        }
    }
    // Chosen after the loop, since --decode may follow the text.
    const std::string what = options.bDecode ? "DIGITS" : "TEXT";
    if (nTexts == 0) {
        options.error = "missing " + what;
        return ParseStatus::UsageError;
    }
    if (nTexts > 1) {
        options.error = options.bDecode ? "more than one DIGITS"
                                        : "more than one TEXT (quote a text that holds spaces)";
        return ParseStatus::UsageError;
    }
    return ParseStatus::Run;
}
