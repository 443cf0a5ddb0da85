// The gateway's intake: the phone book of its settings file (as loaded
// once, and again when the file changes, so that an edit takes effect at
// the next request), the encoder, and its page queue; the worker is woken
// once pages are on disk.
#pragma once

#include "PageIntake.h"

#include <string>

class PageQueue;
class SettingsWatch;
class Worker;

class QueueIntake final : public PageIntake {
public:
    // SubmitAll uses queue, which no other thread may use meanwhile.
    QueueIntake(SettingsWatch& settings, PageQueue& queue, Worker* worker)
        : m_settings(settings), m_queue(queue), m_worker(worker)
    {
    }

    IntakeResult Resolve(const std::string& pagerId, std::vector<Recipient>& recipients) override;
    IntakeResult ConvertText(const std::string& utf8, std::string& sjis) override;
    IntakeResult CheckText(const std::string& sjis, const std::vector<Recipient>& recipients) override;
    std::vector<IntakeResult> SubmitAll(const std::vector<const PageRequest*>& requests) override;

private:
    SettingsWatch& m_settings;
    PageQueue& m_queue;
    Worker* m_worker;
};
