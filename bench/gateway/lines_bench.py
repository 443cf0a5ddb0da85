"""Pages an hour through 1, 4 and 8 lines, each a virtual modem, with the
gateway's periods and the modems' scaled alike (--time-scale), as ratios
measured in one run: the rate of N lines against N times the rate of one
(goal: at least 0.95). The rounds take turns, so that a slow moment of the
machine weighs on every count of lines alike; the best round of each
counts.

    lines_bench.py KOTOBEL2D FAKEMODEM [--scale F] [--pages-per-line N] [--rounds N]

A rate is pages over the time from the first claim to the last page's
end, as the queue recorded them, divided by the scale: pages an hour of
real sending.
"""

import argparse
import os
import shutil
import sqlite3
import tempfile

from gateway import SETTINGS, Daemon, FakeModem, check, page, wait_until, write_settings


def port(n):
    # The port names begin with COM1 to COM4, as the window's do.
    return "COM1" if n == 1 else f"COM1{n}"


def settings_for(modems):
    ports = "".join(f"{port(n)}={m.link}\n" for n, m in enumerate(modems, 1))
    lines = "".join(f"Line{n}Port={port(n)}\n" for n in range(2, len(modems) + 1))
    return SETTINGS.replace("COM1={link}\n", ports) + "[Lines]\n" + lines


def one_round(daemon_exe, modem_exe, lines, pages, scale, folder):
    """Pages an hour of real sending through this many lines."""
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    modems = []
    for n in range(1, lines + 1):
        sub = os.path.join(folder, f"m{n}")
        os.mkdir(sub)
        modems.append(FakeModem(modem_exe, sub, time_scale=scale))
    settings = os.path.join(folder, "KOTOBEL2.INI")
    write_settings(settings, settings_for(modems))
    daemon = Daemon(daemon_exe, folder, settings, time_scale=scale)
    daemon.start()
    try:
        client = daemon.client()
        for n in range(pages):
            check(isinstance(page(client, "やまだ たろう", str(100 + n)), list), "a page refused")
        client.close()
        db = sqlite3.connect(f"file:{daemon.queue}?mode=ro", uri=True, timeout=30)
        try:
            wait_until("every page to be sent", lambda: db.execute(
                "SELECT count(*) FROM pages WHERE state = 'sent'").fetchone()[0] == pages, 600)
            first, last = db.execute(
                "SELECT min(at), max(at) FROM events WHERE state IN ('sending', 'sent')").fetchone()
        finally:
            db.close()
    finally:
        daemon.stop()
        for m in modems:
            m.close()
    seconds = (last - first) / 1000 / scale
    return pages / seconds * 3600


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("daemon")
    parser.add_argument("modem")
    parser.add_argument("--scale", type=float, default=0.02)
    parser.add_argument("--pages-per-line", type=int, default=8)
    parser.add_argument("--rounds", type=int, default=2)
    args = parser.parse_args()
    folder = tempfile.mkdtemp(prefix="lines-bench.", dir=os.environ.get("TMPDIR"))
    counts = (1, 4, 8)
    try:
        rates = {n: [] for n in counts}
        for _ in range(args.rounds):
            for n in counts:
                rates[n].append(one_round(args.daemon, args.modem, n, n * args.pages_per_line, args.scale,
                                          os.path.join(folder, "r")))
        best = {n: max(values) for n, values in rates.items()}
        for n in counts:
            ratio = best[n] / (n * best[1])
            print(f"{n} line(s): {best[n]:.0f} pages an hour; against {n} x one line's {best[1]:.0f}: "
                  f"ratio {ratio:.3f} (goal: at least 0.95)")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


main()
