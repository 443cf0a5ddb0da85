// The SIP account of the software modem, read from a file of its own:
//
//   # comments and blank lines are ignored
//   registrar = sip:sip.example.net      where REGISTER goes; none: no
//                                        registration
//   proxy     = sip:proxy.example.net    outbound proxy of calls (optional)
//   user      = 0312345678               user name of the address of record
//   auth_user = 0312345678               user name of the digest (optional,
//                                        default: user)
//   password  = secret                   password of the digest (optional)
//   domain    = sip.example.net          domain of the address of record
//                                        (optional, default: the
//                                        registrar's host)
//   transport = udp | tcp | tls          (default udp; tls checks the
//                                        server against the system's
//                                        certificates)
//   uri       = sip:{number}@sip.example.net   the called URI; {number} is
//                                        replaced by the number dialled
//
// The file holds a password, so it is refused when group or others may
// read or write it, as ssh refuses a private key that others can read.
#pragma once

#include <string>

struct SipAccount {
    enum class Transport { Udp, Tcp, Tls };
    std::string registrar;
    std::string proxy;
    std::string user;
    std::string authUser;
    std::string password;
    std::string domain;
    Transport transport = Transport::Udp;
    std::string uriPattern;

    // sip:user@domain
    std::string AddressOfRecord() const;
    // The URI of a number: the pattern with {number} replaced by the
    // digits, "#" written %23 as a URI's user part needs.
    std::string UriOf(const std::string& number) const;
};

// Reads path into account; false with a message that never holds the
// password.
bool ReadSipAccount(const std::string& path, SipAccount& account, std::string& error);

// Overwrites secret's bytes and empties it, so that the password leaves
// no copy in memory that is freed.
void WipeSecret(std::string& secret);

// Clears the copies of a secret that copying it leaves where the code
// does not see them: every copy goes through the vector registers, and
// the dynamic linker's lazy binding of a library function saves those
// registers on the stack, below the stack pointer, at every binding while
// they hold it, and a thread started meanwhile begins with them. Copies of
// zeros go through the same registers and clear them; the function's frame
// covers 16 KiB below the caller's and is cleared too. Called by the
// thread that copied the secret, once done, and before it starts another.
void WipeStackBelow();

// What follows "sip:" or "sips:" up to the first ";", "?" or ">", after any
// "user@": the host and port of a SIP URI.
std::string HostPortOf(const std::string& uri);

const char* TransportName(SipAccount::Transport transport);
