#include "VirtualModem.h"

#include "ByteEscape.h"
#include "DialPlan.h"

#define SPANDSP_EXPOSE_INTERNAL_STRUCTURES
#include <spandsp.h>
#include <spandsp/expose.h>

#include <cctype>
#include <cerrno>
#include <unistd.h>

namespace {

// The interpreter copies a dial string into a buffer of this many
// characters without checking its length; a longer one is answered with
// ERROR here instead of being run, as a modem with a short command buffer
// would.
constexpr std::size_t kInterpreterDialBuffer = 100;

// A line this long without a carriage return is logged in pieces, so that
// a stream without line ends cannot fill the memory; it is never run, since
// its pieces could not be checked as one line.
constexpr std::size_t kMaxLine = 4096;

// The line as the interpreter holds it: 7 bits, upper case.
std::string InterpreterView(const std::string& line)
{
    std::string view;
    for (char ch : line) {
        int c = static_cast<unsigned char>(ch) & 0x7F;
        if (c >= 0x20 && c <= 0x7E)
            view += static_cast<char>(std::toupper(c));
    }
    return view;
}

} // namespace

VirtualModem::VirtualModem(CommandLog& log, const PtyLink& link, bool quiet, DtmfWav& wav)
    : m_log(log), m_link(link), m_quiet(quiet), m_wav(wav)
{
    m_at = at_init(nullptr, &VirtualModem::OnTransmit, this, &VirtualModem::OnModemControl, this);
}

VirtualModem::~VirtualModem()
{
    if (m_at)
        at_free(m_at);
}

void VirtualModem::Receive(const char* data, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i) {
        m_line += data[i];
        if (data[i] == '\r') {
            if (m_overlong)
                RefuseOverlongLine();
            else
                RunLine(m_line);
            m_line.clear();
        } else if (m_line.size() >= kMaxLine) {
            m_log.Bytes("RX", m_line);
            m_line.clear();
            m_overlong = true;
        }
    }
}

void VirtualModem::Finish()
{
    if (!m_line.empty()) {
        m_log.Bytes("RX", m_line);
        m_line.clear();
    }
    LogAnswer();
}

void VirtualModem::RefuseOverlongLine()
{
    m_log.Bytes("RX", m_line);
    m_log.Event("NOTE", "\"command line longer than the modem's buffer\"");
    at_put_response_code(m_at, AT_RESPONSE_CODE_ERROR);
    LogAnswer();
    m_overlong = false;
}

void VirtualModem::RunLine(const std::string& line)
{
    m_log.Bytes("RX", line);
    std::string dial = FindDialString(InterpreterView(line));
    std::size_t dialLength = DialBufferLength(dial);
    if (dialLength > kInterpreterDialBuffer) {
        m_log.Event("NOTE", "\"dial string of " + std::to_string(dialLength)
                                + " characters is longer than the modem's buffer\"");
        if (m_at->p.echo)
            Send(reinterpret_cast<const std::uint8_t*>(line.data()), line.size());
        at_put_response_code(m_at, AT_RESPONSE_CODE_ERROR);
    } else {
        m_pulseBeforeLine = m_at->p.pulse_dial != 0;
        m_dialString = dial;
        at_interpreter(m_at, line.data(), static_cast<int>(line.size()));
    }
    LogAnswer();
}

void VirtualModem::LogAnswer()
{
    if (!m_answer.empty())
        m_log.Bytes("TX", m_answer);
    m_answer.clear();
}

void VirtualModem::LogDial(const char* num)
{
    m_log.Bytes("DIAL", num ? num : "");
    int pauseMs = m_at->p.s_regs[8] * 1000;
    for (const DialPart& part : PlanDial(m_dialString, m_pulseBeforeLine)) {
        switch (part.kind) {
        case DialPart::Tone:
            m_log.Bytes("TONE", part.digits);
            m_wav.Tones(part.digits);
            break;
        case DialPart::Pulse:
            m_log.Bytes("PULSE", part.digits);
            break;
        case DialPart::Pause:
            m_log.Event("PAUSE", std::to_string(part.pauses));
            m_wav.Silence(part.pauses * pauseMs);
            break;
        }
    }
    m_wav.Update();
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
    static_cast<VirtualModem*>(user)->Send(buf, len);
    return 0;
}

int VirtualModem::OnModemControl(at_state_s*, void* user, int op, const char* num)
{
    auto* modem = static_cast<VirtualModem*>(user);
    switch (op) {
    case AT_MODEM_CONTROL_CALL:
        modem->m_offHook = true;
        modem->LogDial(num);
        break;
    case AT_MODEM_CONTROL_OFFHOOK:
        modem->m_offHook = true;
        modem->m_log.Event("OFFHOOK");
        break;
    case AT_MODEM_CONTROL_HANGUP:
    case AT_MODEM_CONTROL_ONHOOK:
        if (modem->m_offHook)
            modem->m_log.Event("HANGUP");
        modem->m_offHook = false;
        break;
    default:
        break;
    }
    return 0;
}
