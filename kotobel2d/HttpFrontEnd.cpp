/*
 * Builds the HTTP side of the daemon from its parts and takes it down again. Start opens two queue
 * connections, one for adding pages and one for reading and cancelling, then stacks intake,
 * committer and desk on them and starts the listener last, when all that a request needs exists.
 * When a step fails, Start returns false and the parts already built stay with the object until it
 * is destroyed.
 */
#include "HttpFrontEnd.h"

#include "Listener.h"
#include "Log.h"
#include "PasswordFile.h"
#include "Profile.h"
#include "SecretFile.h"
#include "Sjis.h"

#include <unistd.h>

namespace {

constexpr std::size_t kPemBytesMax = 64 * 1024;
const char* const kAlertSection = "Alertmanager";

bool ReadPem(const std::string& path, bool secret, std::string& pem, std::string& error)
{
    // The private key goes through the reader for secret files, which is given the daemon's
    // effective user; the certificate is public and is read plainly.
    if (secret)
        return ReadSecretFile(path, pem, error, geteuid(), kPemBytesMax);
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = path + ": cannot be read";
        return false;
    }
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0 && pem.size() < kPemBytesMax)
        pem.append(buffer, got);
    std::fclose(file);
    return true;
}

} // namespace

AlertTemplates LoadAlertTemplates(const std::string& settingsPath)
{
    // A key absent from the settings leaves the default text in place. The settings hold
    // Shift_JIS, the templates UTF-8.
    AlertTemplates templates;
    if (auto firing = GetPrivateProfileValue(kAlertSection, "Firing", settingsPath.c_str()))
        templates.firing = SjisToUtf8(*firing);
    if (auto resolved = GetPrivateProfileValue(kAlertSection, "Resolved", settingsPath.c_str()))
        templates.resolved = SjisToUtf8(*resolved);
    templates.pageResolved = GetPrivateProfileInt(kAlertSection, "Recovery", 1, settingsPath.c_str()) != 0;
    return templates;
}

HttpFrontEnd::HttpFrontEnd() = default;

// Stopping here also matters for m_loginMutex: it is declared after the listener and so destroyed
// before it, while a login could still hold it.
HttpFrontEnd::~HttpFrontEnd()
{
    // The listener's threads end first: none of them may still wait on
    // the committer or use the desk.
    Stop();
}

bool HttpFrontEnd::Start(const DaemonOptions& options, SettingsWatch& settings, const QueueSetup& setup,
                         Worker& worker, const PasswordFile* users, std::string& error)
{
    HttpListenOptions listen;
    if (!options.httpCertificate.empty()) {
        if (!ReadPem(options.httpCertificate, false, listen.certificatePem, error)
            || !ReadPem(options.httpKey, true, listen.keyPem, error))
            return false;
    }
    m_queue = OpenPageQueue(options.queuePath, QueueOpen::Existing, error, setup);
    if (!m_queue)
        return false;
    m_queue->SetMergeWindow(static_cast<std::int64_t>(options.mergeSeconds) * 1000);
    // The reader only reads and cancels: it neither records ids nor takes
    // the worker's room.
    std::unique_ptr<PageQueue> reader = OpenPageQueue(options.queuePath, QueueOpen::Existing, error, {});
    if (!reader)
        return false;
    m_intake = std::make_unique<QueueIntake>(settings, *m_queue, &worker);
    // The committer calls back into m_intake, so the intake must be built first and outlive it;
    // the order of the members sees to both.
    m_committer = std::make_unique<Committer>(
        [this](const std::vector<const PageRequest*>& requests) { return m_intake->SubmitAll(requests); });
    m_desk = std::make_unique<GatewayDesk>(*m_intake, *m_committer, std::move(reader),
                                           LoadAlertTemplates(options.settingsPath));

    listen.fd = OpenListener(*options.http, options.allowRemote, error);
    if (listen.fd < 0)
        return false;
    const std::string where = SocketName(listen.fd);
    listen.requireLogin = options.allowRemote;
    // As many connections as SNPP takes clients; with remote clients, no
    // one address may take them all.
    listen.maxConnections = static_cast<unsigned>(options.maxClients);
    // Zero sets no limit for each address: on a loopback-only gateway all clients share one.
    listen.connectionsPerAddress = options.allowRemote ? HttpListener::kConnectionsPerAddressMax : 0;
    // The users pointer is kept for as long as the listener runs, so the password file must
    // outlive it. Without a file every login is refused.
    listen.checkLogin = [this, users](const std::string& user, const std::string& password) {
        std::lock_guard<std::mutex> guard(m_loginMutex);
        return users != nullptr && users->Check(user, password);
    };
    m_listener = std::make_unique<HttpListener>(*m_desk);
    if (!m_listener->Start(std::move(listen), error))
        return false;
    LogLine("HTTP API on " + where + (options.httpCertificate.empty() ? "" : " (TLS)"));
    return true;
}
