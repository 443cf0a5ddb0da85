/*
 * Turns a submission or an alert notification into queued pages: names become recipients, the text
 * is converted and checked for them, and the requests go to the committer, whose answer is waited
 * for. Looking up, listing and cancelling go to m_reader instead. m_intakeMutex guards the intake,
 * m_readerMutex the reader, and m_alertMutex keeps the alert notifications apart from each other.
 * The steps report through DeskResult, and the first refusal ends the call.
 */
#include "GatewayDesk.h"

#include "Log.h"
#include "PageQueue.h"
#include "Sjis.h"

#include <set>

namespace {

DeskResult Refusal(DeskRefusal kind, std::string reason, std::string recipient = {})
{
    DeskResult result;
    result.refusal = kind;
    result.reason = std::move(reason);
    result.recipient = std::move(recipient);
    return result;
}

DeskRefusal RefusalOf(IntakeStatus status)
{
    switch (status) {
    case IntakeStatus::Accepted:
        return DeskRefusal::None;
    case IntakeStatus::UnknownRecipient:
        return DeskRefusal::Recipient;
    case IntakeStatus::InvalidText:
    case IntakeStatus::TextTooLong:
    case IntakeStatus::CarrierRefused:
        return DeskRefusal::Text;
    case IntakeStatus::Unavailable:
        break;
    }
    // Reached for Unavailable and for a value that the switch does not list.
    return DeskRefusal::Unavailable;
}

DeskPage DeskPageOf(const QueuedPage& page)
{
    DeskPage out;
    out.id = page.id;
    out.recipient = page.recipient;
    out.group = page.group;
    out.text = SjisToUtf8(page.message);
    out.submitter = page.submitter;
    out.state = page.state;
    out.tries = page.tries;
    out.createdMs = page.createdMs;
    out.updatedMs = page.updatedMs;
    out.notBeforeMs = page.notBeforeMs;
    out.reason = page.reason;
    return out;
}

// text without its last character (UTF-8), blanks at its end dropped.
std::string WithoutLastCharacter(std::string text)
{
    if (text.empty())
        return text;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the byte that starts the character:
    // in "a" followed by E3 81 82, end goes from 3 to 1 and "a" is left.
    std::size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.erase(end);
    // One call may therefore take off more than a character, down to an empty text.
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

} // namespace

GatewayDesk::GatewayDesk(PageIntake& intake, Committer& committer, std::unique_ptr<PageQueue> reader,
                         AlertTemplates templates)
    : m_intake(intake), m_committer(committer), m_reader(std::move(reader)), m_templates(std::move(templates))
{
}

GatewayDesk::~GatewayDesk() = default;

// Appends to recipients in the order of the names and removes no duplicates. When a later name is
// refused, those found before it are already in, so the list counts only without a refusal.
DeskResult GatewayDesk::Resolve(const std::vector<std::string>& to, std::vector<Recipient>& recipients)
{
    std::lock_guard<std::mutex> lock(m_intakeMutex);
    for (const std::string& name : to) {
        std::vector<Recipient> found;
        IntakeResult result = m_intake.Resolve(name, found);
        if (!result.Accepted())
            return Refusal(RefusalOf(result.status), result.reason, name);
        recipients.insert(recipients.end(), found.begin(), found.end());
    }
    return {};
}

// sjis is set here and is the form to commit, so Check must come before the PageRequest is built.
DeskResult GatewayDesk::Check(const std::string& text, const std::vector<Recipient>& recipients, std::string& sjis)
{
    std::lock_guard<std::mutex> lock(m_intakeMutex);
    IntakeResult converted = m_intake.ConvertText(text, sjis);
    if (!converted.Accepted())
        return Refusal(RefusalOf(converted.status), converted.reason);
    // One recipient at a time, so that a refusal names the one at fault.
    for (const Recipient& recipient : recipients) {
        IntakeResult checked = m_intake.CheckText(sjis, {recipient});
        if (!checked.Accepted())
            return Refusal(RefusalOf(checked.status), checked.reason, recipient.label);
    }
    return {};
}

// Drops one character at a time until Check takes the text, so the longest beginning that passes
// wins and sjis holds it. Only a Text refusal starts the loop; an unknown recipient or an
// unavailable intake is not helped by a shorter text. When no beginning passes, the refusal of the
// full text is returned.
DeskResult GatewayDesk::Fit(const std::string& text, const std::vector<Recipient>& recipients, std::string& sjis)
{
    DeskResult result = Check(text, recipients, sjis);
    // An alert's text is cut to what the carriers take rather than lost; a
    // character that no carrier sends is still refused.
    for (std::string shorter = text; result.refusal == DeskRefusal::Text && !shorter.empty();) {
        shorter = WithoutLastCharacter(shorter);
        if (shorter.empty())
            break;
        DeskResult again = Check(shorter, recipients, sjis);
        if (again.refusal == DeskRefusal::None)
            return again;
    }
    return result;
}

DeskResult GatewayDesk::Commit(const std::vector<PageRequest>& requests)
{
    DeskResult result;
    for (IntakeResult& committed : m_committer.SubmitAndWait(requests)) {
        // The requests are committed in one transaction: all or none.
        if (!committed.Accepted())
            return Refusal(RefusalOf(committed.status), committed.reason);
        // The ids of all requests go into one list, in the order of the requests.
        result.ids.insert(result.ids.end(), committed.ids.begin(), committed.ids.end());
    }
    return result;
}

DeskResult GatewayDesk::Submit(const DeskSubmission& submission)
{
    std::vector<Recipient> recipients;
    DeskResult result = Resolve(submission.to, recipients);
    if (result.refusal != DeskRefusal::None)
        return result;
    std::string sjis;
    result = Check(submission.text, recipients, sjis);
    if (result.refusal != DeskRefusal::None)
        return result;
    // One request carries all recipients. Its last field, the key, is left empty: only the pages
    // of alerts are matched by key here.
    return Commit({PageRequest{recipients, sjis, submission.notBeforeMs, submission.submitter, {}}});
}

DeskResult GatewayDesk::SubmitAlerts(const AlertNotification& notification, const std::string& to,
                                     const std::string& submitter)
{
    // Resolved once for the whole notification and before m_alertMutex, so that an unknown name
    // does not make other notifications wait.
    std::vector<Recipient> recipients;
    DeskResult result = Resolve({to}, recipients);
    if (result.refusal != DeskRefusal::None)
        return result;

    // Held until the commit is done: otherwise a second notification could search for the same key
    // after this one's search but before its commit, and the alert would be paged twice. It is
    // taken before the intake and reader locks, which are held only for single steps inside it.
    std::lock_guard<std::mutex> alertLock(m_alertMutex);
    DeskResult total;
    // Every page of the notification is committed at once, and a key
    // met twice in it is paged once.
    std::vector<PageRequest> requests;
    std::set<std::string> keys;
    // The keys name the recipient too: two receivers of one alert page
    // each their own people.
    const std::string scope = "to " + to + " ";
    for (const Alert& alert : notification.alerts) {
        const std::string key = scope + AlertPageKey(alert);
        std::vector<QueuedPage> made;
        {
            // Released before the loop below calls Cancel, which locks m_readerMutex itself; a
            // std::mutex locked twice by one thread would hang.
            std::lock_guard<std::mutex> lock(m_readerMutex);
            if (!m_reader->WithKeyPrefix(scope + AlertKeyPrefix(alert), made))
                return Refusal(DeskRefusal::Unavailable, m_reader->LastError());
        }
        // insert reports false for a key met earlier in this notification. Its request is not
        // committed yet, so the search above could not find it.
        bool already = !keys.insert(key).second;
        for (const QueuedPage& page : made)
            already = already || page.key == key;
        // made holds each page whose key begins like this alert's, but only an equal key makes a
        // duplicate; the others serve to find firing pages to cancel.
        if (already) {
            ++total.duplicates;
            continue;
        }
        if (alert.resolved) {
            // A firing page of this alert that still waits is no longer
            // true: it is cancelled, and no recovery is paged for it.
            bool cancelledAny = false;
            for (const QueuedPage& page : made) {
                if (!IsWaiting(page.state) || !IsFiringKey(page.key))
                    continue;
                // The page may have stopped waiting since the search, so it counts only when the
                // queue says that it was cancelled.
                if (Cancel(page.id, submitter + " (resolved before it was sent)") == CancelResult::Cancelled) {
                    total.cancelled.push_back(page.id);
                    cancelledAny = true;
                }
            }
            // When the firing page has already gone out, cancelledAny stays false and the recovery
            // is paged, provided that pageResolved is set.
            if (cancelledAny || !m_templates.pageResolved)
                continue;
        }
        std::string sjis;
        DeskResult fitted = Fit(AlertText(alert, m_templates), recipients, sjis);
        // Nothing is committed before the loop ends, so a refusal here leaves none of this
        // notification's new pages in the queue.
        if (fitted.refusal != DeskRefusal::None)
            return fitted;
        // The 0 stands in the place of notBeforeMs. The key is stored with the page, and later
        // notifications are compared with it.
        requests.push_back(PageRequest{recipients, sjis, 0, submitter, key});
    }
    if (!requests.empty()) {
        DeskResult committed = Commit(requests);
        if (committed.refusal != DeskRefusal::None)
            return committed;
        total.ids = std::move(committed.ids);
    }
    return total;
}

std::optional<DeskPage> GatewayDesk::Get(std::int64_t id, std::string& error)
{
    std::lock_guard<std::mutex> lock(m_readerMutex);
    std::optional<QueuedPage> page = m_reader->Get(id);
    if (!page) {
        error = m_reader->LastError();
        return std::nullopt;
    }
    return DeskPageOf(*page);
}

bool GatewayDesk::List(std::optional<PageState> state, std::vector<DeskPage>& pages, std::string& error)
{
    std::lock_guard<std::mutex> lock(m_readerMutex);
    const bool ok = m_reader->ForEach([&](const QueuedPage& page) {
        // Without a state each page matches.
        if (!state || page.state == *state)
            pages.push_back(DeskPageOf(page));
        return true;
    });
    // pages may already hold what was read before the failure, so it is complete only when the
    // answer is true.
    if (!ok)
        error = m_reader->LastError();
    return ok;
}

CancelResult GatewayDesk::Cancel(std::int64_t id, const std::string& who)
{
    std::lock_guard<std::mutex> lock(m_readerMutex);
    const CancelResult result = m_reader->Cancel(id, "cancelled by " + who);
    // Logged only when the cancel took effect, so the log names no page that was sent after all.
    if (result == CancelResult::Cancelled)
        LogLine("page " + std::to_string(id) + " cancelled by " + who);
    return result;
}
