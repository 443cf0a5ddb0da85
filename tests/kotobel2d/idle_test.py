"""Silent and slow clients: one that sends nothing and one that stops in
the middle of a line are both answered 421 and dropped after 60 s, and
meanwhile other clients are served at once.

    idle_test.py KOTOBEL2D FAKEMODEM
"""

import os
import socket
import sys
import time

from gateway import SETTINGS, Daemon, Folder, check, page, run, write_settings

DAEMON, FAKEMODEM = sys.argv[1], sys.argv[2]
IDLE_SECONDS = 60


def steps():
    folder = str(Folder("idle"))
    settings = os.path.join(folder, "KOTOBEL2.INI")
    write_settings(settings, SETTINGS.format(link=os.path.join(folder, "no-modem")))
    daemon = Daemon(DAEMON, folder, settings, args=["--retries", "0"])
    daemon.start()
    try:
        silent = daemon.client(timeout=IDLE_SECONDS + 30)
        slow = daemon.client(timeout=IDLE_SECONDS + 30)
        slow.send_raw(b"PAGE \xe3\x82")  # half a line, half a character
        started = time.monotonic()
        # A busy client meanwhile: every answer comes at once.
        busy = daemon.client()
        slowest = 0.0
        for n in range(20):
            t0 = time.monotonic()
            ids = page(busy, "1", "123")
            slowest = max(slowest, time.monotonic() - t0)
            check(isinstance(ids, list), f"page {n} beside the silent clients: {ids}")
        print(f"slowest page beside two silent clients: {slowest * 1000:.1f} ms")
        check(slowest < 5, f"a page took {slowest:.1f} s beside silent clients")
        # The busy client goes on speaking every few seconds while the
        # other two say nothing.
        for name, client in (("silent", silent), ("slow", slow)):
            client.sock.settimeout(5)
            while True:
                try:
                    code, text = client.reply()
                    break
                except socket.timeout:
                    check(time.monotonic() - started < IDLE_SECONDS + 15, f"the {name} client is never dropped")
                    check(busy.cmd("RESE")[0] == 250, "the busy client while the others are silent")
            waited = time.monotonic() - started
            check(code == 421, f"the {name} client: {code} {text}")
            check(IDLE_SECONDS - 2 <= waited <= IDLE_SECONDS + 15,
                  f"the {name} client was dropped after {waited:.1f} s")
            check(client.closed(), f"the {name} client stays connected")
        check(busy.cmd("RESE")[0] == 250, "the busy client after the minute")
    finally:
        daemon.stop()
    check("without a line" in daemon.log_text(), "the drop is not logged")


run(steps)
