// The address that this machine sends from toward a SIP server or peer,
// asked of the system's routing for each call: it changes under a running
// modem (DHCP, Wi-Fi, a VPN), and there may be none for a while.
#pragma once

#include <string>

struct sa;

// The host of "host", "host:port" or "[v6]:port".
std::string HostOnly(const std::string& hostPort);

// The address toward host (port 0); false with the reason ("no route to
// HOST: Network is unreachable") when there is none.
bool SourceAddressToward(const std::string& host, struct sa& laddr, std::string& error);
