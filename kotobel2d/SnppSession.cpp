#include "SnppSession.h"

#include "HoldTime.h"
#include "SecretWipe.h"
#include "SnppLimits.h"
#include "TrimBlanks.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

using Handler = std::string (SnppSession::*)(const std::string&);

struct Command {
    const char* name;
    Handler handler;
    bool needsLogin;
    // Its line in HELP: the arguments and what it does; none for the
    // commands answered 500.
    const char* usage;
    const char* help;
};

// Every command the gateway knows, by its RFC 1861 name, in the order HELP
// lists them. The level 2 and 3 commands that a pager on a telephone line
// cannot honour are answered 500.
constexpr Command kCommands[] = {
    {"PAGE", &SnppSession::Page, true, "<name, group or entry number>", "a recipient (several before one SEND)"},
    {"MESS", &SnppSession::Mess, true, "<message>", "the message, UTF-8, one line"},
    {"DATA", &SnppSession::Data, true, "", "the message on lines ended by '.'"},
    {"HOLD", &SnppSession::Hold, true, "YYMMDDHHMMSS [+/-GMT]", "send at that time"},
    {"LOGI", &SnppSession::Logi, false, "<user> <password>", "log in"},
    {"LEVE", &SnppSession::Leve, false, "<0-11>", "the service level: accepted, every page is sent alike"},
    {"SEND", &SnppSession::Send, true, "", "queue the page; the reply gives its id"},
    {"RESE", &SnppSession::Rese, false, "", "forget the recipients and the message"},
    {"HELP", &SnppSession::Help, false, "", "this list"},
    {"QUIT", &SnppSession::Quit, false, "", "end the session"},
    {"ALER", &SnppSession::NotImplemented, false, nullptr, nullptr},
    {"COVE", &SnppSession::NotImplemented, false, nullptr, nullptr},
    {"CALL", &SnppSession::NotImplemented, false, nullptr, nullptr},
    {"SUBJ", &SnppSession::NotImplemented, false, nullptr, nullptr},
};

// The blanks that separate a command and its arguments.
constexpr const char* kBlanks = " \t";

std::string Reply(int code, const std::string& text)
{
    return std::to_string(code) + " " + text + "\r\n";
}

// A text for a reply line: no control bytes, so nothing a client sent can
// end or split a reply.
std::string Printable(const std::string& text)
{
    std::string out;
    for (unsigned char c : text)
        out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    return out;
}

} // namespace

SnppSession::SnppSession(PageIntake& intake, ISnppHost& host) : m_intake(intake), m_host(host)
{
    // Room for any password a line can hold, so that it is never moved.
    m_loginPassword.reserve(kMaxLineBytes);
}

SnppSession::~SnppSession()
{
    WipeString(m_loginPassword);
}

std::string SnppSession::Greeting()
{
    return Reply(220, "KOTOBEL2 SNPP Gateway Ready");
}

// The count runs over the whole session; RESE does not set it back. The 20th error gets its own
// reply and the 421 together.
std::string SnppSession::Error(const std::string& reply)
{
    if (++m_errors >= kMaxErrors) {
        m_closing = true;
        return reply + Reply(421, "Too Many Errors, Goodbye");
    }
    return reply;
}

// Forgets the page only: the login and the counts of errors and failed logins stay.
void SnppSession::Reset()
{
    m_recipients.clear();
    m_message.clear();
    m_hasMessage = false;
    m_holdMs = 0;
}

std::string SnppSession::OnLineTooLong()
{
    // A client sends its block without reading replies, so an answer here would be taken for the
    // one to the final dot.
    if (m_inData) {
        // The block goes on; it is refused at its end.
        m_dataTooLong = true;
        return {};
    }
    return Error(Reply(500, "Error, Line Longer Than " + std::to_string(kMaxLineBytes) + " Bytes"));
}

std::string SnppSession::OnLine(const std::string& line)
{
    if (m_inData)
        return DataLine(line);
    std::size_t blank = std::min(line.find_first_of(kBlanks), line.size());
    std::string verb = line.substr(0, blank);
    for (char& c : verb)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The argument is cut straight out of the line, without a copy in
    // between: for LOGI it holds a password, cleared when it is handled.
    std::string arg;
    std::size_t begin = line.find_first_not_of(kBlanks, blank);
    if (begin != std::string::npos)
        arg.assign(line, begin, line.find_last_not_of(kBlanks) + 1 - begin);
    std::string reply;
    bool known = false;
    for (const Command& command : kCommands) {
        if (verb != command.name)
            continue;
        known = true;
        if (command.needsLogin && m_host.LoginRequired() && !m_loggedIn)
            reply = Error(Reply(550, "Error, Login Required (LOGI)"));
        else
            reply = (this->*command.handler)(arg);
        break;
    }
    if (!known)
        reply = Error(Reply(500, "Command Not Implemented"));
    WipeString(arg);
    return reply;
}

std::string SnppSession::Page(const std::string& arg)
{
    // PAGE <pager id> [password]: a name may hold blanks, so the whole
    // argument is tried first, then without a last word as the password.
    std::vector<Recipient> found;
    IntakeResult resolved = IntakeResult::Refused(IntakeStatus::UnknownRecipient, "none given");
    if (!arg.empty())
        resolved = m_intake.Resolve(arg, found);
    if (!resolved.Accepted()) {
        std::size_t last = arg.rfind(' ');
        if (last != std::string::npos && m_intake.Resolve(TrimBlanks(arg.substr(0, last)), found).Accepted())
            resolved = {};
    }
    if (!resolved.Accepted())
        return Error(Reply(550, "Error, Invalid Pager ID: " + Printable(resolved.reason)));
    if (m_recipients.size() + found.size() > kMaxRecipients)
        return Error(Reply(552, "Maximum Entries Exceeded (" + std::to_string(kMaxRecipients) + ")"));
    m_recipients.insert(m_recipients.end(), found.begin(), found.end());
    return Reply(250, "Pager ID Accepted");
}

std::string SnppSession::SetMessage(const std::string& utf8)
{
    std::string sjis;
    IntakeResult converted = m_intake.ConvertText(utf8, sjis);
    if (converted.status == IntakeStatus::TextTooLong)
        return Error(Reply(552, "Error, Message Too Long: " + Printable(converted.reason) + " (at most "
                                    + std::to_string(kMaxMessageBytes) + " bytes)"));
    if (!converted.Accepted())
        return Error(Reply(550, "Error, Invalid Message: " + Printable(converted.reason)));
    m_message = sjis;
    m_hasMessage = true;
    return Reply(250, "Message OK");
}

std::string SnppSession::Mess(const std::string& arg)
{
    // A stored message stands until RESE or a successful SEND clears it.
    if (m_hasMessage)
        return Error(Reply(503, "ERROR, Message Already Entered"));
    if (arg.empty())
        return Error(Reply(550, "Error, Empty Message"));
    return SetMessage(arg);
}

std::string SnppSession::Data(const std::string&)
{
    if (m_hasMessage)
        return Error(Reply(503, "ERROR, Message Already Entered"));
    m_inData = true;
    m_dataLines.clear();
    m_dataBytes = 0;
    m_dataTooLong = false;
    return Reply(354, "Begin Input; End with <CRLF>'.'<CRLF>");
}

std::string SnppSession::DataLine(const std::string& line)
{
    if (line != ".") {
        // A line that begins with a dot came with one more.
        std::string text = line.size() > 1 && line[0] == '.' ? line.substr(1) : line;
        // The extra one stands for the line end, so a stream of empty lines also reaches the limit
        // instead of filling m_dataLines without bound.
        m_dataBytes += text.size() + 1;
        if (m_dataBytes > kMaxDataBytes)
            m_dataTooLong = true;
        else
            m_dataLines.push_back(text);
        return {};
    }
    // Left even when the block was too long; until the dot its lines were swallowed, so none of
    // them ran as a command.
    m_inData = false;
    if (m_dataTooLong)
        return Error(Reply(552, "Error, Message Too Long"));
    // The lines are joined by a blank, as a mail body piped to the sender.
    std::string joined;
    // The lines " a", "" and "b " become "a b".
    for (const std::string& text : m_dataLines) {
        std::string t = TrimBlanks(text);
        if (t.empty())
            continue;
        if (!joined.empty())
            joined += ' ';
        joined += t;
    }
    m_dataLines.clear();
    if (joined.empty())
        return Error(Reply(550, "Error, Empty Message"));
    return SetMessage(joined);
}

std::string SnppSession::Send(const std::string&)
{
    if (m_recipients.empty() || !m_hasMessage)
        return Error(Reply(503, "Error, Pager ID or Message Incomplete"));
    IntakeResult checked = m_intake.CheckText(m_message, m_recipients);
    if (!checked.Accepted())
        return Error(Reply(checked.status == IntakeStatus::Unavailable ? 554 : 550,
                           (checked.status == IntakeStatus::Unavailable ? "Error, Failed (Technical Reason): "
                                                                         : "Error, ")
                               + Printable(checked.reason)));
    m_pending = PageRequest{m_recipients, m_message, m_holdMs, m_user, {}};
    m_awaitingCommit = true;
    return {};
}

std::string SnppSession::OnCommitted(const IntakeResult& result)
{
    m_awaitingCommit = false;
    m_pending = PageRequest{};
    if (!result.Accepted())
        return Error(Reply(554, "Error, Failed (Technical Reason): " + Printable(result.reason)));
    Reset();
    if (result.ids.size() == 1)
        return Reply(250, "Message " + std::to_string(result.ids.front()) + " queued");
    std::string ids;
    for (std::int64_t id : result.ids)
        ids += (ids.empty() ? "" : " ") + std::to_string(id);
    return Reply(250, "Messages " + ids + " queued");
}

std::string SnppSession::Rese(const std::string&)
{
    Reset();
    return Reply(250, "RESET OK");
}

std::string SnppSession::Help(const std::string&)
{
    std::string out = Reply(214, "KOTOBEL2 SNPP gateway: pages to NTT DOCOMO and Tokyo Telemessage pagers");
    for (const Command& command : kCommands) {
        if (!command.help)
            continue;
        std::string usage = std::string(command.name) + (*command.usage ? " " : "") + command.usage;
        usage.resize(std::max<std::size_t>(usage.size() + 2, 36), ' ');
        out += Reply(214, usage + command.help);
    }
    return out + Reply(250, "End of Help Information");
}

std::string SnppSession::Quit(const std::string&)
{
    m_closing = true;
    return Reply(221, "OK, Goodbye");
}

std::string SnppSession::Logi(const std::string& arg)
{
    // LOGI <user> [<password>], separated by blanks or a tab; blanks around
    // the password are not part of it. The password is cut out of the
    // argument into a buffer that is never reallocated, and cleared once
    // the verifier has it.
    std::size_t blank = std::min(arg.find_first_of(kBlanks), arg.size());
    std::string user = arg.substr(0, blank);
    if (user.empty())
        return OnLoginChecked(false);
    WipeString(m_loginPassword);
    std::size_t begin = arg.find_first_not_of(kBlanks, blank);
    if (begin != std::string::npos)
        m_loginPassword.assign(arg, begin, arg.find_last_not_of(kBlanks) + 1 - begin);
    m_loginUser = user;
    m_awaitingLogin = true;
    return {};
}

// m_user changes only on success, so a failed LOGI leaves an earlier login in force.
std::string SnppSession::OnLoginChecked(bool ok)
{
    m_awaitingLogin = false;
    if (ok) {
        m_user = m_loginUser;
        m_loggedIn = true;
        return Reply(250, "Login Accepted");
    }
    // The third failure closes the session at once; the earlier ones also count towards the
    // general error limit.
    if (++m_loginFailures >= kMaxLoginFailures) {
        m_closing = true;
        return Reply(550, "Error, Invalid Login") + Reply(421, "Too Many Login Failures, Goodbye");
    }
    return Error(Reply(550, "Error, Invalid Login"));
}

std::string SnppSession::Hold(const std::string& arg)
{
    std::optional<std::int64_t> when = ParseHoldTime(arg);
    if (!when)
        return Error(Reply(550, "Error, Invalid Delivery Date/Time"));
    // Kept for the next SEND until Reset; a HOLD that cannot be parsed leaves the earlier time
    // standing.
    m_holdMs = *when;
    return Reply(250, "Delayed Messaging Selected");
}

std::string SnppSession::Leve(const std::string& arg)
{
    // RFC 1861 lets a server that has no service levels accept any: every
    // page here takes the same way.
    char* end = nullptr;
    long level = std::strtol(arg.c_str(), &end, 10);
    if (arg.empty() || *end != '\0' || level < 0 || level > 11)
        return Error(Reply(550, "Error, Invalid Service Level"));
    return Reply(250, "OK, Service Level Accepted");
}

// Gives the same answer as an unknown verb, and counts as an error too.
std::string SnppSession::NotImplemented(const std::string&)
{
    return Error(Reply(500, "Command Not Implemented"));
}
