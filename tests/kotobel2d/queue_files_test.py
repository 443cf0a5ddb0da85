"""The files of kotobel2d's queue, from outside:

- with umask 022 the queue, its -wal and -shm are 0600, a folder the daemon
  makes is 0700;
- an empty file, a file that is no queue and a dangling symbolic link at the
  queue's path are refused by kotobel2d and by kotobel2-send --queue=FILE,
  and left as they were;
- ids are not handed out again after a kill -9 and the removal of the -wal
  file;
- kotobel2-send --queue lists a queue that its user may read but not write;
- the daemon leaves no core dump unless --allow-core-dumps;
- pages that ended longer ago than --keep DAYS are deleted, with their
  history, and no other page.

    queue_files_test.py KOTOBEL2-SEND KOTOBEL2D FAKEMODEM
"""

import os
import resource
import shutil
import sqlite3
import stat
import subprocess
import sys
import time

from gateway import SETTINGS, Daemon, Folder, check, page, queue_rows, run, wait_until, write_settings

SEND, DAEMON, FAKEMODEM = sys.argv[1], sys.argv[2], sys.argv[3]
HOLD = "HOLD 991231235959 +0000"


def mode(path):
    return stat.S_IMODE(os.stat(path).st_mode)


def listing(queue, preexec=None):
    result = subprocess.run([SEND, f"--queue={queue}"], capture_output=True, timeout=60, preexec_fn=preexec)
    return result.returncode, result.stdout.decode(), result.stderr.decode()


def held_page(daemon, message):
    client = daemon.client()
    check(client.cmd(HOLD)[0] == 250, "HOLD")
    [page_id] = page(client, "やまだ たろう", message)
    client.close()
    return page_id


def modes(folder, settings):
    queue = os.path.join(folder, "made", "state", "queue.db")
    old = os.umask(0o022)
    try:
        daemon = Daemon(DAEMON, folder, settings, queue=queue)
        daemon.start()
    finally:
        os.umask(old)
    try:
        held_page(daemon, "1")
        for name in (queue, queue + "-wal", queue + "-shm", queue + ".lock"):
            check(mode(name) == 0o600, f"{os.path.basename(name)} is {oct(mode(name))} with umask 022")
        for made in (os.path.dirname(queue), os.path.dirname(os.path.dirname(queue))):
            check(mode(made) == 0o700, f"the folder {made} is {oct(mode(made))}")
        print("umask 022: the queue and its side files 0600, its folders 0700")
    finally:
        daemon.stop()


def refusals(folder, settings):
    cases = [("an empty file", b""), ("a text file", b"phone numbers, not a queue\n"), ("a dangling link", None)]
    for what, content in cases:
        path = os.path.join(folder, "refused.db")
        if content is None:
            os.symlink(os.path.join(folder, "nowhere.db"), path)
        else:
            with open(path, "wb") as f:
                f.write(content)
        daemon = Daemon(DAEMON, folder, settings, queue=path)
        code = daemon.start(expect_running=False)
        check(code == 1, f"kotobel2d on {what}: exit code {code}")
        send_code, _, err = listing(path)
        check(send_code == 7, f"kotobel2-send --queue on {what}: {send_code} {err}")
        if content is None:
            check(not os.path.lexists(os.path.join(folder, "nowhere.db")), "the link's target was made")
            os.unlink(path)
        else:
            with open(path, "rb") as f:
                check(f.read() == content, f"{what} was changed")
            os.unlink(path)
        for side in ("-wal", "-shm", "-journal"):
            if os.path.exists(path + side):
                os.unlink(path + side)
        print(f"{what}: refused ({daemon.log_text().strip().splitlines()[-1]}; {err.strip()})")


def ids_after_a_lost_log(folder, settings):
    daemon = Daemon(DAEMON, folder, settings, queue=os.path.join(folder, "ids.db"))
    daemon.start()
    try:
        first = [held_page(daemon, str(n)) for n in range(3)]
        daemon.kill()
        os.unlink(daemon.queue + "-wal")
        daemon.start()
        later = held_page(daemon, "4")
        check(later > max(first), f"id {later} after ids {first} were answered and the -wal file removed")
        print(f"after a kill -9 and the -wal removed: ids {first}, then {later}")
    finally:
        daemon.stop()


def read_only_listing(folder, settings):
    daemon = Daemon(DAEMON, folder, settings, queue=os.path.join(folder, "ro.db"))
    daemon.start()
    held = held_page(daemon, "5")
    daemon.stop()
    shared = os.path.join(folder, "shared")
    os.mkdir(shared)
    queue = os.path.join(shared, "ro.db")
    shutil.copy(daemon.queue, queue)
    if os.geteuid() == 0:
        # Root writes any file: the listing runs as nobody, who may read the
        # queue and its folder but write neither.
        os.chmod(folder, 0o711)
        os.chmod(shared, 0o755)
        os.chmod(queue, 0o644)
        preexec = lambda: (os.setgid(65534), os.setuid(65534))  # noqa: E731
    else:
        os.chmod(queue, 0o400)
        os.chmod(shared, 0o555)
        preexec = None
    try:
        code, out, err = listing(queue, preexec)
        check(code == 0 and any(line.split()[0] == str(held) for line in out.splitlines()[1:]),
              f"--queue on a read-only queue: {code} {out} {err}")
        print("--queue lists a queue its user may only read")
    finally:
        os.chmod(shared, 0o755)
        os.chmod(folder, 0o700)


def core_limit(pid):
    with open(f"/proc/{pid}/limits") as f:
        for line in f:
            if line.startswith("Max core file size"):
                return line.split()[4]
    return None


def core_dumps(folder, settings):
    unlimited = lambda: resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY,  # noqa: E731
                                                                  resource.RLIM_INFINITY))
    # A sanitizer turns core dumps off by itself unless told not to.
    asan = ":".join(part for part in (os.environ.get("ASAN_OPTIONS"), "disable_coredump=0") if part)
    for args, expected in (([], "0"), (["--allow-core-dumps"], "unlimited")):
        daemon = Daemon(DAEMON, folder, settings, queue=os.path.join(folder, "core.db"), args=args,
                        preexec=unlimited, env={"ASAN_OPTIONS": asan})
        daemon.start()
        try:
            got = core_limit(daemon.process.pid)
            check(got == expected, f"the core size limit with {args}: {got}")
            if os.geteuid() != 0 and not args:
                # A process that is not dumpable has its /proc files owned by root.
                check(os.stat(f"/proc/{daemon.process.pid}/environ").st_uid == 0, "the daemon is dumpable")
        finally:
            daemon.stop()
    print("core dumps: off unless --allow-core-dumps")


def pruning(folder, settings):
    daemon = Daemon(DAEMON, folder, settings, queue=os.path.join(folder, "prune.db"))
    daemon.start()
    ids = [held_page(daemon, str(n)) for n in range(4)]
    daemon.stop()
    db = sqlite3.connect(daemon.queue)
    day = 24 * 3600 * 1000
    now = int(time.time() * 1000)
    # Two pages sent 40 days ago, one cancelled 10 days ago, one still held.
    for page_id, state, updated in ((ids[0], "sent", now - 40 * day), (ids[1], "failed", now - 40 * day),
                                    (ids[2], "cancelled", now - 10 * day)):
        db.execute("UPDATE pages SET state = ?, updated = ? WHERE id = ?", (state, updated, page_id))
    db.commit()
    db.close()
    daemon.args = ["--keep", "30"]
    daemon.start()
    try:
        wait_until("the old pages to be pruned", lambda: sorted(queue_rows(daemon.queue)[0]) == ids[2:])
        events = queue_rows(daemon.queue)[1]
        check(ids[0] not in events and ids[1] not in events, f"the history of pruned pages stays: {events}")
        print(f"--keep 30: pages {ids[:2]} pruned, {ids[2:]} kept")
    finally:
        daemon.stop()


def steps():
    folder = str(Folder("queuefiles"))
    settings = os.path.join(folder, "KOTOBEL2.INI")
    write_settings(settings, SETTINGS.format(link=os.path.join(folder, "no-modem")))
    modes(folder, settings)
    refusals(folder, settings)
    ids_after_a_lost_log(folder, settings)
    read_only_listing(folder, settings)
    core_dumps(folder, settings)
    pruning(folder, settings)


run(steps)
