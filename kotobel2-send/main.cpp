// kotobel2-send: sends a message to a pager from the shell, with the phone
// book, the settings file, the dialer and the timed sequence of the send
// window. It only reads the settings file, so it can run while the window
// is open.
#include "ExitCodes.h"
#include "MessageInput.h"
#include "MessageText.h"
#include "ModemDialer.h"
#include "PagerEncoder.h"
#include "PhoneBookTable.h"
#include "PortAccess.h"
#include "QueueCommands.h"
#include "Recipient.h"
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
    if (!ReadMessage(stdin, message, error)) {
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

// A send, or with --code-only the code of it.
int RunSend(const SendOptions& options, const SettingsChoice& choice, TerminalReport& report)
{
    g_send = new Send;
    CSettings& settings = g_send->settings;
    if (!LoadSettings(choice, settings, report))
        return EXIT_SETTINGS;

    const RecipientLookup recipient = options.toNumber.empty()
        ? ChooseRecipient(settings, options.to)
        : NumberRecipient(options.toNumber, options.carrier);
    if (!recipient.bFound) {
        report.Error(recipient.error);
        return options.toNumber.empty() ? EXIT_RECIPIENT : EXIT_USAGE;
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

    // The encoder's message for a text it cannot carry is followed by the
    // limit and the units, or by the character and its place.
    CPagerEncoder encoder(&settings);
    encoder.SetQuiet(true);
    char szCode[PAGER_CODE_SIZE] = {};
    const std::int16_t nEncoded = encoder.EncodeForCarrier(recipient.entry.nCarrier, szText, szCode);
    if (nEncoded != 1) {
        report.Message(encoder.LastMessage(), DescribeRefusal(encoder.LastRefusal()));
        return EXIT_REJECTED;
    }
    if (options.action == SendAction::CodeOnly) {
        std::printf("%s\n", SjisToUtf8(szCode).c_str());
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
    const SendOutcome outcome = g_send->run.Run(recipient.entry, szCode, &report);
    if (outcome == SendOutcome::Stopped || g_signals->Signal() != 0) {
        const int nSignal = g_signals->Signal();
        report.Progress(nSignal ? std::string("stopped by SIG") + sigabbrev_np(nSignal) : std::string("stopped"));
        return EXIT_SIGNAL_BASE + nSignal;
    }
    return ExitCodeOf(outcome);
}

} // namespace

// One parse of the command line for every mode, then the mode's own code.
int main(int argc, char** argv)
{
    SendOptions options;
    if (!ParseSendOptions(argc, argv, options))
        return UsageError(options.error);
    const SettingsChoice choice = ChooseSettingsFile(options.settingsPath);
    TerminalReport report(stderr, !options.bQuiet);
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
    case SendAction::List:
        SetMessageBoxService(&report);
        return ListPhoneBook(choice, report);
    case SendAction::Send:
    case SendAction::CodeOnly:
        break;
    }
    SetMessageBoxService(&report);
    return RunSend(options, choice, report);
}
