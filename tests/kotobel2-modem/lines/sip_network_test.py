"""The SIP line when the network fails it, in network namespaces of the
test's own against baresip and kamailio: the link taken down during a call,
no route at the start, the machine's address changed under the modem, and a
far end that never responds.

Usage: sip_network_test.py MODEM CASE
  CASE: linkdown, noroute, address, silentfar
"""

import subprocess
import time

from modem_harness import Modem, check, run_main, wait_until
from sip_harness import (NUMBER, Capture, Kamailio, Setup, direct_account, run_cases, run_in, silent_peer,
                         registrar_account, write_account)


def case_link_down(exe, folder, net):
    """The network goes down while the digits are sent (the modem's link is
    taken down: sendto fails with ENETUNREACH): the call ends at once with
    NO CARRIER, the log names the error and the digit where the sending
    stopped, and logs no digit after it, nor DIALLED."""
    s = Setup(exe, folder, net, direct_account(folder, net))
    try:
        s.modem.send(f"ATS8=1S11=100DT{NUMBER},1,2,3,4,5,6\r")
        wait_until("the second digit", lambda: len(s.log_events("DTMF")) >= 2)
        run_in(net.a, "ip", "link", "set", net.veth_a, "down")
        started = time.monotonic()
        s.modem.read_until("NO CARRIER", seconds=10)
        waited = time.monotonic() - started
    finally:
        s.stop()
    failed = s.log_events("FAILED")
    check(failed and "sending stopped" in failed[0] and "unreachable" in failed[0].lower(),
          f"the log's FAILED {failed}")
    check(waited < 3, f"NO CARRIER {waited:.1f} s after the link went down")
    check(not s.log_events("DIALLED"), "the modem logged DIALLED for digits that never left")
    events = [(e, a) for _, e, a in s.modem.lines()]
    after = events[[e for e, _ in events].index("FAILED"):]
    check(not [a for e, a in after if e == "DTMF"], f"digits logged after the failure: {after}")
    digits = [a.split()[0] for a in s.log_events("DTMF")]
    check(digits == list("123456")[:len(digits)] and len(digits) < 6, f"the log's digits {digits}")
    check(f"digit {int(digits[-1]) + 1}" in failed[0] or f"digit {digits[-1]}" in failed[0],
          f"{failed[0]!r} does not name where the sending stopped (logged {digits})")
    print(f"NO CARRIER {waited:.2f} s after the link went down: {failed[0]!r}")


def case_no_route(exe, folder, net):
    """No route at the start (the modem's link is down): the modem starts
    all the same, without a word of libre's on its standard error, and a
    dial answers NO CARRIER at once with the reason in the log; once the
    link is up, a dial reaches the far end."""
    run_in(net.a, "ip", "link", "set", net.veth_a, "down")
    s = Setup(exe, folder, net, direct_account(folder, net))
    try:
        started = time.monotonic()
        s.modem.command(f"ATDT{NUMBER},1", "NO CARRIER")
        waited = time.monotonic() - started
        run_in(net.a, "ip", "link", "set", net.veth_a, "up")
        wait_until("the route", lambda: "10.199" in subprocess.run(
            [*net.prefix(net.a), "ip", "route"], capture_output=True, text=True).stdout)
        s.modem.command(f"ATDT{NUMBER},1;", "OK", seconds=30)
        s.modem.command("ATH")
    finally:
        s.stop()
    errors = s.modem.error_text()
    check("\x1b" not in errors and "sa_set_port" not in errors, f"the modem's standard error: {errors!r}")
    check(waited < 2, f"NO CARRIER after {waited:.1f} s without a route")
    failed = s.log_events("FAILED")
    check(failed and "no network" in failed[0] and "unreachable" in failed[0].lower(), f"the log's FAILED {failed}")
    check(s.log_events("ANSWERED"), "no call once the link was up")
    print(f"without a route: NO CARRIER, {failed[0]!r}; then answered")


def case_address(exe, folder, net):
    """The modem's address changes under it (as with DHCP or a VPN): the
    next dial sends from the new address, registers from there again, and
    reaches the far end (kamailio refuses the call with 486: BUSY) instead
    of failing with "Cannot assign requested address"; moved again with no
    dial, the account registers from the new address by itself."""
    password = "s3cret-Pa55"
    registrar = Kamailio(net, folder, "modem", password)
    account = registrar_account(folder, net, registrar, password)
    capture = Capture(net, folder)
    moved = net.modem_ip.rsplit(".", 1)[0] + ".3"
    again = net.modem_ip.rsplit(".", 1)[0] + ".4"
    modem = Modem(exe, folder, ["--line", "sip", "--account", account], prefix=net.prefix(net.a))
    try:
        modem.wait_for_event("REGISTERED", seconds=20)
        modem.open_port()
        modem.command(f"ATDT{NUMBER},1", "BUSY", seconds=15)
        run_in(net.a, "ip", "addr", "del", f"{net.modem_ip}/24", "dev", net.veth_a)
        run_in(net.a, "ip", "addr", "add", f"{moved}/24", "dev", net.veth_a)
        modem.command(f"ATDT{NUMBER},1", "BUSY", seconds=15)
        run_in(net.a, "ip", "addr", "del", f"{moved}/24", "dev", net.veth_a)
        run_in(net.a, "ip", "addr", "add", f"{again}/24", "dev", net.veth_a)
        modem.wait_for_event("REGISTERED", count=3, seconds=15)
    finally:
        modem.close()
        capture.stop()
        registrar.close()
    addresses = [a for _, e, a in modem.lines() if e == "ADDRESS"]
    check(len(addresses) == 2 and moved in addresses[0] and again in addresses[1], f"the log's ADDRESS {addresses}")
    sources = [row[0] for row in capture.fields("sip.Method == \"INVITE\"", "ip.src")]
    check(sources and sources[0] == net.modem_ip and sources[-1] == moved, f"INVITEs from {sources}")
    registers = [row[0] for row in capture.fields("sip.Method == \"REGISTER\"", "ip.src")]
    check(moved in registers and again in registers, f"REGISTERs from {registers}")
    print(f"moved from {net.modem_ip} to {moved}: registered again and called from there")


def case_silent_far_end(exe, folder, net):
    """A far end that never responds (a socket that reads and says
    nothing): NO ANSWER after S7, and the log says that no response came at
    all, which a phone that rings (the noanswer case) never gives."""
    port = 5098
    silent = silent_peer(net, port)
    try:
        account = write_account(folder, f"""user = modem
domain = {net.modem_ip}
uri = sip:{{number}}@{net.far_ip}:{port}
""")
        modem = Modem(exe, folder, ["--line", "sip", "--account", account], prefix=net.prefix(net.a))
        try:
            modem.open_port()
            modem.command(f"ATS7=2DT{NUMBER},1", "NO ANSWER", seconds=15)
        finally:
            modem.close()
    finally:
        silent.kill()
        silent.wait()
    noanswer = [a for _, e, a in modem.lines() if e == "NOANSWER"]
    check(noanswer and "no response at all" in noanswer[0], f"the log's NOANSWER {noanswer}")
    check(not [a for _, e, a in modem.lines() if e == "PROGRESS"], "a PROGRESS from a silent far end")
    print(f"NOANSWER {noanswer[0]}")


CASES = {
    "linkdown": case_link_down,
    "noroute": case_no_route,
    "address": case_address,
    "silentfar": case_silent_far_end,
}


if __name__ == "__main__":
    run_main(lambda: run_cases(CASES))
