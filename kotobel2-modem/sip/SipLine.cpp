#include "sip/SipLine.h"

#include "line/LineEventQueue.h"
#include "sip/MaskedSecret.h"
#include "sip/RtpPlan.h"
#include "sip/RtpSender.h"
#include "sip/ServerCertificateCheck.h"
#include "sip/SourceAddress.h"

#include <re.h>
#include <spandsp.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

// The messages of the modem to the stack's thread.
enum Message { kCall = 1, kHangUp, kStop };

constexpr std::uint32_t kRegisterExpires = 3600;
constexpr int kMaxAuthTries = 3;
constexpr std::uint16_t kRtpPortMin = 10000;
constexpr std::uint16_t kRtpPortMax = 30000;
// How often a registered account looks whether the machine's address has
// changed, to register again from the new one before any dial needs it.
constexpr std::uint64_t kAddressLookMs = 5000;
// How long the stack may take at the end to unregister and to end a call.
constexpr std::uint64_t kStopLimitMs = 2000;
constexpr const char kSoftware[] = "kotobel2-modem";

struct CallRequest {
    std::string number;
    std::vector<DialStep> steps;
};

std::string StatusOf(const struct sip_msg* msg)
{
    if (!msg)
        return {};
    char text[128];
    re_snprintf(text, sizeof(text), "%u %r", msg->scode, &msg->reason);
    return text;
}

// A URI of the account's transport: TCP and TLS are asked for by the
// URI's transport parameter.
std::string WithTransport(const std::string& uri, SipAccount::Transport transport)
{
    if (uri.empty() || transport == SipAccount::Transport::Udp || uri.find("transport=") != std::string::npos)
        return uri;
    return uri + ";transport=" + TransportName(transport);
}

} // namespace

struct SipStack {
    // Takes the account's password, and wipes it in a.
    explicit SipStack(SipAccount& a) : account(a), password(account.password) { WipeSecret(a.password); }

    SipAccount account;
    // The password, which the account no longer holds.
    MaskedSecret password;
    std::thread thread;
    LineEventQueue events;

    std::mutex mutex;
    std::condition_variable readyChanged;
    bool ready = false;
    std::string startError;

    // Owned by the stack's thread from here on.
    struct mqueue* queue = nullptr;
    struct dnsc* dnsc = nullptr;
    struct tls* tls = nullptr;
    struct sip* sip = nullptr;
    struct sipsess_sock* sock = nullptr;
    struct sipreg* reg = nullptr;
    // The address that the transport sends from, chosen anew for each
    // call: the machine's address may change under a running modem (DHCP,
    // Wi-Fi, a VPN), or there may be no route at all for a while.
    std::string host;
    struct sa laddr {};
    bool haveTransport = false;
    struct tmr stopTimer {};
    struct tmr addressTimer {};
    struct tmr cleanupTimer {};
    std::string registrar;
    std::string proxy;
    enum class Registration { None, Pending, Registered, Failed } registration = Registration::None;
    std::string registrationStatus;
    // The last registration failed in this machine (no network, a
    // transport error), not by the registrar's answer: a dial retries it.
    bool registrationRetry = false;
    int registerAuthTries = 0;
    int callAuthTries = 0;

    ServerCertificateCheck certificate;

    std::unique_ptr<CallRequest> waiting;
    struct sipsess* sess = nullptr;
    struct sdp_session* sdp = nullptr;
    struct sdp_media* media = nullptr;
    struct rtp_sock* rtp = nullptr;
    bool established = false;
    bool closed = false; // the far end or the stack ended the call
    RtpSender sender{events};
    std::vector<DialStep> afterAnswer;

    void Post(LineEvent::Kind kind, const std::string& name, const std::string& argument = {})
    {
        events.Post(kind, name, argument);
    }

    // Why a request failed with err: the certificate that was refused, if
    // any, else the system's words.
    std::string Reason(int err)
    {
        std::string refusal = certificate.TakeRefusal();
        return refusal.empty() ? std::strerror(err) : refusal;
    }

    void Run();
    bool Setup(std::string& error);
    void Teardown();
    void Register();
    int AddTransport(const struct sa& from);
    bool FollowAddress(std::string& reason, bool& changed);
    void Place(std::unique_ptr<CallRequest> request);
    void EndCall();
    void Stop();

    static void OnMessage(int id, void* data, void* arg);
    static int OnRegisterAuth(char** user, char** password, const char* realm, void* arg);
    static int OnCallAuth(char** user, char** password, const char* realm, void* arg);
    int Credentials(int& tries, char** user, char** password);
    static void OnRegister(int err, const struct sip_msg* msg, void* arg);
    static void OnIncoming(const struct sip_msg* msg, void* arg);
    static int OnOffer(struct mbuf** descp, const struct sip_msg* msg, void* arg);
    static int OnAnswer(const struct sip_msg* msg, void* arg);
    static void OnProgress(const struct sip_msg* msg, void* arg);
    static void OnEstablished(const struct sip_msg* msg, void* arg);
    static void OnClose(int err, const struct sip_msg* msg, void* arg);
    static void OnRtp(const struct sa*, const struct rtp_header*, struct mbuf*, void*) {}
    static void OnExit(void*) { re_cancel(); }
    static void OnStopLimit(void*) { re_cancel(); }
    static void OnAddressLook(void* arg);
    static void OnCleanup(void* arg) { static_cast<SipStack*>(arg)->EndCall(); }
};

void SipStack::Run()
{
    std::string error;
    bool ok = libre_init() == 0 && Setup(error);
    if (!ok && error.empty())
        error = "the SIP stack cannot start";
    {
        std::lock_guard<std::mutex> lock(mutex);
        ready = true;
        startError = error;
    }
    readyChanged.notify_all();
    if (ok) {
        if (haveTransport)
            Register();
        if (!registrar.empty())
            tmr_start(&addressTimer, kAddressLookMs, &SipStack::OnAddressLook, this);
        re_main(nullptr);
    }
    Teardown();
    libre_close();
}

bool SipStack::Setup(std::string& error)
{
    registrar = WithTransport(account.registrar, account.transport);
    proxy = WithTransport(account.proxy, account.transport);
    std::string toward = !account.proxy.empty() ? account.proxy
                         : !account.registrar.empty() ? account.registrar
                                                      : account.UriOf("0");
    host = HostOnly(HostPortOf(toward));

    struct sa servers[4];
    std::uint32_t count = 4;
    char domain[64] = "";
    if (dns_srv_get(domain, sizeof(domain), servers, &count) != 0)
        count = 0;
    int err = dnsc_alloc(&dnsc, nullptr, servers, count);
    if (!err)
        err = sip_alloc(&sip, dnsc, 32, 32, 32, kSoftware, &SipStack::OnExit, this);
    if (!err && account.transport == SipAccount::Transport::Tls) {
        err = tls_alloc(&tls, TLS_METHOD_SSLV23, nullptr, nullptr);
        if (!err && !certificate.Arm(tls, host))
            err = EINVAL;
    }
    if (!err)
        err = sipsess_listen(&sock, sip, 32, &SipStack::OnIncoming, this);
    if (!err)
        err = mqueue_alloc(&queue, &SipStack::OnMessage, this);
    if (err) {
        error = std::string("the SIP stack cannot start: ") + std::strerror(err);
        return false;
    }
    // Without a route the modem starts all the same; each dial looks again.
    std::string reason;
    bool changed = false;
    if (!FollowAddress(reason, changed))
        Post(LineEvent::Note, "NOTE", "\"no network yet: " + reason + "; a dial answers NO CARRIER until there is\"");
    return true;
}

int SipStack::AddTransport(const struct sa& from)
{
    switch (account.transport) {
    case SipAccount::Transport::Tcp:
        return sip_transp_add(sip, SIP_TRANSP_TCP, &from);
    case SipAccount::Transport::Tls:
        return sip_transp_add(sip, SIP_TRANSP_TLS, &from, tls);
    case SipAccount::Transport::Udp:
        break;
    }
    return sip_transp_add(sip, SIP_TRANSP_UDP, &from);
}

// Points the transport at the address that this machine sends from toward
// the far end now; changed when it moved (or had none). False with the
// reason when there is no route.
bool SipStack::FollowAddress(std::string& reason, bool& changed)
{
    changed = false;
    struct sa now {};
    if (!SourceAddressToward(host, now, reason))
        return false;
    if (haveTransport && sa_cmp(&now, &laddr, SA_ADDR))
        return true;
    sip_transp_flush(sip);
    int err = AddTransport(now);
    char address[64];
    re_snprintf(address, sizeof(address), "%j", &now);
    if (err) {
        haveTransport = false;
        reason = std::string("cannot send from ") + address + ": " + std::strerror(err);
        return false;
    }
    if (haveTransport)
        Post(LineEvent::Note, "ADDRESS", address);
    laddr = now;
    haveTransport = true;
    changed = true;
    return true;
}

void SipStack::Teardown()
{
    sender.Stop();
    tmr_cancel(&stopTimer);
    tmr_cancel(&cleanupTimer);
    tmr_cancel(&addressTimer);
    sess = static_cast<struct sipsess*>(mem_deref(sess));
    rtp = static_cast<struct rtp_sock*>(mem_deref(rtp));
    sdp = static_cast<struct sdp_session*>(mem_deref(sdp));
    reg = static_cast<struct sipreg*>(mem_deref(reg));
    sock = static_cast<struct sipsess_sock*>(mem_deref(sock));
    if (sip)
        sip_close(sip, true);
    sip = static_cast<struct sip*>(mem_deref(sip));
    tls = static_cast<struct tls*>(mem_deref(tls));
    dnsc = static_cast<struct dnsc*>(mem_deref(dnsc));
    queue = static_cast<struct mqueue*>(mem_deref(queue));
}

void SipStack::Register()
{
    if (registrar.empty())
        return;
    registration = Registration::Pending;
    registrationRetry = false;
    registerAuthTries = 0;
    reg = static_cast<struct sipreg*>(mem_deref(reg));
    std::string aor = account.AddressOfRecord();
    const char* routes[1] = {proxy.c_str()};
    int err = sipreg_register(&reg, sip, registrar.c_str(), aor.c_str(), nullptr, aor.c_str(), kRegisterExpires,
                              account.user.c_str(), routes, proxy.empty() ? 0 : 1, 0, &SipStack::OnRegisterAuth, this,
                              false, &SipStack::OnRegister, this, nullptr, nullptr);
    if (err) {
        registration = Registration::Failed;
        registrationRetry = true;
        registrationStatus = std::strerror(err);
        Post(LineEvent::Note, "REGISTER", "failed: " + registrationStatus);
    } else {
        Post(LineEvent::Note, "REGISTER", registrar);
    }
}

int SipStack::OnRegisterAuth(char** user, char** password, const char*, void* arg)
{
    auto* stack = static_cast<SipStack*>(arg);
    return stack->Credentials(stack->registerAuthTries, user, password);
}

int SipStack::OnCallAuth(char** user, char** password, const char*, void* arg)
{
    auto* stack = static_cast<SipStack*>(arg);
    return stack->Credentials(stack->callAuthTries, user, password);
}

// A server that challenges again and again (a wrong password taken for a
// stale nonce) is not answered for ever: after a few tries the request
// fails with the server's last answer.
int SipStack::Credentials(int& tries, char** user, char** password)
{
    if (this->password.Empty() || ++tries > kMaxAuthTries)
        return EAUTH;
    int err = str_dup(user, account.authUser.c_str());
    if (!err) {
        *password = this->password.Reveal();
        err = *password ? 0 : ENOMEM;
    }
    WipeStackBelow();
    return err;
}

void SipStack::OnRegister(int err, const struct sip_msg* msg, void* arg)
{
    auto* stack = static_cast<SipStack*>(arg);
    if (!err && msg && msg->scode < 200)
        return;
    bool registered = !err && msg && msg->scode < 300;
    // Each refresh may be challenged afresh.
    stack->registerAuthTries = 0;
    std::string status = err ? stack->Reason(err) : StatusOf(msg);
    Registration before = stack->registration;
    stack->registration = registered ? Registration::Registered : Registration::Failed;
    stack->registrationStatus = status;
    stack->registrationRetry = err != 0;
    // A refresh that keeps the state is not worth a line of the log.
    if (before != stack->registration)
        stack->Post(LineEvent::Note, registered ? "REGISTERED" : "REGISTER", registered ? status : "failed: " + status);
    if (stack->waiting)
        stack->Place(std::move(stack->waiting));
}

void SipStack::OnMessage(int id, void* data, void* arg)
{
    auto* stack = static_cast<SipStack*>(arg);
    switch (id) {
    case kCall:
        stack->Place(std::unique_ptr<CallRequest>(static_cast<CallRequest*>(data)));
        break;
    case kHangUp:
        stack->waiting.reset();
        if (stack->sess && !stack->closed)
            stack->Post(LineEvent::Note, stack->established ? "BYE" : "CANCEL");
        stack->EndCall();
        break;
    case kStop:
        stack->Stop();
        break;
    default:
        break;
    }
}

void SipStack::Place(std::unique_ptr<CallRequest> request)
{
    std::string reason;
    bool changed = false;
    if (!FollowAddress(reason, changed)) {
        Post(LineEvent::Failed, "FAILED", "no network: " + reason);
        return;
    }
    // A new address needs a new registration, and so does one that failed
    // in this machine (while there was no network, say).
    bool unregistered = registration == Registration::None
                        || (registration == Registration::Failed && registrationRetry);
    if (!registrar.empty() && (changed || unregistered) && registration != Registration::Pending)
        Register();
    if (registration == Registration::Pending) {
        if (!waiting)
            Post(LineEvent::Queued, "WAITING", "for the registration");
        waiting = std::move(request);
        return;
    }
    if (registration == Registration::Failed) {
        Post(LineEvent::Refused, "REFUSED", "the account is not registered: " + registrationStatus);
        return;
    }
    EndCall();
    std::string uri = WithTransport(account.UriOf(request->number), account.transport);
    std::string aor = account.AddressOfRecord();
    afterAnswer = request->steps;
    established = false;
    callAuthTries = 0;

    int err = rtp_listen(&rtp, IPPROTO_UDP, &laddr, kRtpPortMin, kRtpPortMax, false, &SipStack::OnRtp, nullptr, this);
    if (!err)
        err = sdp_session_alloc(&sdp, &laddr);
    if (!err)
        err = sdp_media_add(&media, sdp, "audio", sa_port(rtp_local(rtp)), "RTP/AVP");
    if (!err)
        err = sdp_format_add(nullptr, media, false, "0", "PCMU", 8000, 1, nullptr, nullptr, nullptr, false, nullptr);
    if (!err)
        err = sdp_format_add(nullptr, media, false, "101", "telephone-event", 8000, 1, nullptr, nullptr, nullptr,
                             false, "0-15");
    struct mbuf* desc = nullptr;
    if (!err)
        err = sdp_encode(&desc, sdp, true);
    const char* routes[1] = {proxy.c_str()};
    if (!err) {
        Post(LineEvent::Placed, "CALL", uri);
        err = sipsess_connect(&sess, sock, uri.c_str(), nullptr, aor.c_str(), account.user.c_str(), routes,
                              proxy.empty() ? 0 : 1, "application/sdp", desc, &SipStack::OnCallAuth, this, false,
                              &SipStack::OnOffer, &SipStack::OnAnswer, &SipStack::OnProgress,
                              &SipStack::OnEstablished, nullptr, nullptr, &SipStack::OnClose, this, nullptr);
    }
    mem_deref(desc);
    if (err) {
        EndCall();
        Post(LineEvent::Failed, "FAILED", std::string("the call cannot be placed: ") + std::strerror(err));
    }
}

// Ends the call that there is, if any: the session's end sends BYE once
// answered and CANCEL before.
void SipStack::EndCall()
{
    sender.Stop();
    tmr_cancel(&cleanupTimer);
    sess = static_cast<struct sipsess*>(mem_deref(sess));
    rtp = static_cast<struct rtp_sock*>(mem_deref(rtp));
    sdp = static_cast<struct sdp_session*>(mem_deref(sdp));
    media = nullptr;
    established = false;
    closed = false;
}

// Between calls: an address that moved gets a new registration at once,
// and so does an account that has had no network since the start. (libre
// retries a failed registration by itself; a dial retries it too.) A call
// in progress keeps its transport.
void SipStack::OnAddressLook(void* arg)
{
    auto* stack = static_cast<SipStack*>(arg);
    tmr_start(&stack->addressTimer, kAddressLookMs, &SipStack::OnAddressLook, stack);
    if (stack->sess || stack->registration == Registration::Pending)
        return;
    std::string reason;
    bool changed = false;
    if (!stack->FollowAddress(reason, changed))
        return;
    if (changed || stack->registration == Registration::None)
        stack->Register();
}

void SipStack::Stop()
{
    waiting.reset();
    EndCall();
    tmr_cancel(&addressTimer);
    reg = static_cast<struct sipreg*>(mem_deref(reg));
    tmr_start(&stopTimer, kStopLimitMs, &SipStack::OnStopLimit, this);
    sip_close(sip, false);
}

void SipStack::OnIncoming(const struct sip_msg* msg, void* arg)
{
    auto* stack = static_cast<SipStack*>(arg);
    // The modem only dials; it takes no calls.
    sip_treply(nullptr, stack->sip, msg, 603, "Decline");
}

int SipStack::OnOffer(struct mbuf** descp, const struct sip_msg* msg, void* arg)
{
    auto* stack = static_cast<SipStack*>(arg);
    int err = sdp_decode(stack->sdp, msg->mb, true);
    if (!err)
        err = sdp_encode(descp, stack->sdp, false);
    return err;
}

int SipStack::OnAnswer(const struct sip_msg* msg, void* arg)
{
    return sdp_decode(static_cast<SipStack*>(arg)->sdp, msg->mb, false);
}

void SipStack::OnProgress(const struct sip_msg* msg, void* arg)
{
    static_cast<SipStack*>(arg)->Post(LineEvent::Progress, "PROGRESS", StatusOf(msg));
}

void SipStack::OnEstablished(const struct sip_msg* msg, void* arg)
{
    auto* stack = static_cast<SipStack*>(arg);
    stack->established = true;
    stack->Post(LineEvent::Answered, "ANSWERED", StatusOf(msg));
    const struct sa* raddr = sdp_media_raddr(stack->media);
    const struct sdp_format* event = sdp_media_rformat(stack->media, "telephone-event");
    if (!raddr || !sa_isset(raddr, SA_ALL)) {
        stack->Post(LineEvent::Note, "NOTE", "\"the far end gave no address for the audio\"");
        stack->Post(LineEvent::Dialled, "");
        return;
    }
    if (!event)
        stack->Post(LineEvent::Note, "NOTE", "\"the far end takes no telephone-events: the digits are in-band only\"");
    stack->sender.Start(stack->rtp, *raddr, event ? event->pt : -1, PlanRtp(stack->afterAnswer));
}

void SipStack::OnClose(int err, const struct sip_msg* msg, void* arg)
{
    auto* stack = static_cast<SipStack*>(arg);
    stack->closed = true;
    if (stack->established) {
        stack->Post(LineEvent::Ended, "ENDED", msg ? "BYE from the far end" : std::strerror(err));
    } else if (msg && (msg->scode == 486 || msg->scode == 600)) {
        stack->Post(LineEvent::Busy, "BUSY", StatusOf(msg));
    } else {
        stack->Post(LineEvent::Failed, "FAILED", msg && msg->scode >= 300 ? StatusOf(msg) : stack->Reason(err));
    }
    // The session is not to be freed inside its own handler.
    tmr_start(&stack->cleanupTimer, 0, &SipStack::OnCleanup, stack);
}

SipLine::SipLine(SipAccount& account) : m_stack(std::make_unique<SipStack>(account)) {}

SipLine::~SipLine()
{
    if (m_stack->thread.joinable()) {
        if (m_stack->queue)
            mqueue_push(m_stack->queue, kStop, nullptr);
        m_stack->thread.join();
    }
}

bool SipLine::Start(std::string& error)
{
    if (m_stack->events.Fd() < 0) {
        error = std::strerror(errno);
        return false;
    }
    m_stack->thread = std::thread(&SipStack::Run, m_stack.get());
    std::unique_lock<std::mutex> lock(m_stack->mutex);
    m_stack->readyChanged.wait(lock, [this] { return m_stack->ready; });
    error = m_stack->startError;
    if (!error.empty()) {
        lock.unlock();
        m_stack->thread.join();
        return false;
    }
    return true;
}

std::string SipLine::CannotDial(const std::vector<DialPart>& parts) const
{
    bool afterNumber = false;
    bool number = false;
    for (const DialPart& part : parts) {
        if (part.kind == DialPart::Pause)
            afterNumber = true;
        else if (part.kind == DialPart::Pulse && afterNumber)
            return "pulse digits after the number cannot be sent in a call";
        else if (!afterNumber)
            number = true;
    }
    // Without a comma the whole dial would be called as the number, the
    // pager's code with it: a carrier's wait of 0 gives such a dial.
    if (number && !afterNumber)
        return "no pause (comma) after the number: the SIP line calls the digits before the first comma and "
               "sends the rest once answered; a carrier's wait must be at least 1";
    return {};
}

void SipLine::Call(const std::string& number, const std::vector<DialStep>& afterAnswer)
{
    auto* request = new CallRequest{number, afterAnswer};
    if (mqueue_push(m_stack->queue, kCall, request) != 0) {
        delete request;
        m_stack->Post(LineEvent::Failed, "FAILED", "the SIP stack does not answer");
    }
}

void SipLine::HangUp()
{
    mqueue_push(m_stack->queue, kHangUp, nullptr);
}

int SipLine::EventFd() const
{
    return m_stack->events.Fd();
}

std::vector<LineEvent> SipLine::TakeEvents()
{
    return m_stack->events.Take();
}
