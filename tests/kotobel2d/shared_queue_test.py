"""Several gateways on one PostgreSQL queue, each with a virtual modem of its
own, against a private PostgreSQL 15 cluster that the test starts and
removes (listening on a Unix socket only):

- two gateways, then three, take pages over SNPP; one of them is killed
  with SIGKILL in the middle of a send, and the others take its page back
  once its lease has run out;
- read off the modems' logs: every page answered 250 is dialled once, or at
  most twice when the kill interrupted its send, and never by two gateways
  at the same moment;
- a gateway cut off from the database in the middle of a send hangs up
  before its lease may run out, so that the gateway that takes the page
  back never dials it at the same moment;
- kotobel2-send --queue=URI lists the shared queue and --cancel cancels a
  held page in it;
- a password in the URI is never logged; one in a password file
  (passfile=) is used when only its owner may read it, and the gateway
  does not start when others may.

    shared_queue_test.py KOTOBEL2-SEND KOTOBEL2D FAKEMODEM
"""

import os
import re
import subprocess
import sys
import time

from gateway import SETTINGS, Daemon, FakeModem, Folder, check, page, run, wait_until, write_settings

from postgres_cluster import SKIP, PostgresCluster, Unavailable

SEND, DAEMON, FAKEMODEM = sys.argv[1], sys.argv[2], sys.argv[3]
# The dial 0.2 s after the init, the hang-up 3.3 s after the dial; the
# lease 3 s (30 s scaled), renewed every second.
SCALE = 0.1
LEASE_SECONDS = 30
LEASE = LEASE_SECONDS * SCALE
PAGE_WAIT = 120


class Gateway:
    """One machine: a virtual modem, its settings file and a kotobel2d on
    the shared queue."""

    def __init__(self, root, n, uri):
        self.name = f"gw{n}"
        self.folder = os.path.join(root, self.name)
        os.mkdir(self.folder)
        self.settings = os.path.join(self.folder, "KOTOBEL2.INI")
        # The modem's log counts from its start: the wall clock then, to
        # put the logs of several modems on one time line.
        before = time.time()
        self.modem = FakeModem(FAKEMODEM, self.folder, time_scale=SCALE)
        self.modem_start = before
        write_settings(self.settings, SETTINGS.format(link=self.modem.link))
        self.daemon = Daemon(DAEMON, self.folder, self.settings, queue=uri, time_scale=SCALE,
                             args=["--lease", str(LEASE_SECONDS)])

    def dials(self):
        """(start, end, message) of each dial in wall-clock seconds; a dial
        ends at the hang-up (or the port's close) that follows it, or now."""
        lines = self.modem.lines()
        result = []
        for i, (ms, event, argument) in enumerate(lines):
            if event != "DIAL":
                continue
            match = re.search(r",,,(\d+)#", argument)
            end = time.time()
            for later_ms, later_event, _ in lines[i + 1:]:
                if later_event in ("HANGUP", "EXIT", "CLOSE"):
                    end = self.modem_start + later_ms / 1000
                    break
            result.append((self.modem_start + ms / 1000, end, match.group(1) if match else argument))
        return result

    def stop(self):
        code = self.daemon.stop()
        self.modem.close()
        return code


def states(cluster):
    return {int(i): s for i, s in cluster.query("SELECT id, state FROM pages")}


def submit(gateways, messages):
    """Each message as a page through the gateways in turn; {message: id}."""
    ids = {}
    for n, message in enumerate(messages):
        gw = gateways[n % len(gateways)]
        client = gw.daemon.client()
        result = page(client, "やまだ たろう", message)
        client.close()
        check(isinstance(result, list) and len(result) == 1, f"{gw.name}: {message} refused: {result}")
        ids[message] = result[0]
    return ids


def check_dials(gateways, ids, interrupted):
    """Every accepted page dialled once, the interrupted one at most twice,
    and no page dialled by two gateways at once."""
    dials = {}
    for gw in gateways:
        for start, end, message in gw.dials():
            dials.setdefault(message, []).append((start, end, gw.name))
    for message in ids:
        got = sorted(dials.get(message, []))
        limit = 2 if message == interrupted else 1
        check(1 <= len(got) <= limit, f"page {message} dialled {len(got)} times: {got}")
        for (s1, e1, g1), (s2, e2, g2) in zip(got, got[1:]):
            check(s2 >= e1, f"page {message} dialled by {g1} and {g2} at the same moment: {got}")
    stray = set(dials) - set(ids)
    check(not stray, f"dials of pages never accepted: {stray}")
    return dials


def shared_queue(cluster, count, kill_after_dial):
    root = str(Folder(f"shared{count}"))
    cluster.psql("postgres", "DROP DATABASE IF EXISTS kotobel2 WITH (FORCE)")
    cluster.psql("postgres", "CREATE DATABASE kotobel2")
    gateways = [Gateway(root, n, cluster.uri) for n in range(count)]
    try:
        for gw in gateways:
            gw.daemon.start()
        messages = [f"{count}{n:03d}" for n in range(3 * count)]
        ids = submit(gateways, messages)
        victim = gateways[0]
        # The kill lands in the victim's send: after its dial (between the
        # dial and the hang-up), or before it (during the modem's init).
        if kill_after_dial:
            wait_until(f"{victim.name}'s dial", lambda: victim.dials(), timeout=PAGE_WAIT)
        else:
            wait_until(f"{victim.name}'s init", lambda: victim.modem.commands(), timeout=PAGE_WAIT)
        victim.daemon.kill()
        killed_at = time.time()
        victim_dials = victim.dials()
        interrupted = victim_dials[-1][2] if victim_dials else None
        held = cluster.query("SELECT id, dialled <> 0 FROM pages WHERE state = 'sending' AND claimed_by LIKE '%:"
                             f"{victim.daemon.process.pid}:%'")
        check(len(held) == 1, f"the killed gateway held {held}")
        held_id, was_dialled = int(held[0][0]), held[0][1] == "t"
        wait_until("every page to be sent",
                   lambda: all(states(cluster).get(i) == "sent" for i in ids.values()), timeout=PAGE_WAIT)
        taken_back = [float(at) for (at,) in cluster.query(
            f"SELECT at / 1000.0 FROM events WHERE page_id = {held_id} AND state IN ('queued', 'sent') "
            "AND reason LIKE '%its gateway stopped%'")]
        check(len(taken_back) == 1, f"page {held_id} taken back {len(taken_back)} times")
        delay = taken_back[0] - killed_at
        check(0 < delay < LEASE + 10, f"page {held_id} taken back {delay:.1f} s after the kill")
        message = next(m for m, i in ids.items() if i == held_id)
        dials = check_dials(gateways, ids, message)
        survivors = [gw for gw in gateways if gw is not victim]
        check(any(f"page {held_id} to" in gw.daemon.log_text() and "gateway stopped" in gw.daemon.log_text()
                  for gw in survivors), "no survivor logged the page it took back")
        spread = {gw.name: len(gw.dials()) for gw in gateways}
        print(f"{count} gateways: {len(ids)} pages sent, dials per gateway {spread}; "
              f"{victim.name} killed {'after' if was_dialled else 'before'} recording the dial of page {held_id} "
              f"(dialled {len(dials[message])} time(s) in all), taken back {delay:.2f} s after the kill "
              f"(lease {LEASE:.1f} s)")
        check(interrupted is None or interrupted == message or not kill_after_dial,
              f"the victim's last dial was {interrupted}, its claim {message}")
        for gw in survivors:
            check(gw.stop() == 0, f"{gw.name} did not stop cleanly: {gw.daemon.log_text()[-2000:]}")
        return gateways, ids
    finally:
        for gw in gateways:
            gw.stop()


def cut_off(cluster):
    """One gateway loses the database during its send (its role may no
    longer log in, its connections are ended)."""
    root = str(Folder("cutoff"))
    cluster.psql("postgres", "DROP DATABASE IF EXISTS kotobel2 WITH (FORCE)")
    cluster.psql("postgres", "CREATE DATABASE kotobel2")
    cluster.psql("postgres", "DROP ROLE IF EXISTS cutoff; CREATE ROLE cutoff LOGIN IN ROLE kotobel2test")
    lease_seconds = 20
    lease = lease_seconds * SCALE
    cut = Gateway(root, 0, cluster.uri.replace("user=kotobel2test", "user=cutoff"))
    cut.daemon.args = ["--lease", str(lease_seconds)]
    other = Gateway(root, 1, cluster.uri)
    other.daemon.args = ["--lease", str(lease_seconds)]
    try:
        cut.daemon.start()
        ids = submit([cut], ["6001"])
        wait_until("the claim", lambda: cluster.query(
            f"SELECT 1 FROM pages WHERE state = 'sending' AND claimed_by LIKE '%:{cut.daemon.process.pid}:%'"))
        other.daemon.start()
        wait_until("the init", lambda: cut.modem.commands(), timeout=PAGE_WAIT)
        cluster.psql("postgres", "ALTER ROLE cutoff NOLOGIN")
        cluster.psql("postgres", "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE usename = 'cutoff'")
        cut_at = time.time()
        wait_until("the page to be sent by the other gateway", lambda: states(cluster).get(ids["6001"]) == "sent",
                   timeout=PAGE_WAIT)
        hang_ups = [cut.modem_start + ms / 1000 for ms, event, _ in cut.modem.lines() if event == "HANGUP"]
        check(hang_ups, f"the cut-off gateway never hung up: {cut.modem.lines()}")
        check(hang_ups[0] - cut_at < 0.75 * lease + 1, f"hung up {hang_ups[0] - cut_at:.2f} s after the cut")
        check_dials([cut, other], ids, "6001")
        check("could not be renewed" in cut.daemon.log_text(), f"no word of the lost claim: {cut.daemon.log_text()}")
        cluster.psql("postgres", "ALTER ROLE cutoff LOGIN")
        print(f"a gateway cut off from the database: hung up {hang_ups[0] - cut_at:.2f} s after the cut "
              f"(lease {lease:.1f} s); the page dialled {len(cut.dials()) + len(other.dials())} time(s), "
              "never by both at once")
        check(other.stop() == 0, "the other gateway did not stop cleanly")
    finally:
        cut.stop()
        other.stop()


def send_commands(cluster, gateways, ids):
    listing = subprocess.run([SEND, f"--queue={cluster.uri}"], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                             timeout=60)
    check(listing.returncode == 0, f"--queue=URI: {listing.returncode} {listing.stderr.decode()}")
    rows = [line.split() for line in listing.stdout.decode().splitlines()[1:]]
    listed = {int(row[0]): row for row in rows}
    for page_id in ids.values():
        check(page_id in listed and "sent" in listed[page_id], f"page {page_id} not listed as sent: {rows}")
    # A page held for an hour, cancelled through the shared queue.
    cluster.query("INSERT INTO pages (recipient, name, number, carrier, message, state, not_before, created, updated) "
                  "VALUES ('held', 'held', '0201234567', 0, '9', 'queued', "
                  "(extract(epoch FROM now()) * 1000)::bigint + 3600000, 0, 0)")
    held = int(cluster.query("SELECT max(id) FROM pages")[0][0])
    cancel = subprocess.run([SEND, "--cancel", str(held), f"--queue={cluster.uri}"], stderr=subprocess.PIPE,
                            timeout=60)
    check(cancel.returncode == 0, f"--cancel: {cancel.returncode} {cancel.stderr.decode()}")
    check(states(cluster)[held] == "cancelled", f"the held page is {states(cluster)[held]}")
    again = subprocess.run([SEND, "--cancel", str(held), f"--queue={cluster.uri}"], stderr=subprocess.PIPE,
                           timeout=60)
    check(again.returncode == 8, f"a second --cancel: {again.returncode}")
    print("kotobel2-send --queue=URI lists the shared queue; --cancel cancels a held page in it")


def password_never_logged(cluster):
    root = str(Folder("secret"))
    secret = "hunter2-never-logged"
    uri = cluster.uri.replace("postgresql:///", f"postgresql://kotobel2test:{secret}@/")
    gw = Gateway(root, 0, uri)
    try:
        gw.daemon.start()
        ids = submit([gw], ["7001"])
        wait_until("the page to be sent", lambda: states(cluster).get(ids["7001"]) == "sent", timeout=PAGE_WAIT)
        bad = Daemon(DAEMON, gw.folder, gw.settings, queue=uri.replace("/kotobel2?", "/nosuchdb?"),
                     time_scale=SCALE)
        bad.starts = 10
        check(bad.start(expect_running=False) == 1, "a gateway on a database that does not exist started")
        for text in (gw.daemon.log_text(), bad.log_text()):
            check(secret not in text, f"the password is in the log: {text}")
        check("kotobel2test:***@" in gw.daemon.log_text(), f"the masked URI is not logged: {gw.daemon.log_text()}")
        check("password file" in gw.daemon.log_text(), "no advice to keep the password in a file")
        check("nosuchdb" in bad.log_text(), f"the refusal does not say why: {bad.log_text()}")
        print("a password in the URI: masked in the log, with the advice to use a password file")
    finally:
        gw.stop()


def password_file(cluster):
    root = str(Folder("passfile"))
    secret = "s3cret-in-a-file"
    uri = cluster.add_password_role("pager", secret, "paging")
    passfile = os.path.join(root, "pgpass")
    with open(passfile, "w") as f:
        f.write(f"*:*:paging:pager:{secret}\n")
    os.chmod(passfile, 0o600)
    gw = Gateway(root, 0, f"{uri}&passfile={passfile}")
    try:
        gw.daemon.start()
        ids = submit([gw], ["8001"])
        wait_until("the page to be sent", lambda: cluster.query(
            f"SELECT 1 FROM pages WHERE id = {ids['8001']} AND state = 'sent'", database="paging"),
            timeout=PAGE_WAIT)
        listing = subprocess.run([SEND, f"--queue={uri}&passfile={passfile}"], stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE, timeout=60)
        check(listing.returncode == 0 and "sent" in listing.stdout.decode(), f"--queue with a passfile: {listing}")
        check(gw.stop() == 0, "the gateway with a password file did not stop cleanly")
        first_log = gw.daemon.log_text()
        # libpq ignores a password file that others may read: no password,
        # no connection, no start.
        os.chmod(passfile, 0o644)
        gw.daemon.starts = 10
        check(gw.daemon.start(expect_running=False) == 1, "a gateway started with a password file others read")
        log = gw.daemon.log_text()
        check("password" in log, f"the refusal does not say why: {log}")
        for text in (first_log, log):
            check(secret not in text, f"the password is in the log: {text}")
        print("a password file: used when owner-only (the queue lists its page as sent); "
              "one that others may read is not, and the gateway does not start")
    finally:
        gw.stop()


def steps():
    try:
        cluster = PostgresCluster("pgq").start()
    except Unavailable as problem:
        print(f"SKIPPED: no private PostgreSQL cluster: {problem}")
        sys.exit(SKIP)
    try:
        shared_queue(cluster, 2, kill_after_dial=False)
        gateways, ids = shared_queue(cluster, 3, kill_after_dial=True)
        send_commands(cluster, gateways, ids)
        cut_off(cluster)
        password_never_logged(cluster)
        password_file(cluster)
    finally:
        cluster.stop()


run(steps)
