"""Clients that write many pages in one go, as socat or nc do from a file:
every complete line is answered in order, each SEND with its 250 once its
page is on disk, also when the client closes its sending side right after
its input (a half-close), and every page reaches the modem once.

    pipeline_test.py KOTOBEL2D FAKEMODEM
"""

import os
import re
import shutil
import subprocess
import sys
import time

from gateway import (SETTINGS, Daemon, FakeModem, Folder, check, exchange, queue_rows, run, wait_until,
                     write_settings)

DAEMON, FAKEMODEM = sys.argv[1], sys.argv[2]
SCALE = 0.01


def dialogue(first, count, hold=None, quit=True):
    """count pages to entry 1, messages first, first + 1, ... (digits, which
    DOCOMO takes), optionally held, then QUIT."""
    lines = []
    for n in range(count):
        lines += ["PAGE 1"] + ([f"HOLD {hold}"] if hold else []) + [f"MESS {first + n}", "SEND"]
    if quit:
        lines.append("QUIT")
    return ("\r\n".join(lines) + "\r\n").encode()


def check_replies(replies, count, hold, quit, what):
    """The greeting, then the replies of each page in order, then 221: the
    queue ids of the 250s."""
    check(replies and replies[0].startswith("220 "), f"{what}: the greeting {replies[:1]}")
    per_page = 4 if hold else 3
    expected = 1 + per_page * count + (1 if quit else 0)
    check(len(replies) == expected, f"{what}: {len(replies)} replies, expected {expected}: {replies[-5:]}")
    ids = []
    for n in range(count):
        block = replies[1 + per_page * n:1 + per_page * (n + 1)]
        check(all(r.startswith("250 ") for r in block), f"{what}: page {n}: {block}")
        match = re.match(r"250 Message (\d+) queued", block[-1])
        check(match, f"{what}: page {n} has no id: {block[-1]}")
        ids.append(int(match.group(1)))
    if quit:
        check(replies[-1].startswith("221 "), f"{what}: the last reply {replies[-1]}")
    return ids


def socat(port, data, timeout="30"):
    """socat from a file: it writes the file, half-closes at its end and
    prints what comes back until the daemon closes (or -t runs out)."""
    result = subprocess.run(["socat", "-t", timeout, "-", f"TCP:127.0.0.1:{port}"], input=data,
                            capture_output=True, timeout=120)
    check(result.returncode == 0, f"socat: {result.returncode} {result.stderr!r}")
    return result.stdout.decode("utf-8").split("\r\n")[:-1]


def check_queued(daemon, ids, first, what):
    pages, _ = queue_rows(daemon.queue)
    for n, page_id in enumerate(ids):
        check(page_id in pages and pages[page_id][7] == str(first + n).encode(),
              f"{what}: page {page_id} in the queue: {pages.get(page_id)}")


def dials(modem):
    return [c for _, c in modem.commands() if c.startswith("ATDT")]


def small_batches(daemon, modem):
    """1, 3 and 6 pages in one write, each way of ending the input; every
    page reaches the modem once."""
    ways = [
        ("raw socket, QUIT", lambda data: exchange(daemon.port, data, half_close=False), True),
        ("raw socket, QUIT, half-close", lambda data: exchange(daemon.port, data, half_close=True), True),
        ("raw socket, half-close, no QUIT", lambda data: exchange(daemon.port, data, half_close=True), False),
        ("socat", lambda data: socat(daemon.port, data), True),
        # socat's own half-second after its input: the pages are queued
        # even if it leaves before its answers.
        ("socat -t 0.5, no QUIT", lambda data: socat(daemon.port, data, "0.5"), False),
    ]
    first = 1000
    total = 0
    for count in (1, 3, 6):
        for name, talk, quit in ways:
            what = f"{count} page(s), {name}"
            replies = talk(dialogue(first, count, quit=quit))
            if name.startswith("socat -t 0.5"):
                # The ids are read from the queue, not from what socat printed.
                def queued():
                    pages, _ = queue_rows(daemon.queue)
                    mine = sorted(p for p, row in pages.items() if first <= int(row[7]) < first + count)
                    return len(mine) == count and mine
                ids = wait_until(f"{what}: the pages to be queued", queued)
            else:
                ids = check_replies(replies, count, None, quit, what)
            check_queued(daemon, ids, first, what)
            print(f"{what}: {count} page(s) queued, ids {ids}")
            first += count
            total += count
    got = wait_until(f"{total} dials on the modem", lambda: len(dials(modem)) >= total and dials(modem), 120)
    time.sleep(1)  # a page dialled twice would show by now
    check(len(dials(modem)) == total, f"{len(dials(modem))} dials for {total} pages")
    pages, _ = queue_rows(daemon.queue)
    check(len(pages) == total, f"{len(pages)} pages in the queue, expected {total}")
    print(f"{total} pages, {len(got)} dials")


def thousand(daemon):
    """1,000 pages in one write, held for a day so that the worker leaves
    them be, with and without a half-close."""
    hold = time.strftime("%y%m%d%H%M%S", time.localtime(time.time() + 86400))
    pages_before = len(queue_rows(daemon.queue)[0])
    for name, talk, first in (
            ("raw socket, QUIT", lambda data: exchange(daemon.port, data, half_close=False, timeout=180), 100000),
            ("socat", lambda data: socat(daemon.port, data, "120"), 200000)):
        started = time.monotonic()
        replies = talk(dialogue(first, 1000, hold=hold))
        ids = check_replies(replies, 1000, hold, True, f"1000 pages, {name}")
        check_queued(daemon, ids, first, f"1000 pages, {name}")
        print(f"1000 pages, {name}: all answered and queued in {time.monotonic() - started:.1f} s")
    pages, _ = queue_rows(daemon.queue)
    check(len(pages) == pages_before + 2000, f"{len(pages) - pages_before} pages queued, expected 2000")


def steps():
    check(shutil.which("socat"), "socat is not installed (scripts/setup-debian test)")
    folder = str(Folder("pipeline"))
    settings = os.path.join(folder, "KOTOBEL2.INI")
    modem = FakeModem(FAKEMODEM, folder, time_scale=SCALE, start=False)
    write_settings(settings, SETTINGS.format(link=modem.link))
    modem.start()
    daemon = Daemon(DAEMON, folder, settings, args=["--retries", "0"], time_scale=SCALE)
    daemon.start()
    try:
        small_batches(daemon, modem)
        thousand(daemon)
    finally:
        daemon.stop()
        modem.close()


run(steps)
