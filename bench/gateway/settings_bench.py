"""What a page costs the gateway as its phone book grows: the daemon's CPU
time for pages to a book of 99 entries against one of a single entry, in
rounds that take turns, as a ratio measured in one run. The settings are
loaded once and not for each page, so the ratio should stay near 1 (goal:
at most 1.2). With --before DAEMON, the same pages through another build
of the daemon, and the ratio of the two on the 99-entry book.

    settings_bench.py DAEMON [--before DAEMON] [--pages N] [--rounds N]

The pages are held for 2099 and the modem is missing, so no page is sent;
every SEND is committed to the queue as usual.
"""

import argparse
import os
import re
import shutil
import tempfile

from gateway import Daemon, check, write_settings

TICKS = os.sysconf("SC_CLK_TCK")


def book(entries):
    lines = ["[モデム情報]", "初期化コマンド=ATZ", "ポート=COM1", "回線タイプ=TONE", "[送信情報]",
             "NTT DOCOMO終了コード=##", "NTT DOCOMO WAIT=03", "TOKYO TELE-MESSAGE終了コード=#",
             "TOKYO TELE-MESSAGE WAIT=02", "[登録情報]", f"登録数={entries:02d}", "最終コール番号=01"]
    for n in range(1, entries + 1):
        lines += [f"登録名称{n:02d}=なまえ {n:02d}", f"登録番号{n:02d}=02012345{n:02d}", f"会社名{n:02d}=NTT DOCOMO"]
    return "\n".join(lines + ["[Ports]", "COM1=/nonexistent"]) + "\n"


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def round_cpu(exe, entries, pages, folder):
    """The daemon's CPU seconds a page, for pages to every entry in turn."""
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    settings = os.path.join(folder, "KOTOBEL2.INI")
    write_settings(settings, book(entries))
    # A file changed less than a second ago is read once more after that
    # second; the rounds measure a settled file.
    stamp = os.stat(settings).st_mtime - 2
    os.utime(settings, (stamp, stamp))
    daemon = Daemon(exe, folder, settings, time_scale=1.0)
    daemon.start()
    try:
        client = daemon.client()
        start = cpu_seconds(daemon.process.pid)
        for n in range(pages):
            for line in (f"PAGE なまえ {1 + n % entries:02d}", "HOLD 991231235959 +0000", "MESS 123", "SEND"):
                code, text = client.cmd(line)
                check(code == 250, f"{line}: {code} {text}")
        used = cpu_seconds(daemon.process.pid) - start
        client.cmd("QUIT")
        client.close()
    finally:
        daemon.stop()
    return used / pages


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("daemon")
    parser.add_argument("--before")
    parser.add_argument("--pages", type=int, default=1000)
    parser.add_argument("--rounds", type=int, default=3)
    args = parser.parse_args()
    folder = tempfile.mkdtemp(prefix="settings-bench.", dir=os.environ.get("TMPDIR"))
    try:
        builds = [("now", args.daemon)] + ([("before", args.before)] if args.before else [])
        cost = {(name, entries): [] for name, _ in builds for entries in (1, 99)}
        for _ in range(args.rounds):
            for name, exe in builds:
                for entries in (1, 99):
                    cost[(name, entries)].append(round_cpu(exe, entries, args.pages, os.path.join(folder, "r")))
        best = {key: min(values) for key, values in cost.items()}
        for name, _ in builds:
            ratio = best[(name, 99)] / best[(name, 1)]
            print(f"{name}: CPU a page {best[(name, 1)] * 1e6:.0f} us with 1 entry, {best[(name, 99)] * 1e6:.0f} us "
                  f"with 99 entries: ratio {ratio:.2f} (goal for now: at most 1.2)")
        if args.before:
            print(f"99 entries, now against before: {best[('now', 99)] / best[('before', 99)]:.2f}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


main()
