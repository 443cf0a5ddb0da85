// libre declares its OpenSSL context only to programs that say they use
// OpenSSL, as Debian's libre is built with it; before any libre header.
#define USE_OPENSSL 1

#include "sip/ServerCertificateCheck.h"

#include <re.h>

#include <arpa/inet.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

namespace {

// OpenSSL calls this for its checks on the chain, with ok 0 for a failed one. Returning ok
// unchanged keeps OpenSSL's verdict, so a failure is noted but still ends the handshake.
int OnVerify(int ok, X509_STORE_CTX* store)
{
    if (ok)
        return ok;
    // The store leads to its SSL, that to its SSL_CTX, and the app data there is the check that
    // Arm put in.
    auto* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
    auto* check = ssl ? static_cast<ServerCertificateCheck*>(SSL_CTX_get_app_data(SSL_get_SSL_CTX(ssl))) : nullptr;
    if (check)
        check->Refused(X509_STORE_CTX_get_error(store));
    return ok;
}

} // namespace

bool ServerCertificateCheck::Arm(struct tls* tls, const std::string& host)
{
    SSL_CTX* ctx = tls_openssl_context(tls);
    if (!ctx || SSL_CTX_set_default_verify_paths(ctx) != 1)
        return false;
    m_host = host;
    SSL_CTX_set_app_data(ctx, this);
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, &OnVerify);
    // param belongs to ctx, and an SSL takes its settings over when it is created, so Arm has to
    // come before the connections are made.
    X509_VERIFY_PARAM* param = SSL_CTX_get0_param(ctx);
    unsigned char ip[16];
    // An address is matched against the certificate's IP entries and a name against its DNS names,
    // so the host is parsed first to choose; the bytes in ip are not used further.
    bool literal = inet_pton(AF_INET, host.c_str(), ip) == 1 || inet_pton(AF_INET6, host.c_str(), ip) == 1;
    return (literal ? X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str())
                    : X509_VERIFY_PARAM_set1_host(param, host.c_str(), 0)) == 1;
}

void ServerCertificateCheck::Refused(int error)
{
    // The first error of a verification says most; the later ones follow
    // from it.
    if (m_error == X509_V_OK)
        m_error = error;
}

std::string ServerCertificateCheck::TakeRefusal()
{
    if (m_error == X509_V_OK)
        return {};
    const char* what;
    switch (m_error) {
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
        what = "is not trusted (unknown issuer)";
        break;
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
        what = "names another host (name mismatch)";
        break;
    case X509_V_ERR_CERT_HAS_EXPIRED:
        what = "has expired";
        break;
    case X509_V_ERR_CERT_NOT_YET_VALID:
        what = "is not valid yet";
        break;
    default:
        what = "was refused";
        break;
    }
    std::string refusal = std::string("TLS: the certificate of ") + m_host + " " + what + ": "
                          + X509_verify_cert_error_string(m_error);
    // Reset only after the text is built, which still needs the code; from here Refused can record
    // the next failure.
    m_error = X509_V_OK;
    return refusal;
}
