// Feeds any bytes to one SNPP session as the server does: in chunks (the
// first byte gives their size) through the server's LineReader, so that
// several commands arrive in one buffer, and while the session waits for
// a commit or a login the next chunks pile up in the reader, as they do
// while the server waits for its helper threads. The host accepts two
// recipients and most commits. Checked is what a client relies on: every
// reply is one or more lines of a three-digit code, a blank and printable
// text, each ended by CR LF; a session that waits gets its answer; and the
// reader never holds more than its bound.
#include "LineReader.h"
#include "MessageConverter.h"
#include "MessageCapture.h"
#include "SnppLimits.h"
#include "SnppSession.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// An intake of two recipients that takes every text it can convert and
// most submissions, and the logins of the user "ok".
class FuzzHost final : public PageIntake, public ISnppHost {
public:
    IntakeResult Resolve(const std::string& pagerId, std::vector<Recipient>& recipients) override
    {
        if (pagerId != "1" && pagerId != "2")
            return IntakeResult::Refused(IntakeStatus::UnknownRecipient, "no such name");
        recipients.assign(1, Recipient{"r", "", "r", "0201234567", pagerId == "2" ? 1 : 0});
        return {};
    }
    IntakeResult ConvertText(const std::string& utf8, std::string& sjis) override
    {
        return ConvertClientMessage(utf8, sjis);
    }
    IntakeResult CheckText(const std::string&, const std::vector<Recipient>&) override { return {}; }
    std::vector<IntakeResult> SubmitAll(const std::vector<const PageRequest*>& requests) override
    {
        std::vector<IntakeResult> results(requests.size());
        for (IntakeResult& result : results) {
            if ((++m_count % 7) == 0) // now and then a full disk
                result = IntakeResult::Refused(IntakeStatus::Unavailable, "full");
            else
                result.ids = {static_cast<std::int64_t>(m_count)};
        }
        return results;
    }
    bool LoginRequired() const override { return m_count % 2 == 1; }
    bool CheckLogin(const std::string& user, const std::string&) override { return user == "ok"; }

private:
    unsigned m_count = 0;
};

void CheckReplies(const std::string& replies)
{
    std::size_t at = 0;
    while (at < replies.size()) {
        std::size_t end = replies.find("\r\n", at);
        if (end == std::string::npos)
            std::abort(); // a reply without its line end
        std::string line = replies.substr(at, end - at);
        if (line.size() < 4 || line[3] != ' ')
            std::abort();
        for (std::size_t i = 0; i < 3; ++i)
            if (line[i] < '0' || line[i] > '9')
                std::abort();
        for (unsigned char c : line)
            if (c < 0x20 || c == 0x7f)
                std::abort(); // a control byte would split or end the reply
        at = end + 2;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static bool installed = (InstallMessageCapture(), true);
    (void)installed;
    if (size == 0)
        return 0;
    FuzzHost host;
    SnppSession session(host, host);
    LineReader reader;
    std::string line;
    const std::size_t chunk = 1 + data[0] % 64 * 8;
    std::size_t at = 1;
    int waitedRounds = 0;
    // Ends a wait of the session, as the verifier or the committer does.
    auto finishWait = [&] {
        if (session.AwaitingCommit()) {
            std::vector<const PageRequest*> one{&session.Pending()};
            CheckReplies(session.OnCommitted(host.SubmitAll(one).front()));
        }
        if (session.AwaitingLogin())
            CheckReplies(session.OnLoginChecked(host.CheckLogin(session.LoginUser(), session.LoginPassword())));
    };
    while (!session.Closing()) {
        if (at < size) {
            std::size_t offered = std::min(chunk, size - at);
            at += reader.Append(reinterpret_cast<const char*>(data) + at, offered);
        }
        if (reader.Room() > kMaxBufferedInput)
            std::abort();
        // A wait lasts a few chunks, then ends.
        if (session.Waiting() && ++waitedRounds % 3 == 0)
            finishWait();
        while (!session.Waiting() && !session.Closing()) {
            LineReader::Next next = reader.Take(line);
            if (next == LineReader::Next::None)
                break;
            if (next == LineReader::Next::Line && line.size() + 1 > kMaxLineBytes)
                std::abort(); // a line over the bound was given as one
            CheckReplies(next == LineReader::Next::Line ? session.OnLine(line) : session.OnLineTooLong());
        }
        if (at >= size && !reader.HasNext()) {
            // The input is over: the last wait ends, and nothing is left.
            finishWait();
            if (!reader.HasNext() || session.Closing())
                break;
        }
    }
    return 0;
}
