"""LOGI seen from outside: an unknown user costs the daemon the same
password check as a known one; a failed LOGI delays that client's reply,
longer at each failure, while other clients are served; failed logins are
logged with the client's address and never the password, a few lines a
second; a tab separates the user and the password; --add-user refuses a
password that LOGI could never match; and no password is left in the
daemon's memory once it is checked.

    login_test.py KOTOBEL2D FAKEMODEM
"""

import os
import re
import subprocess
import sys
import time

from gateway import SETTINGS, Daemon, Folder, check, run, write_settings

DAEMON, FAKEMODEM = sys.argv[1], sys.argv[2]
TICKS = os.sysconf("SC_CLK_TCK")
PASSWORD = "Zq7-Secret-Passw0rd"
GUESS = "Zq7-Wrong-Guess"
# The memory is read in pieces that overlap by a password's length.
CHUNK = 1 << 20
OVERLAP = 64


def cpu_seconds(pid):
    """The CPU time of the whole daemon (its threads included)."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def add_user(users, name, password):
    return subprocess.run([DAEMON, "--users", users, "--add-user", name], input=password.encode() + b"\n",
                          capture_output=True, timeout=60)


def add_user_blanks(folder):
    users = os.path.join(folder, "blanks")
    for password in ("trailing ", " leading", "tab\t", "\ttab"):
        result = add_user(users, "bob", password)
        check(result.returncode != 0 and b"blank" in result.stderr,
              f"--add-user with {password!r}: {result.returncode} {result.stderr!r}")
        check(not os.path.exists(users) or b"bob:" not in open(users, "rb").read(),
              f"a password with {password!r} was stored")
    check(add_user(users, "bob", "in side").returncode == 0, "a blank inside a password")


def login_cpu(daemon, line, rounds=4):
    """The daemon's CPU time for rounds LOGI lines, each on a client of its
    own (so that no delay adds up), the replies awaited."""
    pid = daemon.process.pid
    before = cpu_seconds(pid)
    for _ in range(rounds):
        client = daemon.client()
        check(client.cmd(line)[0] == 550, f"{line}: not refused")
        client.close()
    return cpu_seconds(pid) - before


def timing(daemon):
    known = login_cpu(daemon, "LOGI alice wrong")
    unknown = login_cpu(daemon, "LOGI mallory wrong")
    print(f"CPU for 4 wrong passwords: {known:.2f} s for a user, {unknown:.2f} s for no user")
    check(known > 0.04, f"a password check costs {known:.2f} s for 4")
    check(unknown >= 0.5 * known, f"an unknown user costs {unknown:.2f} s of CPU, a known one {known:.2f} s")


def delays(daemon):
    """1 s, 2 s, 4 s after the first, second and third failure; another
    client meanwhile is served at once."""
    guesser = daemon.client()
    waits = []
    for n in range(3):
        started = time.monotonic()
        guesser.send_raw(b"LOGI alice wrong\r\n")
        if n == 0:
            # While the first reply waits, another client logs in and asks
            # for help, and has both answers before the guesser has one.
            other = daemon.client()
            check(other.cmd(f"LOGI alice {PASSWORD}")[0] == 250, "the other client's login")
            check(other.cmd("HELP")[0] == 250, "the other client's HELP")
            other.close()
            guesser.sock.setblocking(False)
            try:
                early = guesser.sock.recv(100)
            except BlockingIOError:
                early = b""
            guesser.sock.setblocking(True)
            check(early == b"", f"the guesser was answered before the other client: {early!r}")
        code, text = guesser.reply()
        waits.append(time.monotonic() - started)
        check(code == 550, f"failure {n + 1}: {code} {text}")
    check(guesser.reply()[0] == 421, "no 421 after the third failure")
    print("replies to three failed LOGI after " + ", ".join(f"{w:.2f} s" for w in waits))
    for n, (wait, least) in enumerate(zip(waits, (1, 2, 4))):
        check(wait >= least - 0.05, f"failure {n + 1} answered after {wait:.2f} s, not {least} s")


def logged(daemon):
    """Ten clients fail at once: each failure is in the log, with the
    client's address, as a line or in a count, a few lines a second."""
    clients = [daemon.client() for _ in range(10)]
    ports = {c.sock.getsockname()[1] for c in clients}
    for c in clients:
        c.send_raw(f"LOGI alice {GUESS}\r\n".encode())
    for c in clients:
        check(c.reply()[0] == 550, "a failed login")
    time.sleep(1.2)  # the summary of the last second
    log = daemon.log_text()
    for c in clients:
        c.close()
    singles = re.findall(r"^kotobel2d: LOGI refused for alice from 127\.0\.0\.1:(\d+)$", log, re.M)
    counted = sum(int(n) for n in re.findall(r"(\d+) more failed logins in the last second", log))
    mine = [int(p) for p in singles if int(p) in ports]
    check(mine, f"no failed login of these clients logged with their address: {log[-2000:]}")
    print(f"failed logins in the log: {len(singles)} lines, {counted} counted in summaries")
    check(counted > 0, f"ten failures at once were not summarised: {log[-1500:]}")
    check(GUESS not in log and PASSWORD not in log and "wrong" not in log, "a password in the log")


def separators(daemon):
    client = daemon.client()
    check(client.cmd(f"LOGI\talice\t{PASSWORD}")[0] == 250, "LOGI with tabs")
    client.close()
    client = daemon.client()
    check(client.cmd(f"LOGI alice \t {PASSWORD} ")[0] == 250, "LOGI with blanks and a tab")
    client.close()


def memory(daemon):
    """The daemon's writable memory, read from /proc, holds neither the
    password that logged in nor the ones guessed."""
    pid = daemon.process.pid
    try:
        mem = open(f"/proc/{pid}/mem", "rb")
    except PermissionError:
        print(f"skipped the memory scan: /proc/{pid}/mem cannot be read by this user")
        return
    found = []
    with open(f"/proc/{pid}/maps") as maps, mem:
        for line in maps:
            fields = line.split()
            start, end = (int(x, 16) for x in fields[0].split("-"))
            # A sanitizer's shadow memory (terabytes, never written by the
            # program) is left out.
            if "rw" not in fields[1] or (len(fields) > 5 and fields[5] == "[vvar]") or end - start > 1 << 30:
                continue
            for at in range(start, end, CHUNK):
                try:
                    mem.seek(at)
                    data = mem.read(min(CHUNK + OVERLAP, end - at))
                except OSError:
                    break
                for secret in (PASSWORD, GUESS):
                    if secret.encode() in data:
                        found.append((secret, line.strip()))
    check(not found, f"passwords left in the daemon's memory: {found}")
    print("no password in the daemon's memory")


def steps():
    folder = str(Folder("login"))
    settings = os.path.join(folder, "KOTOBEL2.INI")
    write_settings(settings, SETTINGS.format(link=os.path.join(folder, "no-modem")))
    add_user_blanks(folder)
    users = os.path.join(folder, "users")
    check(add_user(users, "alice", PASSWORD).returncode == 0, "--add-user alice")
    daemon = Daemon(DAEMON, folder, settings, args=["--allow-remote", "--users", users])
    daemon.start()
    try:
        timing(daemon)
        delays(daemon)
        logged(daemon)
        separators(daemon)
        memory(daemon)
    finally:
        daemon.stop()


run(steps)
