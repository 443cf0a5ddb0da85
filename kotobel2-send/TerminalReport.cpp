/*
 * Turns the events of a send and the message boxes of the core into lines on one stream. Complete
 * lines go through Line, which first wipes a countdown still standing on the terminal; progress
 * must pass the quiet check in Progress before that, errors and box texts need not. OnCountdown
 * alone leaves its text without a newline, and sets the flag that the wipe depends on.
 */
#include "TerminalReport.h"

#include "DialCommand.h"
#include "Sjis.h"

#include <ctime>
#include <unistd.h>

namespace {

constexpr const char* kPrefix = "kotobel2-send: ";

// The time of day, for the progress lines of a cron job's mail or a log.
std::string TimeOfDay()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

// A box's text on one line: its line breaks become blanks, the last ones go.
std::string OneLine(std::string text)
{
    // Trailing breaks go first, or they would become blanks at the end; a "\r\n" inside the text
    // becomes two blanks.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    for (char& ch : text) {
        if (ch == '\n' || ch == '\r')
            ch = ' ';
    }
    return text;
}

} // namespace

TerminalReport::TerminalReport(std::FILE* stream, bool bProgress)
    : m_stream(stream)
    , m_bProgress(bProgress)
    , m_bTerminal(isatty(fileno(stream)) == 1)
{
}

void TerminalReport::ClearCountdown()
{
    // The flag is set only on a terminal, so the escape sequence stays out of logs and mail.
    if (m_bCountdownShown) {
        std::fputs("\r\033[K", m_stream);
        m_bCountdownShown = false;
    }
}

void TerminalReport::Line(const std::string& text)
{
    ClearCountdown();
    std::fprintf(m_stream, "%s%s\n", kPrefix, text.c_str());
    std::fflush(m_stream);
}

void TerminalReport::Error(const std::string& text)
{
    Line(text);
}

void TerminalReport::Progress(const std::string& text)
{
    if (m_bProgress)
        Line(TimeOfDay() + " " + text);
}

int TerminalReport::Show(HWND, LPCSTR lpszText, LPCSTR, UINT)
{
    Message(lpszText, {});
    // The answer is IDOK whatever buttons nType asks for.
    return IDOK;
}

void TerminalReport::Message(LPCSTR lpszText, const std::string& detail)
{
    const std::string text = OneLine(SjisToUtf8(lpszText ? lpszText : ""));
    Line(detail.empty() ? text : text.empty() ? detail : text + " " + detail);
}

void TerminalReport::OnPortBusy(std::int64_t)
{
    // Told once in the life of the object, however often the wait is reported.
    if (!m_bBusyTold)
        Progress("the port is busy; waiting for it");
    m_bBusyTold = true;
}

void TerminalReport::OnInitialised(std::int64_t)
{
    Progress("initialised");
}

void TerminalReport::OnDialled(std::int64_t, const char* szCommand, std::size_t nLength)
{
    std::size_t nPart = 0;
    const char* part = DialledPart(szCommand, nLength, nPart);
    Progress("dialled " + SjisToUtf8(std::string(part, nPart)));
}

void TerminalReport::OnCountdown(std::int64_t nRemainingMs)
{
    if (!m_bProgress || !m_bTerminal)
        return;
    // Rounded up: 4001 ms shows 5 s, and 0 s appears only when no time is left.
    const std::int64_t nSeconds = (nRemainingMs + 999) / 1000;
    // Erasing after the text removes what a longer count, such as "10 s" before "9 s", left
    // behind.
    std::fprintf(m_stream, "\r%shanging up in %lld s\033[K", kPrefix, static_cast<long long>(nSeconds));
    std::fflush(m_stream);
    m_bCountdownShown = true;
}

void TerminalReport::OnHungUp(std::int64_t nMs, std::int64_t nDialledAtMs)
{
    if (nDialledAtMs < 0) {
        Progress("hung up before the dial");
        return;
    }
    // Rounded to the nearest second: 12499 ms gives 12, 12500 ms gives 13.
    const std::int64_t nSeconds = (nMs - nDialledAtMs + 500) / 1000;
    Progress("hung up after " + std::to_string(nSeconds) + " s");
}
