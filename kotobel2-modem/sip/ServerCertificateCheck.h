// TLS as every OpenSSL program has it: the server's chain must lead to one
// of the system's certificates (OpenSSL's default paths, which
// SSL_CERT_FILE and SSL_CERT_DIR may point elsewhere), and the certificate
// must name the host that the modem sends to. libre leaves both unchecked
// unless asked.
//
// The first error of a verification is kept, to say which check failed
// and for which host: libre reports a refused handshake only as "Protocol
// error".
#pragma once

#include <string>

struct tls;

class ServerCertificateCheck {
public:
    // Makes tls's context check the server as host (a name or an address);
    // false when the context cannot be set up. The check must outlive tls.
    bool Arm(struct tls* tls, const std::string& host);

    // What the last refusal means to a user ("TLS: the certificate of HOST
    // is not trusted (unknown issuer): ..."), once, or empty.
    std::string TakeRefusal();

    // From the verification callback.
    void Refused(int error);

private:
    std::string m_host;
    int m_error = 0;
};
