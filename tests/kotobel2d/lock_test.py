"""Another program holds a write transaction on the queue: a SEND waits
for it, at most the queue's busy timeout, and is then answered 554 with
the reason; meanwhile every other client is served at once (greeting,
PAGE, MESS, HELP). Once the lock is gone the same SEND is committed.

    lock_test.py KOTOBEL2D FAKEMODEM
"""

import os
import re
import sqlite3
import sys
import time

from gateway import SETTINGS, Daemon, Folder, check, queue_rows, run, write_settings

DAEMON, FAKEMODEM = sys.argv[1], sys.argv[2]
BUSY_SECONDS = 10


def pending(client):
    """The bytes the client has received and not read, without waiting."""
    client.sock.setblocking(False)
    try:
        return client.sock.recv(4096)
    except BlockingIOError:
        return b""
    finally:
        client.sock.setblocking(True)


def steps():
    folder = str(Folder("lock"))
    settings = os.path.join(folder, "KOTOBEL2.INI")
    write_settings(settings, SETTINGS.format(link=os.path.join(folder, "no-modem")))
    daemon = Daemon(DAEMON, folder, settings, args=["--retries", "0"])
    daemon.start()
    try:
        sender = daemon.client(timeout=BUSY_SECONDS + 30)
        check(sender.cmd("PAGE 1")[0] == 250 and sender.cmd("MESS 4321")[0] == 250, "the page before the lock")
        # sqlite3's own write lock, as another program takes it.
        other = sqlite3.connect(daemon.queue, isolation_level=None, timeout=30)
        other.execute("BEGIN IMMEDIATE")
        started = time.monotonic()
        sender.send_raw(b"SEND\r\n")
        time.sleep(0.3)  # the commit now waits for the lock
        served = []
        for n in range(3):
            t0 = time.monotonic()
            client = daemon.client(timeout=5)
            check(client.greeting[0] == 220, f"a greeting during the lock: {client.greeting}")
            for line in ("PAGE 2", "MESS 55", "HELP", "RESE"):
                code, text = client.cmd(line)
                check(code == 250, f"{line} during the lock: {code} {text}")
            client.close()
            served.append(time.monotonic() - t0)
        check(pending(sender) == b"", "the SEND was answered while the lock was held")
        print("clients served during the lock in " + ", ".join(f"{s * 1000:.0f} ms" for s in served))
        code, text = sender.reply()
        waited = time.monotonic() - started
        print(f"the SEND during the lock: {code} {text} after {waited:.1f} s")
        check(code == 554 and "locked" in text, f"the SEND during the lock: {code} {text}")
        check(waited >= BUSY_SECONDS - 1, f"the SEND gave up after {waited:.1f} s")
        other.execute("ROLLBACK")
        other.close()
        # The recipients and the message are kept after a 554: SEND again.
        code, text = sender.cmd("SEND")
        check(code == 250, f"the SEND after the lock: {code} {text}")
        page_id = int(re.match(r"Message (\d+) queued", text).group(1))
        pages, _ = queue_rows(daemon.queue)
        check(pages[page_id][7] == b"4321" and len(pages) == 1, f"the queue after the lock: {pages}")
        sender.close()
    finally:
        daemon.stop()


run(steps)
