// pagercode: prints the pager code of TEXT for NTT DOCOMO (or, with
// --tokyo, Tokyo Telemessage) as the send window builds it, followed by the
// end code given with --end.
//
// TEXT and CODE are UTF-8 and converted to Shift-JIS; with --sjis they are
// taken as Shift-JIS bytes, and the code is printed as Shift-JIS bytes too.
// The code buffer is always printed as built, even when the encoder rejects
// the text, because that is what the send window's code line shows. Exit
// codes: 0 accepted, 1 rejected by the encoder (its message on standard
// error, always in UTF-8), 2 a usage error or a text that Shift-JIS cannot
// hold.
//
// With --decode, it prints every reading of DIGITS instead (every text that
// gives that code, the preferred one first), one a line, in the encoding
// that DIGITS came in. Exit codes: 0 a complete code, 1 a code that stops
// before its end or that no text gives (the reason on standard error, and
// the readings of the part before the stop on standard output), 2 a usage
// error.
#include "PagerCodeOptions.h"

#include "MessageBox.h"
#include "PagerDecoder.h"
#include "PagerEncoder.h"
#include "Settings.h"
#include "Sjis.h"
#include "kotobel2_version.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int EXIT_ACCEPTED = 0;
constexpr int EXIT_REJECTED = 1;
constexpr int EXIT_USAGE = 2;

// Shows the encoder's messages as one line of UTF-8 text on standard
// error: a terminal has no use for the caption or the icon, and the text's
// own trailing line break would leave an empty line.
class TerminalMessageBox final : public IMessageBoxService {
public:
    int Show(HWND, LPCSTR lpszText, LPCSTR, UINT) override
    {
        std::string text = SjisToUtf8(lpszText ? lpszText : "");
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        std::fprintf(stderr, "%s\n", text.c_str());
        return IDOK;
    }
};

int UsageError(const std::string& problem)
{
    std::fprintf(stderr, "pagercode: %s\n%s\n", problem.c_str(), PAGERCODE_USAGE);
    return EXIT_USAGE;
}

// The Shift-JIS bytes of an argument: as given with --sjis, otherwise
// converted from UTF-8.
std::optional<std::string> ToSjis(const std::string& arg, bool bSjis)
{
    if (bSjis)
        return arg;
    return Utf8ToSjis(arg);
}

void StoreEndCode(CSettings& settings, const std::string& endCode)
{
    SENDINFO* info = settings.GetSendInfo();
    std::memcpy(info->szDocomoEndCode, endCode.data(), endCode.size());
    std::memcpy(info->szTokyoEndCode, endCode.data(), endCode.size());
}

// Prints the readings of the digits, and on standard error why the code is
// no valid page and how many readings were left out.
int Decode(const PagerCodeOptions& options, const std::string& digits, const std::string& endCode)
{
    const PagerDecoding decoding =
        DecodePagerCode(options.bTokyo ? PagerCoding::Tokyo : PagerCoding::Docomo, digits, endCode);
    for (const std::string& reading : decoding.readings)
        std::printf("%s\n", (options.bSjis ? reading : SjisToUtf8(reading)).c_str());
    if (decoding.totalReadings > decoding.readings.size())
        std::fprintf(stderr, "pagercode: %zu more readings left out\n",
                     decoding.totalReadings - decoding.readings.size());
    if (decoding.reason.empty())
        return EXIT_ACCEPTED;
    std::fprintf(stderr, "pagercode: %s\n", decoding.reason.c_str());
    return EXIT_REJECTED;
}

} // namespace

int main(int argc, char** argv)
{
    PagerCodeOptions options;
    switch (ParsePagerCodeOptions(argc, argv, options)) {
    case ParseStatus::Help:
        std::printf("%s\n", PAGERCODE_USAGE);
        return EXIT_ACCEPTED;
    case ParseStatus::Version:
        std::printf("pagercode %s\n", KOTOBEL2_VERSION);
        return EXIT_ACCEPTED;
    case ParseStatus::UsageError:
        return UsageError(options.error);
    case ParseStatus::Run:
        break;
    }

    const std::optional<std::string> text = ToSjis(options.text, options.bSjis);
    if (!text)
        return UsageError(std::string(options.bDecode ? "DIGITS" : "TEXT") + " cannot be converted to Shift-JIS");
    const std::optional<std::string> endCode = ToSjis(options.endCode, options.bSjis);
    if (!endCode)
        return UsageError("CODE cannot be converted to Shift-JIS");
    CSettings settings;
    if (endCode->size() >= sizeof settings.GetSendInfo()->szDocomoEndCode)
        return UsageError("the end code CODE is longer than 15 bytes");
    if (options.bDecode)
        return Decode(options, *text, *endCode);
    StoreEndCode(settings, *endCode);

    TerminalMessageBox terminalBox;
    SetMessageBoxService(&terminalBox);

    std::vector<char> textBuffer(text->begin(), text->end());
    textBuffer.push_back('\0');
    char szCode[PAGER_CODE_SIZE] = {};
    CPagerEncoder encoder(&settings);
    const int result
        = encoder.EncodeForCarrier(options.bTokyo ? CARRIER_TOKYO : CARRIER_DOCOMO, textBuffer.data(), szCode);
    SetMessageBoxService(nullptr);

    // The code goes out in the encoding that the text came in.
    const std::string code = options.bSjis ? std::string(szCode) : SjisToUtf8(szCode);
    std::printf("%s\n", code.c_str());
    return result == 1 ? EXIT_ACCEPTED : EXIT_REJECTED;
}
