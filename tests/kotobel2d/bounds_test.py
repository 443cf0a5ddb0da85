"""The gateway's bounds seen from outside: memory stays flat while 30
clients send endless bytes behind a LOGI that is being checked; at an
open-file limit of 128 the client bound is clamped and said at start, the
clients beyond it are refused at once and the daemon does not spin, nor
when the limit is lowered under it while it runs; and a
flood of refused clients is summarised in the log once a second.

    bounds_test.py KOTOBEL2D FAKEMODEM
"""

import os
import re
import selectors
import socket
import subprocess
import sys
import time

from gateway import SETTINGS, Daemon, Folder, Snpp, check, run, wait_until, write_settings

DAEMON, FAKEMODEM = sys.argv[1], sys.argv[2]
CLIENTS = 30
FLOOD_SECONDS = 8
TICKS = os.sysconf("SC_CLK_TCK")


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        return int(re.search(r"VmRSS:\s+(\d+) kB", f.read()).group(1)) / 1024


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def add_user(folder, name, password):
    users = os.path.join(folder, "users")
    result = subprocess.run([DAEMON, "--users", users, "--add-user", name], input=password.encode() + b"\n",
                            capture_output=True, timeout=60)
    check(result.returncode == 0, f"--add-user: {result.stderr!r}")
    return users


def memory_before_login(folder, settings):
    """30 clients each send LOGI with a wrong password, then bytes without a
    line end as fast as the daemon takes them."""
    users = add_user(folder, "alice", "right one")
    daemon = Daemon(DAEMON, folder, settings, args=["--allow-remote", "--users", users],
                    queue=os.path.join(folder, "memory.db"))
    daemon.start()
    try:
        # One check first, so that the hash's own memory is in the baseline.
        warm = daemon.client()
        check(warm.cmd("LOGI alice right one")[0] == 250, "the first login")
        warm.close()
        baseline = rss_mb(daemon.process.pid)
        socks = []
        for _ in range(CLIENTS):
            s = socket.create_connection(("127.0.0.1", daemon.port), timeout=10)
            s.sendall(b"LOGI alice wrong\r\n")
            s.setblocking(False)
            socks.append(s)
        chunk = b"x" * 65536
        sent = 0
        peak = baseline
        started = time.monotonic()
        with selectors.DefaultSelector() as selector:
            for s in socks:
                selector.register(s, selectors.EVENT_WRITE | selectors.EVENT_READ)
            while time.monotonic() - started < FLOOD_SECONDS:
                for key, events in selector.select(0.2):
                    try:
                        if events & selectors.EVENT_READ:
                            key.fileobj.recv(65536)
                        if events & selectors.EVENT_WRITE:
                            sent += key.fileobj.send(chunk)
                    except (BlockingIOError, ConnectionError):
                        pass
                peak = max(peak, rss_mb(daemon.process.pid))
        for s in socks:
            s.close()
        print(f"{CLIENTS} clients sent {sent / 2**20:.0f} MB in {FLOOD_SECONDS} s; "
              f"the daemon's memory: {baseline:.0f} MB before, at most {peak:.0f} MB")
        check(peak - baseline < 100, f"the daemon grew from {baseline:.0f} MB to {peak:.0f} MB")
        again = daemon.client()
        check(again.cmd("HELP")[0] == 250, "a client after the flood")
        again.close()
    finally:
        daemon.stop()


class LimitedDaemon(Daemon):
    """The daemon under prlimit(1) with an open-file limit."""

    def __init__(self, *args, nofile, **kwargs):
        super().__init__(*args, **kwargs)
        self.nofile = nofile

    def command(self):
        return ["prlimit", f"--nofile={self.nofile}", "--"] + super().command()


def open_file_limit(folder, settings):
    daemon = LimitedDaemon(DAEMON, folder, settings, args=["--max-clients", "1000"], nofile=128,
                           queue=os.path.join(folder, "limit.db"))
    daemon.start()
    try:
        match = wait_until("the clamped bound in the log",
                           lambda: re.search(r"at most (\d+) clients at once, not 1000: the open-file limit is 128",
                                             daemon.log_text()))
        bound = int(match.group(1))
        check(50 <= bound < 128, f"a bound of {bound} clients at 128 descriptors")
        clients, refused = [], 0
        for _ in range(bound + 40):
            client = Snpp("127.0.0.1", daemon.port, timeout=10)
            if client.greeting[0] == 220:
                clients.append(client)
            else:
                check(client.greeting[0] == 421, f"a client beyond the bound: {client.greeting}")
                refused += 1
                client.close()
        check(len(clients) == bound and refused == 40, f"{len(clients)} served, {refused} refused, bound {bound}")
        before = cpu_seconds(daemon.process.pid)
        time.sleep(2)
        spent = cpu_seconds(daemon.process.pid) - before
        check(spent < 0.5, f"the daemon spent {spent:.2f} s of CPU in 2 s with every place taken")
        check(clients[0].cmd("HELP")[0] == 250, "a client at the bound is served")
        for client in clients[:5]:
            client.close()
        later = wait_until("a free place", lambda: (lambda c: c if c.greeting[0] == 220 else c.close())(
            Snpp("127.0.0.1", daemon.port, timeout=10)))
        check(later.cmd("RESE")[0] == 250, "a client in a freed place")
        later.close()
        print(f"open-file limit 128: {bound} clients, {refused} refused at once, {spent:.2f} s CPU in 2 s")
        for client in clients[5:]:
            client.close()
    finally:
        daemon.stop()


def accept_without_descriptors(folder, settings):
    """The open-file limit of the running daemon is lowered (prlimit
    --pid) below what its client bound needs: accept() fails for lack of
    descriptors, which is logged once, and the daemon rests instead of
    spinning; the clients wait and are served once places free up."""
    # The daemon may leave a core here, so that it stays dumpable and a
    # test running as its own user (not root) may count its descriptors
    # in /proc.
    daemon = Daemon(DAEMON, folder, settings, queue=os.path.join(folder, "emfile.db"), args=["--allow-core-dumps"])
    daemon.start()
    try:
        pid = daemon.process.pid
        used = len(os.listdir(f"/proc/{pid}/fd"))
        limit = used + 5
        subprocess.run(["prlimit", f"--pid={pid}", f"--nofile={limit}:{limit}"], check=True, timeout=30)
        clients = [daemon.client() for _ in range(5)]
        check(all(c.greeting[0] == 220 for c in clients), "the clients within the limit")
        waiting = [socket.create_connection(("127.0.0.1", daemon.port), timeout=10) for _ in range(3)]
        wait_until("the failed accept in the log", lambda: "cannot accept a client" in daemon.log_text(), 10)
        before = cpu_seconds(pid)
        time.sleep(2)
        spent = cpu_seconds(pid) - before
        check(spent < 0.5, f"the daemon spent {spent:.2f} s of CPU in 2 s while it could not accept")
        lines = daemon.log_text().count("cannot accept a client")
        check(lines == 1, f"the failed accept was logged {lines} times")
        for c in clients:
            c.close()
        for s in waiting:
            s.settimeout(10)
            greeting = s.recv(100)
            check(greeting.startswith(b"220 "), f"a waiting client once places were free: {greeting!r}")
            s.close()
        print(f"accept without descriptors: logged once, {spent:.2f} s CPU in 2 s, the waiting clients served")
    finally:
        daemon.stop()


def refusal_flood(folder, settings):
    daemon = Daemon(DAEMON, folder, settings, args=["--max-clients", "2"], queue=os.path.join(folder, "flood.db"))
    daemon.start()
    try:
        held = [daemon.client(), daemon.client()]
        check(all(c.greeting[0] == 220 for c in held), "the two places")
        flood = 600
        for _ in range(flood):
            s = socket.create_connection(("127.0.0.1", daemon.port), timeout=10)
            s.close()

        def summarised():
            log = daemon.log_text()
            single = len(re.findall(r"^kotobel2d: client \S+ refused: already 2 clients", log, re.M))
            counted = sum(int(n) for n in re.findall(r"(\d+) more clients refused in the last second", log))
            return single + counted == flood and (single, counted)
        single, counted = wait_until("every refusal counted in the log", summarised, 10)
        lines = [line for line in daemon.log_text().splitlines() if "refused" in line]
        print(f"{flood} refused clients: {len(lines)} log lines ({single} single, {counted} counted)")
        check(len(lines) <= 10, f"{len(lines)} log lines for {flood} refused clients")
        for c in held:
            c.close()
    finally:
        daemon.stop()


def steps():
    folder = str(Folder("bounds"))
    settings = os.path.join(folder, "KOTOBEL2.INI")
    write_settings(settings, SETTINGS.format(link=os.path.join(folder, "no-modem")))
    refusal_flood(folder, settings)
    accept_without_descriptors(folder, settings)
    open_file_limit(folder, settings)
    memory_before_login(folder, settings)


run(steps)
