// libre declares its OpenSSL context only to programs that say they use
// OpenSSL, as Debian's libre is built with it; before any libre header.
#define USE_OPENSSL 1

#include "SipPager.h"

#include "CallDigits.h"
#include "CallRtp.h"
#include "PagerOptions.h"

#include <re.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <list>

namespace {

constexpr const char kUserAgent[] = "kotobel2-pager";
constexpr int kDefaultSipPort = 5060;
// The RTP socket of a call gets its port from this range, through rtp_listen.
constexpr std::uint16_t kRtpPortMin = 10000;
constexpr std::uint16_t kRtpPortMax = 60000;
// A number from the dynamic range, given to telephone-event in the local description. The caller's
// offer may use another, which Accept keeps in eventPt.
constexpr int kEventPayloadType = 101;

std::string Text(const struct pl& pl)
{
    // A pl is a pointer with a length and has no terminating zero, so the length must be passed
    // on; a null pointer is replaced before it reaches std::string.
    return std::string(pl.p ? pl.p : "", pl.l);
}

// The user part of a request URI with its %XX escapes undone ("#" comes
// as %23).
std::string Unescape(const std::string& user)
{
    std::string out;
    for (std::size_t i = 0; i < user.size(); ++i) {
        // Two characters must follow the percent sign, and both must be hexadecimal, so stoi
        // cannot throw. In "0312%23" the sign is at 4 and 4 + 2 is below the length of 7, so the
        // result is "0312#"; a sign without two such digits is copied as it stands.
        if (user[i] == '%' && i + 2 < user.size() && std::isxdigit(static_cast<unsigned char>(user[i + 1]))
            && std::isxdigit(static_cast<unsigned char>(user[i + 2]))) {
            out += static_cast<char>(std::stoi(user.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += user[i];
        }
    }
    return out;
}

void Log(const std::string& line)
{
    // Notes go to standard error, which keeps them out of the pages on standard output.
    std::fprintf(stderr, "%s: %s\n", kProgram, line.c_str());
}

} // namespace

// What belongs to one call. libre's callbacks and the limit timer hold its plain address, so it
// must neither move nor be destroyed while they can still run; the list of unique_ptr keeps the
// address fixed.
struct SipCall {
    struct SipPager::Impl* owner = nullptr;
    std::string label; // for the log: "call N to NUMBER"
    struct sipsess* sess = nullptr;
    struct rtp_sock* rtp = nullptr;
    struct sdp_session* sdp = nullptr;
    // Belongs to sdp and goes with it, so the destructor does not release it.
    struct sdp_media* media = nullptr;
    struct tmr limit {};
    std::unique_ptr<CallDigits> digits;
    // Made from *digits on the first packet. It is declared after digits and so destroyed before
    // it.
    std::unique_ptr<CallRtp> rtpIntake;
    // Stays -1 when the caller offers no telephone-event; no RTP payload type has that value.
    int eventPt = -1;
    bool ended = false;

    // The timer is embedded in this object and must leave libre's timer list before the memory
    // goes. The session and the socket are released in the body, ahead of digits and rtpIntake, so
    // no packet can reach those once they are destroyed. mem_deref accepts null, so a call that
    // was set up halfway can be destroyed too.
    ~SipCall()
    {
        tmr_cancel(&limit);
        mem_deref(sess);
        mem_deref(rtp);
        mem_deref(sdp);
    }
};

struct SipPager::Impl {
    const PagerBook& book;
    // May be null; a number that matches no pager is then answered with 404.
    const Pager* fallback;
    SipLimits limits;
    PageHandler onPage;
    struct dnsc* dnsc = nullptr;
    struct sip* sip = nullptr;
    struct sipsess_sock* sock = nullptr;
    struct sa laddr {};
    struct tmr reaper {};
    std::list<std::unique_ptr<SipCall>> calls;
    unsigned long callCount = 0;

    Impl(const PagerBook& b, const Pager* f, SipLimits l, PageHandler p)
        : book(b), fallback(f), limits(l), onPage(std::move(p))
    {
    }

    bool Listen(const std::string& address, std::string& error);
    void Close();
    void Incoming(const struct sip_msg* msg);
    bool Accept(SipCall& call, const struct sip_msg* msg, std::string& why);
    void EndCall(SipCall& call, const std::string& why);
    // A call often ends inside a libre callback that was given that very call, so it cannot be
    // destroyed there. A timer of 0 ms runs OnReap once control is back in the event loop, and
    // starting it again before then still leads to one sweep.
    void ReapLater() { tmr_start(&reaper, 0, &Impl::OnReap, this); }

    static void OnConnect(const struct sip_msg* msg, void* arg) { static_cast<Impl*>(arg)->Incoming(msg); }
    static void OnExit(void*) {}
    static void OnReap(void* arg);
    // Makes re_main return, after which Run goes on to Close.
    static void OnSignal(int) { re_cancel(); }
    static int OnOffer(struct mbuf** descp, const struct sip_msg* msg, void* arg);
    static int OnAnswer(const struct sip_msg*, void*) { return 0; }
    static void OnEstablished(const struct sip_msg*, void*) {}
    static void OnClose(int err, const struct sip_msg* msg, void* arg);
    static void OnLimit(void* arg);
    static void OnRtp(const struct sa* src, const struct rtp_header* hdr, struct mbuf* mb, void* arg);
};

// A failure part of the way leaves what was already allocated in the members; Run calls Close in
// either case, and that releases it.
bool SipPager::Impl::Listen(const std::string& address, std::string& error)
{
    std::string host;
    int port = 0;
    if (!SplitHostPort(address, kDefaultSipPort, host, port)) {
        error = "--sip takes ADDR[:PORT], not " + address;
        return false;
    }
    // Host names are not looked up: sa_set_str takes a numeric address.
    if (sa_set_str(&laddr, host.c_str(), static_cast<std::uint16_t>(port)) != 0) {
        error = "--sip needs a numeric address, not " + host;
        return false;
    }
    int err = dnsc_alloc(&dnsc, nullptr, nullptr, 0);
    if (!err)
        err = sip_alloc(&sip, dnsc, 32, 32, 32, kUserAgent, &Impl::OnExit, this);
    if (!err)
        err = sip_transp_add(sip, SIP_TRANSP_UDP, &laddr);
    if (err) {
        error = "cannot listen for SIP on " + address + ": " + std::strerror(err);
        return false;
    }
    // TCP on the port that UDP got.
    sip_transp_laddr(sip, &laddr, SIP_TRANSP_UDP, nullptr);
    // A failure here is logged and not returned, since calls over UDP still work.
    if (sip_transp_add(sip, SIP_TRANSP_TCP, &laddr) != 0)
        Log("no SIP over TCP: the port is taken for TCP");
    err = sipsess_listen(&sock, sip, 32, &Impl::OnConnect, this);
    if (err) {
        error = std::string("the SIP stack cannot start: ") + std::strerror(err);
        return false;
    }
    char where[64];
    // %J is libre's own conversion for an address with its port, which the standard snprintf does
    // not know.
    re_snprintf(where, sizeof where, "%J", &laddr);
    Log(std::string("SIP at ") + where);
    return true;
}

// Takes things down in the reverse order of their setup. The calls go first, while the SIP stack
// can still send their BYEs, then the session socket, the stack and the DNS client. Members that
// Listen never set are null and do no harm.
void SipPager::Impl::Close()
{
    // EndCall marks a call and leaves it in the list, so the loop's iterator stays valid.
    for (auto& call : calls) {
        if (!call->ended)
            EndCall(*call, "the pager stops");
    }
    calls.clear();
    // EndCall has armed this timer with a pointer to this object.
    tmr_cancel(&reaper);
    sock = static_cast<struct sipsess_sock*>(mem_deref(sock));
    if (sip)
        sip_close(sip, true);
    sip = static_cast<struct sip*>(mem_deref(sip));
    dnsc = static_cast<struct dnsc*>(mem_deref(dnsc));
}

// Looks for the pager in three steps: the exact number, the longest number that begins the dial,
// then the fallback. split is false for a match by prefix alone, where the dial holds more than
// the pager's number: with a pager 0312345678, a call to 031234567811 carries a further "11". For
// the fallback the whole dial counts as the number.
void SipPager::Impl::Incoming(const struct sip_msg* msg)
{
    std::string number = DialCharacters(Unescape(Text(msg->uri.user)));
    const Pager* pager = book.Find(number);
    bool split = pager != nullptr;
    if (!pager)
        pager = book.FindPrefixOf(number);
    if (!pager && fallback && !number.empty()) {
        pager = fallback;
        split = true;
    }
    if (!pager) {
        Log("a call to " + number + ", which no pager answers: 404");
        sip_treply(nullptr, sip, msg, 404, "Not Found");
        return;
    }
    // Ended calls can stay in the list until the reaper runs, so they are left out of the count.
    // With a limit of 8, a ninth call at once is answered 486.
    std::size_t active = 0;
    for (const auto& call : calls)
        active += call->ended ? 0 : 1;
    if (active >= static_cast<std::size_t>(limits.maxCalls)) {
        Log("a call to " + number + " beyond " + std::to_string(limits.maxCalls) + " calls at once: 486");
        sip_treply(nullptr, sip, msg, 486, "Busy Here");
        return;
    }
    auto call = std::make_unique<SipCall>();
    call->owner = this;
    call->label = "call " + std::to_string(++callCount) + " to " + number;
    // The unique_ptr moves into the list later, but the SipCall stays where it is, so this address
    // remains good for the callbacks.
    SipCall* raw = call.get();
    call->digits = std::make_unique<CallDigits>(
        *pager, split, number, [this](Page page) { onPage(std::move(page)); },
        [raw](const std::string& note) { Log(raw->label + ": " + note); });
    std::string why;
    if (!Accept(*call, msg, why)) {
        Log(call->label + ": not answered: " + why);
        // Without a session no answer has gone out yet, so the refusal is sent here. Returning
        // then destroys the call with whatever Accept had set up.
        if (!call->sess)
            sip_treply(nullptr, sip, msg, 488, "Not Acceptable Here");
        return;
    }
    Log(call->label + ": answered");
    // The timer counts in milliseconds: a limit of 300 seconds becomes 300000.
    tmr_start(&call->limit, static_cast<std::uint64_t>(limits.maxCallSeconds) * 1000, &Impl::OnLimit, raw);
    calls.push_back(std::move(call));
}

// The order matters: the RTP socket comes first because the description must name its port, the
// local formats must be there before the offer is decoded against them, and the answer is encoded
// last, from the result. After an error the following steps are skipped; ~SipCall releases what
// was made.
bool SipPager::Impl::Accept(SipCall& call, const struct sip_msg* msg, std::string& why)
{
    // The same local address as SIP uses, with the port cleared, as rtp_listen chooses one from
    // the range.
    struct sa media = laddr;
    sa_set_port(&media, 0);
    int err = rtp_listen(&call.rtp, IPPROTO_UDP, &media, kRtpPortMin, kRtpPortMax, false, &Impl::OnRtp, nullptr,
                         &call);
    if (!err)
        err = sdp_session_alloc(&call.sdp, &media);
    if (!err)
        err = sdp_media_add(&call.media, call.sdp, "audio", sa_port(rtp_local(call.rtp)), "RTP/AVP");
    // 0 and 8 are the fixed RTP payload types of PCMU and PCMA, both at 8000 Hz.
    if (!err)
        err = sdp_format_add(nullptr, call.media, false, "0", "PCMU", 8000, 1, nullptr, nullptr, nullptr, false,
                             nullptr);
    if (!err)
        err = sdp_format_add(nullptr, call.media, false, "8", "PCMA", 8000, 1, nullptr, nullptr, nullptr, false,
                             nullptr);
    // Events 0 to 15 are the sixteen DTMF keys: the digits, "*", "#" and A to D.
    if (!err)
        err = sdp_format_add(nullptr, call.media, false, std::to_string(kEventPayloadType).c_str(), "telephone-event",
                             8000, 1, nullptr, nullptr, nullptr, false, "0-15");
    if (err) {
        why = std::strerror(err);
        return false;
    }
    // SIP allows an INVITE without a description, leaving the offer to the other side; such a call
    // is refused here.
    if (mbuf_get_left(msg->mb) == 0) {
        why = "the call offers no audio";
        return false;
    }
    if (sdp_decode(call.sdp, msg->mb, true) != 0) {
        why = "the call's offer cannot be read";
        return false;
    }
    if (!sdp_media_rformat(call.media, "PCMU") && !sdp_media_rformat(call.media, "PCMA")) {
        why = "the call offers neither PCMU nor PCMA";
        return false;
    }
    // If the caller gave its events the number 96, eventPt becomes 96, whatever kEventPayloadType
    // says.
    if (const struct sdp_format* event = sdp_media_rformat(call.media, "telephone-event"))
        call.eventPt = event->pt;
    struct mbuf* desc = nullptr;
    err = sdp_encode(&desc, call.sdp, false);
    // The call is answered at once with 200, without a ringing stage. The session's callbacks get
    // &call as their argument, so the call must outlive the session.
    if (!err)
        err = sipsess_accept(&call.sess, sock, msg, 200, "OK", kUserAgent, "application/sdp", desc, nullptr, nullptr,
                             false, &Impl::OnOffer, &Impl::OnAnswer, &Impl::OnEstablished, nullptr, nullptr,
                             &Impl::OnClose, &call, "Allow: INVITE, ACK, BYE, CANCEL\r\n");
    // Reached after success and failure alike; desc is still null if the encoding failed before
    // making it.
    mem_deref(desc);
    if (err) {
        why = std::strerror(err);
        return false;
    }
    return true;
}

// The common end of a call, whether by BYE, by the time limit or because the pager stops. The flag
// makes a second end do nothing, so the digits are finished and the end logged once. The object
// itself stays until OnReap or Close removes it.
void SipPager::Impl::EndCall(SipCall& call, const std::string& why)
{
    if (call.ended)
        return;
    call.ended = true;
    tmr_cancel(&call.limit);
    const DigitMerger& merger = call.digits->Merger();
    Log(call.label + ": ended (" + why + "), " + std::to_string(merger.Count()) + " digits, "
        + std::to_string(merger.OnlyFrom(DigitMerger::Path::Audio)) + " heard in the audio alone, "
        + std::to_string(merger.OnlyFrom(DigitMerger::Path::Event)) + " from events alone");
    call.digits->End();
    ReapLater();
}

void SipPager::Impl::OnReap(void* arg)
{
    auto* impl = static_cast<Impl*>(arg);
    // Sweeps out all calls that have ended by now; erasing the unique_ptr runs ~SipCall, which
    // releases the session and the socket.
    impl->calls.remove_if([](const std::unique_ptr<SipCall>& call) { return call->ended; });
}

int SipPager::Impl::OnOffer(struct mbuf** descp, const struct sip_msg* msg, void* arg)
{
    // A re-INVITE: the answer is the same media.
    auto* call = static_cast<SipCall*>(arg);
    // The call's own description decodes the new offer, so the answer keeps the RTP port and the
    // formats set up in Accept.
    int err = sdp_decode(call->sdp, msg->mb, true);
    if (!err)
        err = sdp_encode(descp, call->sdp, false);
    return err;
}

void SipPager::Impl::OnClose(int err, const struct sip_msg* msg, void* arg)
{
    auto* call = static_cast<SipCall*>(arg);
    // A message means that the other side ended the call; otherwise the error's text is the
    // reason, or "closed" when there is none. The session is not released here, inside its own
    // callback, but with the call.
    call->owner->EndCall(*call, msg ? "BYE" : err ? std::strerror(err) : "closed");
}

void SipPager::Impl::OnLimit(void* arg)
{
    // Storing the null that mem_deref returns keeps ~SipCall from releasing the session a second
    // time.
    auto* call = static_cast<SipCall*>(arg);
    // The session's end sends BYE.
    call->sess = static_cast<struct sipsess*>(mem_deref(call->sess));
    call->owner->EndCall(*call, "longer than " + std::to_string(call->owner->limits.maxCallSeconds) + " s");
}

void SipPager::Impl::OnRtp(const struct sa*, const struct rtp_header* hdr, struct mbuf* mb, void* arg)
{
    auto* call = static_cast<SipCall*>(arg);
    // The socket stays open until the call is reaped, so packets can still arrive after its end;
    // they are dropped.
    if (call->ended || !hdr)
        return;
    // Made here and not with the call, because the event payload type is known only once Accept
    // has read the offer.
    if (!call->rtpIntake)
        call->rtpIntake = std::make_unique<CallRtp>(*call->digits, call->eventPt);
    call->rtpIntake->Take(hdr->pt, hdr->ts, mbuf_buf(mb), mbuf_get_left(mb));
}

SipPager::SipPager(const PagerBook& book, const Pager* fallback, SipLimits limits, PageHandler onPage)
    : m_impl(std::make_unique<Impl>(book, fallback, limits, std::move(onPage)))
{
}

// Defined here, where Impl is complete, as the unique_ptr needs that to destroy it.
SipPager::~SipPager() = default;

// Blocks until a signal ends the event loop. Close must come before libre_close, since it still
// uses the library. The result tells whether listening succeeded, not how the loop ended.
bool SipPager::Run(const std::string& address, std::string& error)
{
    if (libre_init() != 0) {
        error = "the SIP stack cannot start";
        return false;
    }
    bool ok = m_impl->Listen(address, error);
    if (ok)
        re_main(&Impl::OnSignal);
    m_impl->Close();
    libre_close();
    return ok;
}
