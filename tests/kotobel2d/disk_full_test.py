"""A full disk under kotobel2d's queue: SEND is answered 554, every page
answered 250 before is whole in the queue, nothing is half written, and
once there is room again pages are accepted again.

The queue lives on a small tmpfs that the test mounts (as root). Where
mounting is refused, or there is no mount program (a machine with only
Debian's required packages), the daemon runs under a file size limit
(RLIMIT_FSIZE) instead, which the queue's writes meet as the disk's end.

    disk_full_test.py KOTOBEL2D FAKEMODEM [--without-mount]

--without-mount looks for the mount program on a PATH that has none, as
such a machine would.
"""

import os
import resource
import sqlite3
import subprocess
import sys

from gateway import SETTINGS, Daemon, Folder, check, run, write_settings

WITHOUT_MOUNT = "--without-mount" in sys.argv
DAEMON, FAKEMODEM = [arg for arg in sys.argv[1:] if arg != "--without-mount"][:2]
# Every page is held for the end of 2099, so that the worker leaves the queue alone.
HOLD = "HOLD 991231235959 +0000"
MESSAGE = "1234567890"


def submit(client):
    client.cmd("RESE")
    client.cmd("PAGE 1")
    client.cmd(HOLD)
    client.cmd(f"MESS {MESSAGE}")
    return client.cmd("SEND")


def fill(client, limit=2000):
    """Pages until one is refused; the ids answered 250 and the refusal."""
    accepted = []
    for _ in range(limit):
        code, text = submit(client)
        if code != 250:
            return accepted, (code, text)
        accepted.append(int(text.split()[1]))
    return accepted, None


def check_queue(path, accepted):
    db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    try:
        check(db.execute("PRAGMA integrity_check").fetchone()[0] == "ok", "the queue is damaged")
        ids = [row[0] for row in db.execute("SELECT id FROM pages ORDER BY id")]
        check(ids == accepted, f"the queue holds {len(ids)} pages, {len(accepted)} were answered 250")
        half = db.execute("SELECT count(*) FROM pages WHERE message != ? OR id NOT IN "
                          "(SELECT page_id FROM events WHERE state = 'queued')", (MESSAGE.encode(),)).fetchone()[0]
        check(half == 0, f"{half} pages half written")
    finally:
        db.close()


def mount_tmpfs(path):
    """True when a tmpfs of 512 KiB is mounted on path; false when mounting
    is refused or there is no mount program to ask."""
    env = dict(os.environ, PATH=os.path.join(path, "no-programs")) if WITHOUT_MOUNT else None
    try:
        return subprocess.run(["mount", "-t", "tmpfs", "-o", "size=512k,mode=0700", "tmpfs", path],
                              capture_output=True, env=env, timeout=30).returncode == 0
    except OSError as error:
        print(f"no tmpfs: {error}")
        return False


def steps():
    folder = str(Folder("diskfull"))
    settings = os.path.join(folder, "KOTOBEL2.INI")
    write_settings(settings, SETTINGS.format(link=os.path.join(folder, "no-modem")))
    mount = os.path.join(folder, "small")
    os.mkdir(mount)
    mounted = mount_tmpfs(mount)
    filler = os.path.join(mount, "filler")
    preexec = None
    if mounted:
        print("the queue is on a tmpfs of 512 KiB")
        # Room is taken by a file of the test's own, to be given back later.
        with open(filler, "wb") as f:
            f.write(b"\0" * 256 * 1024)
    else:
        print("the daemon runs under a file size limit of 512 KiB")
        preexec = lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (512 * 1024, resource.RLIM_INFINITY))
    queue = os.path.join(mount, "queue.db")
    daemon = Daemon(DAEMON, folder, settings, queue=queue, args=["--retries", "0"], preexec=preexec)
    try:
        daemon.start()
        client = daemon.client()
        accepted, refusal = fill(client)
        check(refusal is not None, "the disk never filled")
        code, text = refusal
        check(code == 554, f"a page on a full disk: {code} {text}")
        print(f"{len(accepted)} pages accepted, then: {code} {text}")
        # The session goes on, and the next page is refused the same way.
        check(submit(client)[0] == 554, "the next page on the full disk")
        check(client.cmd("HELP")[0] == 250, "the session after the full disk")
        check_queue(queue, accepted)
        if mounted:
            os.unlink(filler)
            more, refusal = fill(client, limit=5)
            check(len(more) == 5, f"pages after room was made: {refusal}")
            accepted += more
        client.cmd("QUIT")
        daemon.stop()
        check_queue(queue, accepted)
        check("the queue's disk is full" in text or "disk" in text, f"the 554 does not say why: {text}")
    finally:
        daemon.stop()
        if mounted:
            subprocess.run(["umount", mount], timeout=30)


run(steps)
