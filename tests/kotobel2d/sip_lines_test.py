"""Eight lines of one gateway, each a software modem on its SIP line, all
calling baresip at the same time: the modems run in a network namespace
of the test's own, baresip in another, joined by a veth pair. Every page
is dialled once (the ATD lines of the modems' logs), each dial is a call
that baresip answered, every line sends, and at one moment all eight hold
a call. Needs root for the namespaces; skipped otherwise.

    sip_lines_test.py KOTOBEL2D FAKEMODEM
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "kotobel2-modem", "lines"))

from gateway import (SETTINGS, Daemon, Failure, Folder, check, most_at_once, page, queue_rows,  # noqa: E402
                     wait_until, write_settings)
from kotobel2_testing import modem_log_lines  # noqa: E402
import modem_harness  # noqa: E402
from sip_harness import BARESIP_PORT, Baresip, Network, require_namespaces  # noqa: E402

DAEMON, FAKEMODEM = sys.argv[1], sys.argv[2]
LINES = 8
SCALE = 0.1


def port(n):
    # Port names begin with COM1 to COM4, as the window's do.
    return "COM1" if n == 1 else f"COM1{n}"


def steps(folder):
    require_namespaces()
    net = Network()
    parts = []
    try:
        far = Baresip(net, folder, "0201234567", max_calls=LINES * 2)
        parts.append(far)
        account = os.path.join(folder, "account")
        with open(account, "w") as f:
            f.write(f"user = kotobel2\ndomain = {net.modem_ip}\n"
                    f"uri = sip:{{number}}@{net.far_ip}:{BARESIP_PORT}\n")
        os.chmod(account, 0o600)
        modems = []
        for n in range(1, LINES + 1):
            sub = os.path.join(folder, f"m{n}")
            os.mkdir(sub)
            modems.append(modem_harness.Modem(FAKEMODEM, sub, ["--line", "sip", "--account", account],
                                              prefix=net.prefix(net.a)))
            parts.append(modems[-1])
        ports = "".join(f"{port(n)}={m.link}\n" for n, m in enumerate(modems, 1))
        lines = "".join(f"Line{n}Port={port(n)}\n" for n in range(2, LINES + 1))
        settings = os.path.join(folder, "KOTOBEL2.INI")
        write_settings(settings, SETTINGS.replace("COM1={link}\n", ports) + "[Lines]\n" + lines)
        daemon = Daemon(DAEMON, folder, settings, time_scale=SCALE)
        daemon.start()
        try:
            client = daemon.client()
            messages = [str(4000 + n) for n in range(LINES * 2)]
            ids = [page(client, "やまだ たろう", m)[0] for m in messages]
            client.close()
            wait_until("every page to be sent",
                       lambda: all(queue_rows(daemon.queue)[0][i][3] == "sent" for i in ids), 180)
            at_once = most_at_once(daemon, ids)
        finally:
            daemon.stop()
        logs = [modem_log_lines(m.log) for m in modems]
        dials = [[arg for _, event, arg in log if event == "RX" and "ATD" in (arg or "").upper()] for log in logs]
        answered = [[arg for _, event, arg in log if event == "ANSWERED"] for log in logs]
        for m in messages:
            count = sum(1 for ds in dials for d in ds if f",,,{m}##" in d)
            check(count == 1, f"message {m} dialled {count} times: {dials}")
        check(all(dials), f"a line sent nothing: {[len(d) for d in dials]}")
        for n, (ds, calls) in enumerate(zip(dials, answered), 1):
            check(len(calls) == len(ds) and all(c.startswith("200") for c in calls),
                  f"line {n}: {len(ds)} dials, answers {calls}")
        check(at_once == LINES, f"at most {at_once} calls at once")
    finally:
        for part in reversed(parts):
            part.close()
        net.close()


def main():
    try:
        steps(str(Folder("siplines")))
    except Failure as failure:
        print(f"FAILED: {failure}")
        sys.exit(1)
    print("1 passed, 0 failed")


main()
