"""Silent and slow clients: one that sends nothing is answered 421 and
dropped after 60 s without a line; one that stops in the middle of a line,
and one that trickles a line in at a byte a second (slowloris), after the
30 s that a line may take. Meanwhile other clients are served at once.

    idle_test.py KOTOBEL2D FAKEMODEM
"""

import os
import socket
import sys
import threading
import time

from gateway import SETTINGS, Daemon, Failure, Folder, check, page, run, write_settings

DAEMON, FAKEMODEM = sys.argv[1], sys.argv[2]
IDLE_SECONDS = 60
LINE_SECONDS = 30


def trickle(client, result):
    """Sends a line that never ends, one byte a second, until the daemon
    answers; result gets the seconds until then and the reply."""
    started = time.monotonic()
    client.sock.settimeout(1)
    while time.monotonic() - started < IDLE_SECONDS + 30:
        try:
            client.send_raw(b"P")
            result.append((time.monotonic() - started, client.reply()))
            return
        except socket.timeout:
            continue
        except (OSError, Failure) as error:
            result.append((time.monotonic() - started, (0, str(error))))
            return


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
        trickled = []
        trickler = threading.Thread(target=trickle, args=(daemon.client(), trickled))
        trickler.start()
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
        for name, client, bound in (("slow", slow, LINE_SECONDS), ("silent", silent, IDLE_SECONDS)):
            client.sock.settimeout(5)
            while True:
                try:
                    code, text = client.reply()
                    break
                except socket.timeout:
                    check(time.monotonic() - started < bound + 15, f"the {name} client is never dropped")
                    check(busy.cmd("RESE")[0] == 250, "the busy client while the others are silent")
            waited = time.monotonic() - started
            check(code == 421, f"the {name} client: {code} {text}")
            check(bound - 2 <= waited <= bound + 15, f"the {name} client was dropped after {waited:.1f} s")
            check(client.closed(), f"the {name} client stays connected")
            print(f"the {name} client was dropped after {waited:.1f} s")
        trickler.join(30)
        check(trickled, "the trickling client is never dropped")
        waited, (code, text) = trickled[0]
        check(code == 421 and LINE_SECONDS - 2 <= waited <= LINE_SECONDS + 15,
              f"the trickling client: {code} {text} after {waited:.1f} s")
        print(f"the client that sends a byte a second was dropped after {waited:.1f} s")
        check(busy.cmd("RESE")[0] == 250, "the busy client after the minute")
    finally:
        daemon.stop()
    check("without a line" in daemon.log_text() and "a line unfinished after" in daemon.log_text(),
          f"the drops are not logged: {daemon.log_text()}")


run(steps)
