"""kotobel2-send --submit and --wait on the queue of kotobel2d: a page
handed in while no gateway runs waits in a queue made as the gateway makes
it (0700 folders, a 0600 file), a group becomes one page per member, the
gateway sends them once it runs, and --wait ends with each outcome; the
refusals (text, recipient, queue) end with their exit codes before anything
is stored, with --mail as sysexits.h says. The queue is read with Python's
sqlite3 and the dials off the virtual modem's log.

    submit_test.py KOTOBEL2D FAKEMODEM KOTOBEL2-SEND
"""

import os
import pwd
import sqlite3
import stat
import subprocess
import sys

from gateway import SETTINGS, Daemon, FakeModem, Folder, check, queue_rows, run, wait_until, write_settings

DAEMON, FAKEMODEM, SEND = sys.argv[1], sys.argv[2], sys.argv[3]
SCALE = 0.02
USER = pwd.getpwuid(os.getuid()).pw_name


def send(*args, stdin=b""):
    result = subprocess.run([SEND, *args], input=stdin, capture_output=True, timeout=60)
    return result.returncode, result.stdout.decode("utf-8"), result.stderr.decode("utf-8")


def submitters(path):
    db = sqlite3.connect(f"file:{path}?mode=ro", uri=True, timeout=30)
    try:
        return {row[0]: row[1] for row in db.execute("SELECT id, submitter FROM pages")}
    finally:
        db.close()


def steps():
    folder = str(Folder("submit"))
    settings = os.path.join(folder, "KOTOBEL2.INI")
    modem = FakeModem(FAKEMODEM, folder, time_scale=SCALE)
    write_settings(settings, SETTINGS.format(link=modem.link))
    queue = os.path.join(folder, "state", "kotobel2", "queue.db")
    daemon = Daemon(DAEMON, folder, settings, queue=queue, time_scale=SCALE)
    common = ["--settings", settings, "--queue", queue]

    # No gateway runs: the page waits in a queue made for this user only.
    code, out, err = send("--submit", *common, "--to", "当番", "123")
    check(code == 0, f"--submit to a group: {code} {err}")
    group_ids = [int(n) for n in out.split()]
    check(len(group_ids) == 2, f"one id a line for each member: {out!r}")
    for path, mode in [(os.path.dirname(queue), 0o700), (os.path.dirname(os.path.dirname(queue)), 0o700),
                       (queue, 0o600)]:
        check(stat.S_IMODE(os.stat(path).st_mode) == mode, f"{path}: {oct(os.stat(path).st_mode)}")
    code, out, err = send(f"--queue={queue}", "--submit", "--settings", settings, "--to", "たなか じろう", "--", "456")
    check(code == 0, f"--queue=FILE: {code} {err}")
    [single] = [int(n) for n in out.split()]
    code, out, err = send("--submit", *common, "--to", "たなか じろう", "789")
    [cancelled] = [int(n) for n in out.split()]
    pages, _ = queue_rows(queue)
    check([(pages[i][1], pages[i][2], pages[i][3], pages[i][6], pages[i][7]) for i in group_ids]
          == [("やまだ たろう", "当番", "queued", b"0201234567", b"123"),
              ("すずき はなこ", "当番", "queued", b"0301234567", b"123")], f"the group's pages: {pages}")
    check(set(submitters(queue).values()) == {f"kotobel2-send {USER}"}, f"the submitter: {submitters(queue)}")
    code, _, err = send("--wait", str(single), "--queue", queue, "--timeout", "1")
    check(code == 12 and "still queued" in err, f"--wait with no gateway: {code} {err}")
    check(send("--cancel", str(cancelled), "--queue", queue)[0] == 0, "--cancel")
    code, _, err = send("--wait", str(cancelled), "--queue", queue)
    check(code == 11 and "cancelled" in err, f"--wait on a cancelled page: {code} {err}")
    check(send("--wait", "999", "--queue", queue)[0] == 8, "--wait on no page")

    # Refused before anything is stored, each with its exit code; with
    # --mail those of sysexits.h. The refusal of a text names the limit
    # and the member whose carrier refused it.
    before = len(queue_rows(queue)[0])
    mail = "From: nagios@example.org\nSubject: {}\n\nbody\n".encode()
    cases = [
        (["--to", "当番", "x" * 40], b"", 1, "takes at most"),
        (["--to", "当番", "x" * 40, "--mail"], b"", 64, "MESSAGE"),
        (["--to", "だれか", "1"], b"", 4, "no recipient"),
        (["--to", "だれか", "--mail"], mail.replace(b"{}", b"1"), 67, "no recipient"),
        (["--to", "当番", "--mail"], mail.replace(b"{}", b"x" * 40), 65, "of the group 当番"),
        (["--to", "当番", "--mail"], b"no mail at all", 65, ""),
        (["--to", "当番", "--code-only"], b"1", 2, "--submit"),
        (["--to", "当番", "--body-lines", "1", "1"], b"", 2, "--mail"),
    ]
    for args, stdin, want, words in cases:
        code, _, err = send("--submit", *common, *args, stdin=stdin)
        check(code == want and words in err, f"{args}: {code} {err}")
    check(len(queue_rows(queue)[0]) == before, "nothing was stored by a refusal")
    # A mail far larger than what is kept is read to its end: the writer
    # (the mail system) never gets a broken pipe, and the subject is paged.
    big = subprocess.Popen([SEND, "--submit", *common, "--mail", "--to", "1"], stdin=subprocess.PIPE,
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        big.stdin.write(mail.replace(b"{}", b"42").replace(b"body\n", b""))
        for _ in range(48):
            big.stdin.write(b"a line of the body of a mail that is much longer than a page\n" * 1024)
        big.stdin.close()
    except BrokenPipeError:
        check(False, "kotobel2-send closed its input before the end of a 3 MB mail")
    check(big.wait(60) == 0, f"a 3 MB mail: {big.returncode} {big.stderr.read()!r}")
    [big_id] = [int(n) for n in big.stdout.read().split()]
    check(queue_rows(queue)[0][big_id][7] == b"42", f"the 3 MB mail's page: {queue_rows(queue)[0][big_id]}")
    before = len(queue_rows(queue)[0])
    unusable = os.path.join(folder, "not-a-folder")
    open(unusable, "w").close()
    for extra, want in [([], 7), (["--mail"], 75)]:
        code, _, err = send("--submit", "--settings", settings, "--queue", os.path.join(unusable, "q.db"), "--to",
                            "1", *extra, stdin=mail.replace(b"{}", b"1") if extra else b"1")
        check(code == want, f"an unusable queue {extra}: {code} {err}")

    # The gateway starts and sends what waits; --wait sees it sent.
    daemon.start()
    try:
        waiter = subprocess.Popen([SEND, "--wait", str(single), "--queue", queue, "--timeout", "60"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        code = waiter.wait(90)
        check(code == 0, f"--wait on a page that the gateway sends: {code} {waiter.stderr.read()}")
        # With the gateway running, a mail's subject goes the same way.
        code, out, err = send("--submit", *common, "--mail", "--to", "1",
                              stdin=mail.replace(b"{}", b"=?UTF-8?B?MTIzNA==?="))
        check(code == 0, f"--mail --submit: {code} {err}")
        [from_mail] = [int(n) for n in out.split()]
        check(send("--wait", str(from_mail), "--queue", queue, "--timeout", "60")[0] == 0, "the mail's page sent")
        wait_until("the group's pages to be sent",
                   lambda: all(queue_rows(queue)[0][i][3] == "sent" for i in group_ids))
        dials = sorted(arg for _, arg in modem.commands() if arg.startswith("ATDT"))
        check(dials == sorted([r"ATDT0201234567,,,123##\r", r"ATDT0301234567,,123#\r",
                               r"ATDT0207654321,,,456##\r", r"ATDT0201234567,,,1234##\r",
                               r"ATDT0201234567,,,42##\r"]), f"the dials: {dials}")
    finally:
        daemon.stop()
        modem.close()

    # A page that the gateway gives up: the port is gone and no retry is
    # left. --wait ends with 10 and the reason.
    write_settings(settings, SETTINGS.format(link=os.path.join(folder, "no-such-port")))
    code, out, err = send("--submit", *common, "--to", "1", "9")
    [doomed] = [int(n) for n in out.split()]
    failing = Daemon(DAEMON, folder, settings, queue=queue, time_scale=SCALE, args=["--retries", "0"])
    failing.start()
    try:
        code, _, err = send("--wait", str(doomed), "--queue", queue, "--timeout", "60")
        check(code == 10 and "failed" in err, f"--wait on a page that failed: {code} {err}")
    finally:
        failing.stop()


run(steps)
