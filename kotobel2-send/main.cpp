// kotobel2-send: sends a message to a pager from the shell, with the phone
// book, the settings file, the dialer and the timed sequence of the send
// window. It only reads the settings file, so it can run while the window
// is open.
#include "ExitCodes.h"
#include "MailExitCode.h"
#include "MailInput.h"
#include "MessageInput.h"
#include "MessageText.h"
#include "ModemDialer.h"
#include "PagerEncoder.h"
#include "PhoneBookTable.h"
#include "PortAccess.h"
#include "QueueCommands.h"
#include "QueueSubmit.h"
#include "RecipientList.h"
#include "SendOptions.h"
#include "SendRun.h"
#include "SettingsChoice.h"
#include "SettingsFileLoad.h"
#include "Settings.h"
#include "Sjis.h"
#include "StopSignals.h"
#include "TerminalReport.h"
#include "EncoderRefusal.h"
#include "kotobel2_version.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

int UsageError(const std::string& problem)
{
    std::fprintf(stderr, "kotobel2-send: %s\n%s\n", problem.c_str(), SEND_USAGE_LINE);
    return EXIT_USAGE;
}

// Loads the settings file into settings; false after the reason was told.
bool LoadSettings(const SettingsChoice& choice, CSettings& settings, TerminalReport& report)
{
    if (choice.path.empty()) {
        report.Error(DescribeSettingsChoice(choice));
        return false;
    }
    std::string error;
    if (!LoadSettingsFile(choice.path, settings, error)) {
        report.Error(error);
        return false;
    }
    return true;
}

// The message in UTF-8 from the command line or standard input.
bool ReadMessageText(const SendOptions& options, std::string& message, TerminalReport& report)
{
    if (options.bMessageGiven) {
        message = options.message;
        return true;
    }
    std::string error;
    if (options.bMail ? !ReadMailText(stdin, options.nBodyLines, message, error) : !ReadMessage(stdin, message, error)) {
        report.Error(error);
        return false;
    }
    return true;
}

int ExitCodeOf(SendOutcome outcome)
{
    switch (outcome) {
    case SendOutcome::Sent:
        return EXIT_SENT;
    case SendOutcome::Stopped:
        return EXIT_SIGNAL_BASE;
    case SendOutcome::BadModemSetup:
        return EXIT_SETTINGS;
    case SendOutcome::PortUnavailable:
        return EXIT_PORT;
    case SendOutcome::WriteFailed:
        return EXIT_WRITE;
    }
    return EXIT_WRITE;
}

// What a send needs for as long as the program runs: the signal thread may
// still look at the run while the program exits, so none of it is ever
// destroyed.
struct Send {
    CSettings settings;
    CModemDialer dialer;
    CSteadySendClock clock;
    CSendRun run{dialer, clock};
};
Send* g_send = nullptr;
StopSignals* g_signals = nullptr;

// The phone book as a table (--list).
int ListPhoneBook(const SettingsChoice& choice, TerminalReport& report)
{
    CSettings settings;
    if (!LoadSettings(choice, settings, report))
        return EXIT_SETTINGS;
    std::fputs(FormatPhoneBook(settings).c_str(), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? EXIT_SENT : EXIT_USAGE;
}

// The pager code of szText for entry, or the refusal
// told: the encoder's message, the limit and the units or the character
// and its place, and for a group the member whose carrier refused it.
bool EncodeFor(CSettings& settings, const PHONEENTRY& entry, const char* szText, const std::string& group,
               char* szCode, TerminalReport& report)
{
    // The encoder works on a copy in the send window's buffer, as the
    // gateway's check does.
    char szCopy[PAGER_CODE_SIZE] = {};
    CopySjisPrefix(szCopy, sizeof szCopy, szText);
    CPagerEncoder encoder(&settings);
    encoder.SetQuiet(true);
    if (encoder.EncodeForCarrier(entry.nCarrier, szCopy, szCode) == 1)
        return true;
    std::string detail = DescribeRefusal(encoder.LastRefusal());
    if (!group.empty())
        detail += " (for " + SjisToUtf8(entry.szName) + " of the group " + group + ")";
    report.Message(encoder.LastMessage(), detail);
    return false;
}

// The pages of --submit, one for each recipient.
std::vector<NewPage> PagesOf(const RecipientList& recipients, const char* szText)
{
    std::vector<NewPage> pages;
    const std::string submitter = SubmitterName();
    for (const PHONEENTRY& entry : recipients.entries) {
        NewPage page;
        page.name = entry.szName;
        // A --to-number entry has no name: the number stands for it.
        page.recipient = page.name.empty() ? std::string(entry.szNumber) : SjisToUtf8(page.name);
        page.group = recipients.group;
        page.number = entry.szNumber;
        page.carrier = entry.nCarrier;
        page.message = szText;
        page.submitter = submitter;
        pages.push_back(std::move(page));
    }
    return pages;
}

// One direct send of szCode to entry.
int SendTo(const PHONEENTRY& entry, const char* szCode, TerminalReport& report)
{
    const SendOutcome outcome = g_send->run.Run(entry, szCode, &report);
    if (outcome == SendOutcome::Stopped || g_signals->Signal() != 0) {
        const int nSignal = g_signals->Signal();
        report.Progress(nSignal ? std::string("stopped by SIG") + sigabbrev_np(nSignal) : std::string("stopped"));
        return EXIT_SIGNAL_BASE + nSignal;
    }
    return ExitCodeOf(outcome);
}

// A send (to each member of a group in turn), --submit, or with
// --code-only the code of it.
int RunSend(const SendOptions& options, const SettingsChoice& choice, TerminalReport& report)
{
    g_send = new Send;
    CSettings& settings = g_send->settings;
    if (!LoadSettings(choice, settings, report))
        return EXIT_SETTINGS;

    const RecipientList recipients = ChooseRecipients(settings, options.to, options.toNumber, options.carrier);
    if (!recipients.bFound) {
        report.Error(recipients.error);
        return recipients.bUsage ? EXIT_USAGE : EXIT_RECIPIENT;
    }

    std::string message;
    if (!ReadMessageText(options, message, report))
        return EXIT_REJECTED;
    if (message.empty())
        return UsageError("the message is empty");
    char szText[MESSAGE_TEXT_SIZE];
    const MessageTextResult converted
        = ConvertMessageText(message, options.bExact ? TextConversion::Exact : TextConversion::HalfWidth, szText);
    if (!converted.Ok()) {
        report.Error(DescribeMessageTextError(converted));
        return EXIT_REJECTED;
    }

    // Every recipient's carrier takes the text before anything is sent or
    // stored: a group gets its page everywhere or nowhere.
    std::vector<std::string> codes;
    for (const PHONEENTRY& entry : recipients.entries) {
        char szCode[PAGER_CODE_SIZE] = {};
        if (!EncodeFor(settings, entry, szText, recipients.group, szCode, report))
            return EXIT_REJECTED;
        codes.emplace_back(szCode);
    }
    if (options.action == SendAction::Submit)
        return SubmitPages(options.queuePath, PagesOf(recipients, szText));
    if (options.action == SendAction::CodeOnly) {
        for (const std::string& code : codes)
            std::printf("%s\n", SjisToUtf8(code).c_str());
        return std::fflush(stdout) == 0 ? EXIT_SENT : EXIT_WRITE;
    }

    const std::string denied = PortAccessProblem(settings);
    if (!denied.empty()) {
        report.Error(denied);
        return EXIT_PORT_DENIED;
    }

    // Until now a signal ends the program as usual: nothing is open, and
    // a read of standard input must not outlast Ctrl-C. From here on it
    // stops the send, which hangs up first.
    g_signals = new StopSignals(g_send->run);
    g_send->dialer.m_pSettings = &settings;
    g_send->run.SetPortWait(options.nWaitPortSeconds * 1000);
    // A group's members are paged one after another; the first failure
    // is the exit code, and a signal ends the whole send.
    int nExit = EXIT_SENT;
    for (std::size_t i = 0; i < recipients.entries.size(); ++i) {
        if (!recipients.group.empty())
            report.Progress("to " + SjisToUtf8(recipients.entries[i].szName) + " ("
                            + std::to_string(i + 1) + " of " + std::to_string(recipients.entries.size()) + ")");
        const int nCode = SendTo(recipients.entries[i], codes[i].c_str(), report);
        if (nCode >= EXIT_SIGNAL_BASE)
            return nCode;
        if (nExit == EXIT_SENT)
            nExit = nCode;
    }
    return nExit;
}

// The mode that the command line chose.
int RunAction(const SendOptions& options, const SettingsChoice& choice, TerminalReport& report)
{
    switch (options.action) {
    case SendAction::Help:
        std::fputs(SendUsage(DescribeSettingsChoice(choice)).c_str(), stdout);
        return EXIT_SENT;
    case SendAction::Version:
        std::printf("kotobel2-send (KOTOBEL2) %s\n", KOTOBEL2_VERSION);
        return EXIT_SENT;
    case SendAction::Queue:
        return RunQueueCommand(options.queuePath, 0);
    case SendAction::Cancel:
        return RunQueueCommand(options.queuePath, options.nCancelId);
    case SendAction::Wait:
        return WaitForPage(options.queuePath, options.nWaitId, options.nTimeoutSeconds);
    case SendAction::List:
        SetMessageBoxService(&report);
        return ListPhoneBook(choice, report);
    case SendAction::Send:
    case SendAction::CodeOnly:
    case SendAction::Submit:
        break;
    }
    SetMessageBoxService(&report);
    return RunSend(options, choice, report);
}

} // namespace

// One parse of the command line for every mode, then the mode's own code;
// with --mail its exit code as a mail system reads it.
int main(int argc, char** argv)
{
    SendOptions options;
    if (!ParseSendOptions(argc, argv, options)) {
        const int nCode = UsageError(options.error);
        return MailRequested(argc, argv) ? MailExitCode(nCode) : nCode;
    }
    const SettingsChoice choice = ChooseSettingsFile(options.settingsPath);
    TerminalReport report(stderr, !options.bQuiet);
    const int nCode = RunAction(options, choice, report);
    return options.bMail ? MailExitCode(nCode) : nCode;
}
