// kotobel2-pager: the virtual pager of KOTOBEL2. It hears a page (the
// digits of a dial on standard input, a recording of the tones, a sound
// card's audio, or a SIP call), decodes the carrier's code back into text and shows it: a line a
// page on standard output, and a web page drawn like each pager's screen.
#include "AudioPager.h"
#include "Dial.h"
#include "PageFormat.h"
#include "PageLog.h"
#include "PagerBook.h"
#include "PagerOptions.h"
#include "SipPager.h"
#include "WavDial.h"
#include "WebServer.h"

#include "kotobel2_version.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int kExitOk = 0;
constexpr int kExitInput = 1;
constexpr int kExitUsage = 2;
// A line of standard input longer than this is no dial.
constexpr std::size_t kMaxDialLine = 1024;

void Complain(const std::string& what)
{
    std::fprintf(stderr, "%s: %s\n", kProgram, what.c_str());
}

bool LoadPagers(const PagerOptions& options, PagerBook& book)
{
    std::string error;
    if (!options.pagers.empty() && !LoadPagerFile(options.pagers, book, error)) {
        Complain(error);
        return false;
    }
    if (!options.phoneBook.empty() && !LoadPhoneBook(options.phoneBook, book, error)) {
        Complain(error);
        return false;
    }
    return true;
}

// Writes each page to standard output as it comes, and keeps it for the
// web page.
class PageSink {
public:
    PageSink(PageLog& log, bool json) : m_log(log), m_json(json) {}

    void operator()(Page page) const
    {
        Page kept = m_log.Add(std::move(page));
        std::string line = m_json ? PageJson(kept) : PageLine(kept);
        std::fprintf(stdout, "%s\n", line.c_str());
        std::fflush(stdout);
    }

private:
    PageLog& m_log;
    bool m_json;
};

// Reads dials from standard input, one a line, until its end.
int RunDigits(const PagerBook& book, const Pager* fallback, const PageSink& sink)
{
    char line[kMaxDialLine + 2];
    bool tooLong = false;
    while (std::fgets(line, sizeof line, stdin)) {
        std::size_t length = std::strlen(line);
        bool whole = length > 0 && line[length - 1] == '\n';
        if (!whole && !std::feof(stdin)) {
            tooLong = true;
            continue;
        }
        if (tooLong) {
            // The rest of a line that was too long.
            tooLong = false;
            Complain("a line longer than " + std::to_string(kMaxDialLine) + " bytes is no dial; skipped");
            continue;
        }
        while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r' || line[length - 1] == ' '))
            line[--length] = '\0';
        if (length == 0)
            continue;
        Page page = MakePage(book, SplitDialString(std::string_view(line, length)), fallback);
        page.source = "digits";
        sink(std::move(page));
    }
    return kExitOk;
}

int RunWav(const std::string& path, const PagerBook& book, const Pager* fallback, const PageSink& sink)
{
    std::vector<HeardTone> tones;
    std::string error;
    if (!ReadWavTones(path, tones, error)) {
        Complain(error);
        return kExitInput;
    }
    std::vector<Dial> dials = SplitRecording(tones, book, fallback);
    if (dials.empty()) {
        Complain(path + ": no tones in the recording");
        return kExitInput;
    }
    for (const Dial& dial : dials) {
        Page page = MakePage(book, dial, fallback);
        page.source = "wav";
        sink(std::move(page));
    }
    return kExitOk;
}

} // namespace

int main(int argc, char** argv)
{
    PagerOptions options;
    std::string error;
    if (!ParsePagerOptions(argc, argv, options, error)) {
        Complain(error);
        std::fprintf(stderr, "Try '%s --help'.\n", kProgram);
        return kExitUsage;
    }
    if (options.help) {
        PrintHelp(stdout);
        return kExitOk;
    }
    if (options.version) {
        std::printf("%s %s\n", kProgram, KOTOBEL2_VERSION);
        return kExitOk;
    }
    std::signal(SIGPIPE, SIG_IGN);

    PagerBook book;
    if (!LoadPagers(options, book))
        return kExitInput;
    std::optional<Pager> fallback;
    if (options.carrier) {
        fallback = Pager{};
        fallback->coding = *options.carrier;
        fallback->endCode = options.endCode.empty() ? std::string(DefaultEndCode(*options.carrier)) : options.endCode;
    }

    PageLog log;
    PageSink sink(log, options.json);
    std::unique_ptr<WebServer> web;
    if (!options.http.empty()) {
        web = std::make_unique<WebServer>(log, book);
        if (!web->Start(options.http, error)) {
            Complain(error);
            return kExitInput;
        }
        std::fprintf(stderr, "%s: the pagers' screens are at %s\n", kProgram, web->Url().c_str());
    }

    int status = kExitOk;
    if (options.digits) {
        status = RunDigits(book, fallback ? &*fallback : nullptr, sink);
    } else if (!options.wav.empty()) {
        status = RunWav(options.wav, book, fallback ? &*fallback : nullptr, sink);
    } else if (!options.audio.empty()) {
        bool heard = RunAudioPager(options.audio, book, fallback ? &*fallback : nullptr,
                                   [&sink](Page page) { sink(std::move(page)); }, error);
        if (!heard) {
            Complain(error);
            status = kExitInput;
        }
    } else {
        SipLimits limits{options.maxCalls, options.maxCallSeconds};
        SipPager sip(book, fallback ? &*fallback : nullptr, limits,
                     [&sink](Page page) { sink(std::move(page)); });
        status = sip.Run(options.sip, error) ? kExitOk : kExitInput;
        if (status != kExitOk)
            Complain(error);
    }
    log.Close();
    return status;
}
