#include "VirtualModem.h"

#include "ByteEscape.h"
#include "tones/DtmfTones.h"

#define SPANDSP_EXPOSE_INTERNAL_STRUCTURES
#include <spandsp.h>
#include <spandsp/expose.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace {

// The interpreter copies a dial string into a buffer of this many
// characters without checking its length; a longer one is answered with
// ERROR here instead of being run, as a modem with a short command buffer
// would.
constexpr std::size_t kInterpreterDialBuffer = 100;

// A line this long without a line end is logged in pieces, so that a
// stream without line ends cannot fill the memory; it is never run, since
// its pieces could not be checked as one line.
constexpr std::size_t kMaxLine = 4096;

// The Hayes defaults of the timing registers, which the interpreter's own
// profile lacks: the wait for the dial tone and for the carrier, the comma
// pause (seconds), and the tone duration (ms).
struct RegisterDefault {
    int reg;
    int value;
};
constexpr RegisterDefault kHayesDefaults[] = {{6, 2}, {7, 30}, {8, 2}};
constexpr int kHayesToneMs = 70;
// A Hayes modem never waits less than 2 s for the dial tone, and never
// sounds a tone shorter than 50 ms.
constexpr int kMinDialToneWait = 2;
constexpr int kMinToneMs = 50;

// A register that no command reaches; it is set before each line and is
// found cleared when the line reset the profile.
constexpr int kResetMarker = 99;

// Characters in the first 125 ms after a dial command are ignored, so that
// a line feed after its carriage return does not abort the dial.
constexpr int kAbortGuardMs = 125;

bool IsPrintable(int c)
{
    return c >= 0x20 && c <= 0x7E;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return !end.empty() && text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The position of the last reset command of the line, or npos.
std::size_t LastReset(const CommandLine& commands)
{
    std::size_t last = std::string::npos;
    for (const Command& command : commands.commands) {
        if (command.kind == Command::Reset)
            last = command.pos;
    }
    return last;
}

// The value that the line assigns to reg after position from (npos: from
// the start), or -1.
int AssignedAfter(const CommandLine& commands, int reg, std::size_t from)
{
    int value = -1;
    for (const Command& command : commands.commands) {
        bool after = from == std::string::npos || command.pos > from;
        if (command.kind == Command::SetRegister && command.reg == reg && after)
            value = command.value;
    }
    return value;
}

} // namespace

VirtualModem::VirtualModem(CommandLog& log, const PtyLink& link, bool quiet, DtmfWav& wav, Line& line,
                           double timeScale)
    : m_log(log), m_link(link), m_quiet(quiet), m_wav(wav), m_dialLine(line), m_timeScale(timeScale)
{
    m_at = at_init(nullptr, &VirtualModem::OnTransmit, this, &VirtualModem::OnModemControl, this);
    for (const RegisterDefault& entry : kHayesDefaults)
        m_at->p.s_regs[entry.reg] = static_cast<std::uint8_t>(entry.value);
    m_at->p.s_regs[kToneDurationRegister] = kHayesToneMs;
}

VirtualModem::~VirtualModem()
{
    if (m_at)
        at_free(m_at);
}

bool VirtualModem::EndsCommandLine(char ch) const
{
    int c = static_cast<unsigned char>(ch) & 0x7F;
    return !IsPrintable(c) && c == m_at->p.s_regs[3];
}

void VirtualModem::Receive(const char* data, std::size_t length)
{
    Clock::time_point now = Clock::now();
    Tick(now);
    for (std::size_t i = 0; i < length; ++i) {
        char ch = data[i];
        bool endsLine = ch == '\r' || EndsCommandLine(ch);
        m_line += ch;
        if (m_phase != Phase::Idle)
            TakeWhileDialling(ch, now);
        else
            m_pending += ch;
        if (endsLine) {
            EndLine();
        } else if (m_line.size() >= kMaxLine) {
            m_log.Bytes("RX", m_line);
            m_line.clear();
            m_pending.clear();
            m_overlong = true;
        }
    }
}

void VirtualModem::EndLine()
{
    m_log.Bytes("RX", m_line);
    if (m_overlong)
        RefuseOverlongLine();
    else
        Feed(m_pending);
    m_line.clear();
    m_pending.clear();
    LogAnswer();
}

void VirtualModem::Finish()
{
    if (!m_line.empty()) {
        m_log.Bytes("RX", m_line);
        m_line.clear();
    }
    LogAnswer();
    if (m_phase != Phase::Idle)
        m_log.Event("NOTE", "\"call cut off: the modem stopped\"");
    WriteCallAudio(false);
    m_wav.Update();
}

void VirtualModem::RefuseOverlongLine()
{
    m_log.Event("NOTE", "\"command line longer than the modem's buffer\"");
    m_at->line_ptr = 0;
    at_put_response_code(m_at, AT_RESPONSE_CODE_ERROR);
    m_overlong = false;
}

// The interpreter takes one byte at a time, so that the modem sees its
// command line exactly as it will run it, after its own line end (S3) and
// backspace (S5), whatever they are.
void VirtualModem::Feed(const std::string& bytes)
{
    for (char ch : bytes) {
        if (m_at->line_ptr >= 2 && EndsCommandLine(ch))
            RunCommandLine(ch);
        else
            at_interpreter(m_at, &ch, 1);
    }
}

void VirtualModem::RunCommandLine(char terminator)
{
    m_lineText.assign(m_at->line, static_cast<std::size_t>(m_at->line_ptr));
    // Counted from the first "D", whatever it belongs to, and as if dialled
    // by tone: never less than the interpreter copies.
    std::size_t d = m_lineText.find('D', 2);
    std::size_t dialLength = d == std::string::npos ? 0 : DialBufferLength(m_lineText.substr(d + 1));
    if (dialLength > kInterpreterDialBuffer) {
        RefuseDial(terminator, dialLength);
        return;
    }
    m_lineCommands = SplitCommandLine(m_lineText);
    HideFromInterpreter(m_lineCommands);
    m_pulseBeforeLine = m_at->p.pulse_dial != 0;
    m_toneDurationBeforeLine = m_at->p.s_regs[kToneDurationRegister];
    m_at->p.s_regs[kResetMarker] = 1;
    m_settled = false;

    std::string answer;
    m_capture = &answer;
    at_interpreter(m_at, &terminator, 1);
    m_capture = nullptr;
    SettleRegisters();

    // A line that the interpreter refused ran only partly, and where it
    // stopped is not known; the modem's queries are answered only for the
    // lines that it ran up to their end or up to an unknown command.
    const std::string ok = ResultCode(AT_RESPONSE_CODE_OK);
    const std::string error = ResultCode(AT_RESPONSE_CODE_ERROR);
    if (!EndsWith(answer, error))
        AnswerModemQueries(answer, ok);
    if (m_lineCommands.unknownAt && EndsWith(answer, ok))
        answer.replace(answer.size() - ok.size(), ok.size(), error);
    SendText(answer);
}

void VirtualModem::RefuseDial(char terminator, std::size_t dialLength)
{
    m_log.Event("NOTE", "\"dial string of " + std::to_string(dialLength)
                            + " characters is longer than the modem's buffer\"");
    if (m_at->p.echo)
        Send(reinterpret_cast<const std::uint8_t*>(&terminator), 1);
    m_at->line_ptr = 0;
    at_put_response_code(m_at, AT_RESPONSE_CODE_ERROR);
}

// The modem's own commands become blanks, which the interpreter skips, and
// the line ends before the first unknown command, so that the interpreter
// runs what comes before it.
void VirtualModem::HideFromInterpreter(const CommandLine& commands)
{
    for (const auto& [pos, length] : commands.hidden)
        std::fill_n(m_at->line + pos, length, ' ');
    if (commands.unknownAt)
        m_at->line_ptr = static_cast<int>(*commands.unknownAt);
}

// After the line has run (or has started a dial): the registers that the
// line reset take the Hayes defaults unless the line set them afterwards,
// and the modem's own register takes what the line gave it.
void VirtualModem::SettleRegisters()
{
    if (m_settled)
        return;
    m_settled = true;
    std::uint8_t* regs = m_at->p.s_regs;
    bool reset = regs[kResetMarker] == 0;
    regs[kResetMarker] = 0;
    std::size_t from = std::string::npos;
    if (reset) {
        from = LastReset(m_lineCommands);
        // The interpreter's other profiles are empty, without even a line
        // end; the modem has one profile, and every reset takes it.
        if (regs[3] == 0) {
            at_state_t* fresh = at_init(nullptr, &VirtualModem::OnTransmit, this, &VirtualModem::OnModemControl, this);
            m_at->p = fresh->p;
            at_free(fresh);
        }
        for (const RegisterDefault& entry : kHayesDefaults) {
            int assigned = AssignedAfter(m_lineCommands, entry.reg, from);
            if (assigned < 0 || regs[entry.reg] != assigned)
                regs[entry.reg] = static_cast<std::uint8_t>(entry.value);
        }
    }
    int toneMs = reset ? kHayesToneMs : m_toneDurationBeforeLine;
    int assigned = reset && from == std::string::npos ? -1
                                                      : AssignedAfter(m_lineCommands, kToneDurationRegister, from);
    regs[kToneDurationRegister] = static_cast<std::uint8_t>(assigned >= 0 ? assigned : toneMs);
}

// The answers to the queries of the modem's own register, before the
// line's result code.
void VirtualModem::AnswerModemQueries(std::string& answer, const std::string& ok)
{
    std::string replies;
    for (const Command& command : m_lineCommands.commands) {
        if (command.kind != Command::QueryRegister || !command.byModem)
            continue;
        char value[8];
        std::snprintf(value, sizeof(value), "%03d", m_at->p.s_regs[command.reg]);
        m_capture = &replies;
        at_put_response(m_at, value);
        m_capture = nullptr;
    }
    if (replies.empty())
        return;
    std::size_t at = EndsWith(answer, ok) ? answer.size() - ok.size() : answer.size();
    answer.insert(at, replies);
}

// The bytes of a result code as the interpreter sends it now.
std::string VirtualModem::ResultCode(int code)
{
    std::string bytes;
    std::string* previous = m_capture;
    m_capture = &bytes;
    at_put_response_code(m_at, code);
    m_capture = previous;
    return bytes;
}

void VirtualModem::StartDial(const char* num)
{
    SettleRegisters();
    m_log.Bytes("DIAL", num ? num : "");
    // The dial starts in the mode that the commands before it left.
    std::string dialString = num ? num : "";
    bool pulse = m_at->p.pulse_dial != 0;
    if (m_lineCommands.dial) {
        dialString = DialStringOf(m_lineCommands, m_lineText);
        pulse = m_pulseBeforeLine;
        for (const Command& command : m_lineCommands.commands) {
            if (command.kind == Command::PulseMode)
                pulse = true;
            else if (command.kind == Command::ToneMode || command.kind == Command::Reset)
                pulse = false;
        }
    }
    std::vector<DialPart> parts = PlanDial(dialString, pulse);
    for (const DialPart& part : parts) {
        switch (part.kind) {
        case DialPart::Tone:
            m_log.Bytes("TONE", part.digits);
            break;
        case DialPart::Pulse:
            m_log.Bytes("PULSE", part.digits);
            break;
        case DialPart::Pause:
            m_log.Event("PAUSE", std::to_string(part.pauses));
            break;
        }
    }
    std::string refusal = m_dialLine.CannotDial(parts);
    if (!refusal.empty()) {
        RefuseDialNow(refusal);
        return;
    }
    const std::uint8_t* regs = m_at->p.s_regs;
    DialTiming timing{std::max<int>(regs[6], kMinDialToneWait) * 1000,
                      std::max<int>(regs[kToneDurationRegister], kMinToneMs), regs[8] * 1000};
    m_commandDial = m_at->command_dial != 0;
    Clock::time_point now = Clock::now();
    m_ignoreUntil = now + Scaled(kAbortGuardMs);
    m_ignoredNoted = false;
    if (m_dialLine.PlacesCalls()) {
        PlaceCall(parts, timing, now);
        return;
    }
    m_steps = ScheduleDial(parts, timing);
    m_step = 0;
    m_phase = Phase::Dialling;
    m_dialLine.Sound(m_steps);
    BeginStep(now);
}

void VirtualModem::RefuseDialNow(const std::string& reason)
{
    m_log.Event("NOTE", "\"" + reason + "\"");
    m_phase = Phase::Idle;
    GoOnHook();
    at_put_response_code(m_at, AT_RESPONSE_CODE_ERROR);
}

// The digits before the first comma are the number called; the rest of the
// dial, from that comma on, is sent once the far end answers.
void VirtualModem::PlaceCall(const std::vector<DialPart>& parts, const DialTiming& timing, Clock::time_point now)
{
    std::string number;
    std::size_t i = 0;
    for (; i < parts.size() && parts[i].kind != DialPart::Pause; ++i)
        number += parts[i].digits;
    if (number.empty()) {
        RefuseDialNow("no number to call before the first comma");
        return;
    }
    std::vector<DialPart> after(parts.begin() + static_cast<std::ptrdiff_t>(i), parts.end());
    std::vector<DialStep> steps = ScheduleDial(after, timing);
    // The wait for the dial tone is the call's own set-up.
    steps.erase(steps.begin());
    m_callQueued = false;
    m_callResponded = false;
    m_callSteps = steps;
    m_dialLine.Call(number, steps);
    m_phase = Phase::Calling;
    m_stepEnd = now + Scaled(m_at->p.s_regs[7] * 1000);
}

void VirtualModem::TakeLineEvents()
{
    for (const LineEvent& event : m_dialLine.TakeEvents())
        TakeLineEvent(event);
}

void VirtualModem::TakeLineEvent(const LineEvent& event)
{
    // The texts of the far end (its status reasons) are shown, never run
    // or left to break a line of the log.
    std::string argument = event.logArgument;
    for (char& ch : argument) {
        if (!IsPrintable(static_cast<unsigned char>(ch)))
            ch = '?';
    }
    if (!event.logName.empty())
        m_log.Event(event.logName.c_str(), argument);
    switch (event.kind) {
    case LineEvent::Note:
        break;
    case LineEvent::Queued:
        m_callQueued = m_phase == Phase::Calling;
        break;
    case LineEvent::Placed:
        m_callQueued = false;
        break;
    case LineEvent::Progress:
        m_callResponded = true;
        break;
    case LineEvent::Answered:
        if (m_phase == Phase::Calling) {
            m_phase = Phase::Sending;
            m_answeredAt = Clock::now();
        }
        break;
    case LineEvent::Dialled:
        if (m_phase == Phase::Sending) {
            m_stepEnd = Clock::now();
            EndDialling();
        }
        break;
    case LineEvent::Busy:
        if (m_phase == Phase::Calling)
            EndCall(AT_RESPONSE_CODE_BUSY);
        break;
    case LineEvent::Refused:
        if (m_phase == Phase::Calling)
            EndCall(AT_RESPONSE_CODE_ERROR);
        break;
    case LineEvent::Failed:
    case LineEvent::Ended:
        if (m_phase != Phase::Idle) {
            EndCall(AT_RESPONSE_CODE_NO_CARRIER);
        } else if (m_offHook) {
            // The call of a dial ended by ";" is gone: the modem is back
            // on hook and says so.
            GoOnHook();
            at_put_response_code(m_at, AT_RESPONSE_CODE_NO_CARRIER);
            LogAnswer();
        }
        break;
    }
}

void VirtualModem::PortClosed()
{
    if (!m_offHook)
        return;
    m_log.Event("DTR", "down");
    if (m_phase != Phase::Idle)
        EndCall(AT_RESPONSE_CODE_NO_CARRIER);
    else
        GoOnHook();
}

// Sounds the current step into the WAV file and sets when it ends.
void VirtualModem::BeginStep(Clock::time_point at)
{
    const DialStep& step = m_steps[m_step];
    if (step.kind == DialStep::Tone || step.kind == DialStep::Pause)
        m_wav.Write(RenderStep(step));
    m_wav.Update();
    m_stepEnd = at + Scaled(step.ms);
}

void VirtualModem::Tick(Clock::time_point now)
{
    while (m_phase != Phase::Idle && m_phase != Phase::Sending && now >= m_stepEnd) {
        if (m_phase == Phase::Calling && m_callQueued) {
            // A call that never went out was not left unanswered: the
            // account could not register in time.
            m_log.Event("NOTE", "\"the account did not register within S7\"");
            EndCall(AT_RESPONSE_CODE_ERROR);
        } else if (m_phase == Phase::Calling) {
            // A far end that never responded is not a telephone that rang:
            // it is down, or the address leads nowhere.
            m_log.Event("NOANSWER", "S7 " + std::to_string(m_at->p.s_regs[7]) + "s"
                                        + (m_callResponded ? "" : ", no response at all from the far end"
                                                                  " (not even a provisional one)"));
            EndCall(AT_RESPONSE_CODE_NO_ANSWER);
        } else if (m_phase == Phase::WaitingForCarrier) {
            EndCall(AT_RESPONSE_CODE_NO_CARRIER);
        } else if (++m_step < m_steps.size()) {
            BeginStep(m_stepEnd);
        } else {
            EndDialling();
        }
    }
}

VirtualModem::Clock::duration VirtualModem::TimeToNextStep(Clock::time_point now, Clock::duration limit) const
{
    if (m_phase == Phase::Idle || m_phase == Phase::Sending)
        return limit;
    return std::clamp<Clock::duration>(m_stepEnd - now, Clock::duration::zero(), limit);
}

// The last digit is dialled: a dial ended by ";" is done, any other now
// waits for the carrier.
// The call's audio after the answer, as the line sent it, into the WAV
// file: all of it once dialled, or as much as had gone when the call ended
// early. The line sends in real time, whatever the modem's time scale.
void VirtualModem::WriteCallAudio(bool whole)
{
    if (m_phase != Phase::Sending || !m_wav.IsOpen())
        return;
    std::vector<std::int16_t> samples = RenderSteps(m_callSteps);
    if (!whole) {
        auto sent = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - m_answeredAt);
        samples.resize(std::min(samples.size(), static_cast<std::size_t>(sent.count() / 125)));
    }
    m_wav.Write(samples);
    m_wav.Update();
}

void VirtualModem::EndDialling()
{
    WriteCallAudio(true);
    m_log.Event("DIALLED");
    if (m_commandDial) {
        m_phase = Phase::Idle;
        at_put_response_code(m_at, AT_RESPONSE_CODE_OK);
        LogAnswer();
        return;
    }
    m_phase = Phase::WaitingForCarrier;
    m_stepEnd += Scaled(m_at->p.s_regs[7] * 1000);
}

void VirtualModem::EndCall(int resultCode)
{
    WriteCallAudio(false);
    m_phase = Phase::Idle;
    GoOnHook();
    at_put_response_code(m_at, resultCode);
    LogAnswer();
}

// A character aborts the call and is dropped, unless it comes right after
// the dial command, when it is only dropped.
void VirtualModem::TakeWhileDialling(char ch, Clock::time_point now)
{
    if (now < m_ignoreUntil) {
        if (!m_ignoredNoted)
            m_log.Event("NOTE", "\"ignored: arrived within 125 ms of the dial command\"");
        m_ignoredNoted = true;
        return;
    }
    m_log.Bytes("ABORT", std::string(1, ch));
    m_wav.Update();
    EndCall(m_commandDial ? AT_RESPONSE_CODE_OK : AT_RESPONSE_CODE_NO_CARRIER);
}

void VirtualModem::GoOnHook()
{
    if (m_offHook) {
        m_log.Event("HANGUP");
        m_dialLine.Silence();
        m_dialLine.HangUp();
    }
    m_offHook = false;
}

VirtualModem::Clock::duration VirtualModem::Scaled(int ms) const
{
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(ms * m_timeScale));
}

void VirtualModem::LogAnswer()
{
    if (!m_answer.empty())
        m_log.Bytes("TX", m_answer);
    m_answer.clear();
}

void VirtualModem::SendText(const std::string& text)
{
    Send(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void VirtualModem::Send(const std::uint8_t* data, std::size_t length)
{
    if (m_quiet || length == 0)
        return;
    // An answer to a port that has been closed is lost, as on a real line;
    // it must not reach the closed terminal, whose echo would bring it back
    // as a command.
    if (!m_link.SlaveOpen())
        return;
    m_answer.append(reinterpret_cast<const char*>(data), length);
    // The program need not read the answers: when the terminal's buffer is
    // full they are dropped, never waited for.
    ssize_t written = write(m_link.MasterFd(), data, length);
    bool dropped = written < 0 || static_cast<std::size_t>(written) < length;
    if (dropped && !m_dropping)
        m_log.Event("NOTE", "\"answers dropped: nobody reads them\"");
    m_dropping = dropped;
}

int VirtualModem::OnTransmit(at_state_s*, void* user, const std::uint8_t* buf, std::size_t len)
{
    auto* modem = static_cast<VirtualModem*>(user);
    if (modem->m_capture)
        modem->m_capture->append(reinterpret_cast<const char*>(buf), len);
    else
        modem->Send(buf, len);
    return 0;
}

int VirtualModem::OnModemControl(at_state_s*, void* user, int op, const char* num)
{
    auto* modem = static_cast<VirtualModem*>(user);
    switch (op) {
    case AT_MODEM_CONTROL_CALL:
        modem->m_offHook = true;
        modem->StartDial(num);
        break;
    case AT_MODEM_CONTROL_OFFHOOK:
        modem->m_offHook = true;
        modem->m_log.Event("OFFHOOK");
        break;
    case AT_MODEM_CONTROL_HANGUP:
    case AT_MODEM_CONTROL_ONHOOK:
        modem->GoOnHook();
        break;
    default:
        break;
    }
    return 0;
}
