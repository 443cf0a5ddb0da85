// Feeds any bytes to one SNPP session as the server does (lines cut at LF,
// long lines refused) with a host that accepts two recipients and every
// commit, and checks what a client would rely on: every reply is one or
// more lines of a three-digit code, a blank and printable text, each ended
// by CR LF, and a session that waits for a commit or a login gets its
// answer.
#include "MessageCapture.h"
#include "SnppLimits.h"
#include "SnppSession.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

class FuzzHost final : public ISnppHost {
public:
    bool Resolve(const std::string& pagerId, std::vector<Recipient>& recipients, std::string& error) override
    {
        if (pagerId != "1" && pagerId != "2") {
            error = "no such name";
            return false;
        }
        recipients.assign(1, Recipient{"r", "", "r", "0201234567", pagerId == "2" ? 1 : 0});
        return true;
    }
    MessageConversion ConvertMessage(const std::string& utf8, std::string& sjis, std::string& error) override
    {
        return ConvertClientMessage(utf8, sjis, error);
    }
    bool CheckMessage(const std::string&, const std::vector<Recipient>&, std::string&) override { return true; }
    std::vector<SubmitOutcome> SubmitAll(const std::vector<const PendingSubmit*>& submissions) override
    {
        std::vector<SubmitOutcome> outcomes(submissions.size());
        for (SubmitOutcome& outcome : outcomes) {
            outcome.ok = (++m_count % 7) != 0; // now and then a full disk
            outcome.ids = {static_cast<std::int64_t>(m_count)};
            outcome.error = "full";
        }
        return outcomes;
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
    FuzzHost host;
    SnppSession session(host);
    std::string line;
    bool skipping = false;
    auto answer = [&](const std::string& replies) {
        CheckReplies(replies);
        std::vector<const PendingSubmit*> one;
        if (session.AwaitingCommit()) {
            one.push_back(&session.Pending());
            CheckReplies(session.OnCommitted(host.SubmitAll(one).front()));
        }
        if (session.AwaitingLogin()) {
            std::string& password = session.LoginPassword();
            CheckReplies(session.OnLoginChecked(host.CheckLogin(session.LoginUser(), password)));
        }
    };
    for (std::size_t i = 0; i < size && !session.Closing(); ++i) {
        char c = static_cast<char>(data[i]);
        if (c == '\n') {
            if (!skipping) {
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                answer(session.OnLine(line));
            }
            skipping = false;
            line.clear();
            continue;
        }
        if (skipping)
            continue;
        line += c;
        if (line.size() > kMaxLineBytes + 1) {
            line.clear();
            skipping = true;
            answer(session.OnLineTooLong());
        }
    }
    return 0;
}
