"""A nearly full disk under kotobel2d's queue while a client goes on
submitting: the worker still claims, sends and records the pages that are
due (the room it needs is kept from intake, which answers 554 meanwhile),
and a restart on the full disk starts and sends what is queued. The dials
are read off the virtual modem's log.

The queue lives on a small tmpfs that the test mounts; where mounting is
refused the test is skipped, since a file size limit does not run the file
system out of room.

    full_disk_send_test.py KOTOBEL2D FAKEMODEM
"""

import os
import subprocess
import sys
import threading
import time
from datetime import datetime, timedelta, timezone

from gateway import SETTINGS, Daemon, Failure, FakeModem, Folder, check, queue_rows, run, wait_until, write_settings

DAEMON, FAKEMODEM = sys.argv[1], sys.argv[2]
SCALE = 0.005
FAR = "HOLD 991231235959 +0000"


def hold_at(when):
    return when.strftime("HOLD %y%m%d%H%M%S +0000")


def submit(client, hold, message):
    client.cmd("RESE")
    client.cmd("PAGE やまだ たろう")
    client.cmd(hold)
    client.cmd(f"MESS {message}")
    return client.cmd("SEND")


def states(daemon, ids):
    pages, _ = queue_rows(daemon.queue)
    return [pages[i][3] for i in ids]


def dials(modem, message):
    return sum(1 for _, arg in modem.commands() if arg.startswith("ATD") and f",,,{message}##" in arg)


def steps():
    folder = str(Folder("fullsend"))
    settings = os.path.join(folder, "KOTOBEL2.INI")
    mount = os.path.join(folder, "small")
    os.mkdir(mount)
    if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=2m,mode=0700", "tmpfs", mount],
                      capture_output=True).returncode != 0:
        print("SKIPPED: cannot mount a tmpfs here (needs root); a file size limit leaves the disk with room")
        sys.exit(77)
    modem = FakeModem(FAKEMODEM, folder, time_scale=SCALE)
    write_settings(settings, SETTINGS.format(link=modem.link))
    daemon = Daemon(DAEMON, folder, settings, queue=os.path.join(mount, "queue.db"), args=["--retries", "0"],
                    time_scale=SCALE)
    try:
        # The test's own file takes all but about 600 KiB.
        st = os.statvfs(mount)
        with open(os.path.join(mount, "filler"), "wb") as f:
            f.write(b"\0" * max(0, st.f_bavail * st.f_frsize - 600 * 1024))
        daemon.start()
        client = daemon.client()
        now = datetime.now(timezone.utc)
        first_due, later_due = now + timedelta(seconds=10), now + timedelta(seconds=25)
        first = [int(submit(client, hold_at(first_due), f"1{n}")[1].split()[1]) for n in range(3)]
        later = [int(submit(client, hold_at(later_due), f"2{n}")[1].split()[1]) for n in range(3)]
        accepted = first + later
        for n in range(20000):
            code, text = submit(client, FAR, "9")
            if code != 250:
                break
            accepted.append(int(text.split()[1]))
        check(code == 554, f"the disk never filled: {code} {text}")
        print(f"{len(accepted)} pages accepted, then: {code} {text}")
        check(time.time() < first_due.timestamp() - 1, "the disk filled too slowly for the test's times")

        # A client goes on submitting while the first pages fall due.
        stop, refused, taken = threading.Event(), [0], []

        def keep_submitting():
            # A session that the server ends after many refusals is opened again.
            other = None
            while not stop.is_set():
                try:
                    other = other or daemon.client()
                    code, text = submit(other, FAR, "8")
                except (OSError, Failure):
                    other = None
                    continue
                if code == 250:
                    taken.append(int(text.split()[1]))
                else:
                    refused[0] += 1
                time.sleep(0.01)
        thread = threading.Thread(target=keep_submitting)
        thread.start()
        try:
            wait_until("the due pages to be sent on the full disk",
                       lambda: states(daemon, first) == ["sent"] * 3, timeout=first_due.timestamp() - time.time() + 30)
        finally:
            stop.set()
            thread.join(30)
        check(all(dials(modem, f"1{n}") == 1 for n in range(3)), f"the dials: {modem.commands()}")
        print(f"the due pages sent on the full disk; {refused[0]} pages refused, {len(taken)} taken meanwhile")

        client.close()
        check(daemon.stop() == 0, "the stop on the full disk")
        daemon.start()
        wait_until("the later pages to be sent after a restart on the full disk",
                   lambda: states(daemon, later) == ["sent"] * 3, timeout=later_due.timestamp() - time.time() + 30)
        check(all(dials(modem, f"2{n}") == 1 for n in range(3)), f"the dials after the restart: {modem.commands()}")
        pages, _ = queue_rows(daemon.queue)
        missing = [i for i in accepted + taken if i not in pages]
        check(not missing, f"pages answered 250 and not in the queue: {missing[:10]}")
        print("the restart on the full disk started and sent what was queued")
    finally:
        daemon.stop()
        modem.close()
        subprocess.run(["umount", mount])


run(steps)
