"""The SIP line to a plain SIP endpoint on this machine's loopback, with
no registrar: baresip listens on a free port of 127.0.0.1 and answers, and
the account names only a user, the domain and the URI. The modem calls the
number there and sends the digits after the comma, which baresip reports.
Needs neither root nor a network namespace.

Usage: loopback_test.py MODEM
"""

import shutil
import sys
import tempfile

from modem_harness import Modem, check, run_main, skip, wait_until
from sip_harness import NUMBER, Baresip, Loopback, free_udp_port, write_account


def main():
    exe = sys.argv[1]
    for tool in ("baresip", "sox"):
        if not shutil.which(tool):
            skip(f"{tool} is not installed")
    with tempfile.TemporaryDirectory() as folder:
        port = free_udp_port()
        far = Baresip(Loopback(), folder, NUMBER, port=port)
        account = write_account(folder, f"user = kotobel2\ndomain = 127.0.0.1\nuri = sip:{{number}}@127.0.0.1:{port}\n")
        modem = Modem(exe, folder, ["--line", "sip", "--account", account])
        try:
            modem.open_port()
            modem.command(f"ATS8=1DT{NUMBER},1#;", "OK", seconds=30)
            modem.command("ATH")
            wait_until("baresip to hear the digits", lambda: far.text().count("received event") >= 2)
        finally:
            modem.close()
            far.close()
        calls = [a for _, e, a in modem.lines() if e == "CALL"]
        check(calls == [f"sip:{NUMBER}@127.0.0.1:{port}"], f"the log's CALL {calls}")
        check(modem.events("ANSWERED"), "baresip did not answer")
        print(f"called {calls[0]}, answered, digits received")


if __name__ == "__main__":
    run_main(main)
