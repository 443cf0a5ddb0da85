// The gateway's desk for the HTTP API: the same intake and group commits
// as SNPP (PageIntake, Committer), a connection of its own for reading and
// cancelling, and the pages of Alertmanager's notifications, each alert
// paged once for its firing and once for its resolution.
//
// It is called from several threads at once (one for each HTTP request):
// the intake's checks and the reading connection are taken in turn.
#pragma once

#include "AlertText.h"
#include "Committer.h"
#include "PageDesk.h"
#include "PageIntake.h"

#include <memory>
#include <mutex>

class GatewayDesk final : public IPageDesk {
public:
    // intake is used for its checks only; its submissions go through
    // committer. reader is an open connection to the same queue.
    GatewayDesk(PageIntake& intake, Committer& committer, std::unique_ptr<PageQueue> reader, AlertTemplates templates);
    ~GatewayDesk() override;

    DeskResult Submit(const DeskSubmission& submission) override;
    DeskResult SubmitAlerts(const AlertNotification& notification, const std::string& to,
                            const std::string& submitter) override;
    std::optional<DeskPage> Get(std::int64_t id, std::string& error) override;
    bool List(std::optional<PageState> state, std::vector<DeskPage>& pages, std::string& error) override;
    CancelResult Cancel(std::int64_t id, const std::string& who) override;

private:
    // The recipients of every name in to; a refusal names the one at fault.
    DeskResult Resolve(const std::vector<std::string>& to, std::vector<Recipient>& recipients);
    // text converted and checked for each recipient's carrier.
    DeskResult Check(const std::string& text, const std::vector<Recipient>& recipients, std::string& sjis);
    // The longest beginning of text that every recipient's carrier takes.
    DeskResult Fit(const std::string& text, const std::vector<Recipient>& recipients, std::string& sjis);
    // Commits the requests in one transaction, with the others that wait.
    DeskResult Commit(const std::vector<PageRequest>& requests);

    PageIntake& m_intake;
    Committer& m_committer;
    std::unique_ptr<PageQueue> m_reader;
    AlertTemplates m_templates;
    std::mutex m_intakeMutex;
    std::mutex m_readerMutex;
    // One notification at a time: its look for pages already made and its
    // commit are one step, so that two deliveries of one alert page once.
    std::mutex m_alertMutex;
};
