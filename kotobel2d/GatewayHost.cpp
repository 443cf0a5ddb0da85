#include "GatewayHost.h"

#include "EncoderRefusal.h"
#include "Log.h"
#include "MessageCapture.h"
#include "PagerEncoder.h"
#include "Settings.h"
#include "SettingsFileLoad.h"
#include "Sjis.h"
#include "Worker.h"

bool GatewayHost::Resolve(const std::string& pagerId, std::vector<Recipient>& recipients, std::string& error)
{
    return ResolveRecipients(m_iniPath, pagerId, recipients, error);
}

MessageConversion GatewayHost::ConvertMessage(const std::string& utf8, std::string& sjis, std::string& error)
{
    return ConvertClientMessage(utf8, sjis, error);
}

bool GatewayHost::CheckMessage(const std::string& sjis, const std::vector<Recipient>& recipients,
                               std::string& error)
{
    MessageCapture capture;
    CSettings settings;
    if (!LoadSettingsFile(m_iniPath, capture, settings, error))
        return false;
    bool checked[2] = {false, false};
    for (const Recipient& r : recipients) {
        int carrier = r.carrier == CARRIER_TOKYO ? 1 : 0;
        if (checked[carrier])
            continue;
        checked[carrier] = true;
        // The encoder works on a copy in the send window's buffer.
        char text[PAGER_CODE_SIZE] = {};
        char code[PAGER_CODE_SIZE] = {};
        CopySjisPrefix(text, sizeof text, sjis);
        CPagerEncoder encoder(&settings);
        std::int16_t ok = carrier == 1 ? encoder.EncodeTokyo(text, code) : encoder.EncodeDocomo(text, code);
        if (!ok) {
            error = capture.Text();
            if (error.empty())
                error = "the encoder refused the message";
            // The limit and the units, or the character and its place; and
            // for a group, the member whose carrier refused it.
            error += " " + DescribeRefusal(encoder.LastRefusal());
            if (!r.group.empty())
                error += " (for " + r.label + " of the group " + r.group + ")";
            return false;
        }
    }
    return true;
}

std::vector<SubmitOutcome> GatewayHost::SubmitAll(const std::vector<const PendingSubmit*>& submissions)
{
    std::int64_t now = NowMs();
    std::vector<std::vector<NewPage>> all;
    for (const PendingSubmit* submit : submissions) {
        std::vector<NewPage> pages;
        for (const Recipient& r : submit->recipients) {
            NewPage page;
            page.recipient = r.label;
            page.group = r.group;
            page.name = r.name;
            page.number = r.number;
            page.carrier = r.carrier;
            page.message = submit->message;
            page.submitter = submit->user;
            page.notBeforeMs = submit->notBeforeMs > now ? submit->notBeforeMs : now;
            pages.push_back(std::move(page));
        }
        all.push_back(std::move(pages));
    }
    std::vector<SubmitOutcome> outcomes(submissions.size());
    std::vector<std::vector<std::int64_t>> ids;
    if (!m_queue.AddAll(all, now, ids)) {
        for (SubmitOutcome& outcome : outcomes)
            outcome.error = m_queue.LastErrorWasFull() ? "the queue's disk is full" : m_queue.LastError();
        LogLine(std::to_string(submissions.size()) + " submission(s) refused: " + m_queue.LastError());
        return outcomes;
    }
    for (std::size_t n = 0; n < all.size(); ++n) {
        outcomes[n].ok = true;
        outcomes[n].ids = ids[n];
        for (std::size_t i = 0; i < all[n].size(); ++i) {
            const NewPage& page = all[n][i];
            std::string line = "page " + std::to_string(ids[n][i]) + " to " + page.recipient + ": queued";
            if (!page.group.empty())
                line += " (group " + page.group + ")";
            if (page.notBeforeMs > now)
                line += ", held for " + std::to_string((page.notBeforeMs - now + 999) / 1000) + " s";
            if (!page.submitter.empty())
                line += ", from " + page.submitter;
            LogLine(line);
        }
    }
    if (m_worker)
        m_worker->Wake();
    return outcomes;
}

bool GatewayHost::CheckLogin(const std::string& user, const std::string& password)
{
    bool ok = m_users && m_users->Check(user, password);
    // The user's name is logged, never the password.
    LogLine(std::string("LOGI ") + (ok ? "accepted for " : "refused for ")
            + (PasswordFile::ValidUserName(user) ? user : std::string("a name that is no user name")));
    return ok;
}
