/*
 * Turns a front end's request into queued pages: recipients are looked up and the text is checked
 * against the settings current at each call, and SubmitAll hands the pages of many requests to one
 * AddAll. No results are kept between calls, so the caller runs Resolve, ConvertText and CheckText
 * first and puts their output into a PageRequest; SubmitAll checks none of it again. A default
 * IntakeResult means accepted, hence the empty returns on success.
 */
#include "QueueIntake.h"

#include "Carrier.h"
#include "EncoderRefusal.h"
#include "Log.h"
#include "MessageCapture.h"
#include "MessageConverter.h"
#include "PageQueue.h"
#include "PagerEncoder.h"
#include "Settings.h"
#include "SettingsWatch.h"
#include "Sjis.h"
#include "Worker.h"

#include <algorithm>

IntakeResult QueueIntake::Resolve(const std::string& pagerId, std::vector<Recipient>& recipients)
{
    std::string error;
    if (!ResolveRecipients(m_settings, pagerId, recipients, error))
        return IntakeResult::Refused(IntakeStatus::UnknownRecipient, error);
    return {};
}

IntakeResult QueueIntake::ConvertText(const std::string& utf8, std::string& sjis)
{
    return ConvertClientMessage(utf8, sjis);
}

IntakeResult QueueIntake::CheckText(const std::string& sjis, const std::vector<Recipient>& recipients)
{
    // The settings say why they cannot load; the encoder's messages come
    // back from the encoder itself.
    std::string error;
    // Held until the return: the encoder gets a bare pointer into these settings, and a reload
    // meanwhile must not free them.
    const std::shared_ptr<const LoadedSettings> loaded = m_settings.Current(error);
    if (!loaded)
        return IntakeResult::Refused(IntakeStatus::Unavailable, error);
    // One flag for each value of CarrierOf, which serves as the index and so must be 0 or 1.
    // Recipients with the values 0, 0 and 1 cost two encodings, not three, as the encoder is given
    // the carrier and the text but not the person.
    bool checked[2] = {false, false};
    for (const Recipient& r : recipients) {
        const std::int16_t carrier = CarrierOf(r.carrier);
        if (checked[carrier])
            continue;
        checked[carrier] = true;
        // The encoder works on a copy in the send window's buffer.
        char text[PAGER_CODE_SIZE] = {};
        char code[PAGER_CODE_SIZE] = {};
        CopySjisPrefix(text, sizeof text, sjis);
        CPagerEncoder encoder(&loaded->Record());
        encoder.SetQuiet(true);
        if (!encoder.EncodeForCarrier(carrier, text, code)) {
            // The encoder's message, then the limit and the units or the
            // character and its place, and for a group the member whose
            // carrier refused it.
            std::string reason = encoder.LastMessage() ? MessageLine(encoder.LastMessage())
                                                       : "the encoder refused the message";
            reason += " " + DescribeRefusal(encoder.LastRefusal());
            if (!r.group.empty())
                reason += " (for " + r.label + " of the group " + r.group + ")";
            return IntakeResult::Refused(IntakeStatus::CarrierRefused, reason);
        }
    }
    return {};
}

std::vector<IntakeResult> QueueIntake::SubmitAll(const std::vector<const PageRequest*>& requests)
{
    // Read once, so that pages without a hold all get the same start, and the hold in the log is
    // counted from that moment too.
    std::int64_t now = m_queue.NowMs();
    std::vector<std::vector<NewPage>> all;
    for (const PageRequest* request : requests) {
        std::vector<NewPage> pages;
        for (const Recipient& r : request->recipients) {
            NewPage page;
            page.recipient = r.label;
            page.group = r.group;
            page.name = r.name;
            page.number = r.number;
            page.carrier = r.carrier;
            page.message = request->message;
            page.submitter = request->submitter;
            page.key = request->key;
            page.notBeforeMs = request->notBeforeMs > now ? request->notBeforeMs : now;
            pages.push_back(std::move(page));
        }
        all.push_back(std::move(pages));
    }
    std::vector<IntakeResult> results(requests.size());
    std::vector<std::vector<std::int64_t>> ids;
    // One transaction stands behind all the requests, so a failure refuses each of them with the
    // same reason.
    if (!m_queue.AddAll(all, ids)) {
        // A wait for another program's lock is said by the queue itself.
        std::string reason = m_queue.LastErrorWasFull() ? "the queue's disk is full" : m_queue.LastError();
        for (IntakeResult& result : results)
            result = IntakeResult::Refused(IntakeStatus::Unavailable, reason);
        LogLine(std::to_string(requests.size()) + " submission(s) refused: " + m_queue.LastError());
        return results;
    }
    for (std::size_t n = 0; n < all.size(); ++n) {
        results[n].ids = ids[n];
        for (std::size_t i = 0; i < all[n].size(); ++i) {
            const NewPage& page = all[n][i];
            const std::vector<std::int64_t>& merged = m_queue.LastMerged();
            // A merged page carries the id of the page that already waits; its request is still
            // accepted with that id, and only the log line differs.
            if (std::find(merged.begin(), merged.end(), ids[n][i]) != merged.end()) {
                LogLine("page " + std::to_string(ids[n][i]) + " to " + page.recipient
                        + ": the same page already waits; not queued again"
                        + (page.submitter.empty() ? "" : ", from " + page.submitter));
                continue;
            }
            std::string line = "page " + std::to_string(ids[n][i]) + " to " + page.recipient + ": queued";
            if (!page.group.empty())
                line += " (group " + page.group + ")";
            // Rounded up to whole seconds: 1500 ms to go gives (1500 + 999) / 1000 = 2, and 1 ms
            // gives 1, not 0.
            if (page.notBeforeMs > now)
                line += ", held for " + std::to_string((page.notBeforeMs - now + 999) / 1000) + " s";
            if (!page.submitter.empty())
                line += ", from " + page.submitter;
            // The text as the pager will show it.
            LogLine(line + ": \"" + SjisToUtf8(page.message) + "\"");
        }
    }
    // Comes after AddAll has committed; woken earlier, the worker could look before the pages are
    // there. With a null m_worker the pages are only queued.
    if (m_worker)
        m_worker->Wake();
    return results;
}
