"""Several lines in one gateway, each a virtual modem of its own on a
pseudo-terminal, named in the settings file's [Lines] section:

- every page is dialled once, counted from the modems' own logs, and the
  pages are spread over the lines, which send at the same time;
- a modem killed between its line's initialisation and the dial takes its
  line out of service (one log line), and the page is dialled on another
  line without spending a try; kotobel2-send --queue shows the lines;
- a line limited to a carrier or to number prefixes never dials a page
  that it does not reach.

    lines_test.py KOTOBEL2-SEND KOTOBEL2D FAKEMODEM
"""

import os
import re
import subprocess
import sys

from gateway import (SETTINGS, Daemon, FakeModem, Folder, check, most_at_once, page, queue_rows, run, wait_until,
                     write_settings)

SEND, DAEMON, FAKEMODEM = sys.argv[1], sys.argv[2], sys.argv[3]


def start_modems(folder, count, time_scale):
    modems = []
    for n in range(1, count + 1):
        sub = os.path.join(folder, f"m{n}")
        os.mkdir(sub)
        modems.append(FakeModem(FAKEMODEM, sub, time_scale=time_scale))
    return modems


def lines_settings(modems, limits=None):
    """The test's settings with modem n on port COMn, line n; limits maps
    a line's number to the [Lines] keys that limit it."""
    ports = "".join(f"COM{n}={m.link}\n" for n, m in enumerate(modems, 1))
    text = SETTINGS.replace("COM1={link}\n", ports)
    lines = "[Lines]\n"
    for n in range(2, len(modems) + 1):
        lines += f"Line{n}Port=COM{n}\n"
    for n, keys in (limits or {}).items():
        for key, value in keys.items():
            lines += f"Line{n}{key}={value}\n"
    return text + lines


def dials(modems):
    """The ATD command lines of each modem, read from its own log."""
    return [[command for _, command in m.commands() if command.upper().startswith("ATD")] for m in modems]


def start(folder, modems, time_scale, limits=None, args=()):
    settings = os.path.join(folder, "KOTOBEL2.INI")
    write_settings(settings, lines_settings(modems, limits))
    daemon = Daemon(DAEMON, folder, settings, time_scale=time_scale, args=list(args))
    daemon.start()
    return daemon


def wait_all_sent(daemon, ids, timeout=120):
    wait_until("every page to be sent",
               lambda: all(queue_rows(daemon.queue)[0][i][3] == "sent" for i in ids), timeout)


def every_page_once(folder):
    modems = start_modems(folder, 4, 0.05)
    daemon = start(folder, modems, 0.05)
    try:
        client = daemon.client()
        messages = [str(1000 + n) for n in range(12)]
        ids = [page(client, "やまだ たろう", m)[0] for m in messages]
        client.close()
        wait_all_sent(daemon, ids)
        per_modem = dials(modems)
        every = [d for ds in per_modem for d in ds]
        for m in messages:
            count = sum(1 for d in every if f",,,{m}##" in d)
            check(count == 1, f"message {m} dialled {count} times: {per_modem}")
        check(len(every) == len(messages), f"dials beyond the pages: {per_modem}")
        check(all(per_modem), f"a line sent nothing: {[len(d) for d in per_modem]}")
        pages = queue_rows(daemon.queue)[0]
        check(all(pages[i][4] == 1 for i in ids), f"a page took more than one try: {pages}")
        # The lines send at the same time: at some moment all four hold a
        # page, by the queue's times of each try's start and end.
        check(most_at_once(daemon, ids) == 4, f"at most {most_at_once(daemon, ids)} pages sent at once")
        code, out, err = run_send(f"--queue={daemon.queue}")
        check(code == 0 and "LINES" in out, f"--queue without the lines: {code} {out} {err}")
        listed = [line.split()[0] for line in out.split("LINES", 1)[1].splitlines()[2:]]
        check(listed == ["1", "2", "3", "4"], f"the lines listed: {out}")
    finally:
        daemon.stop()
        for m in modems:
            m.close()


def run_send(*args):
    result = subprocess.run([SEND, *args], capture_output=True, timeout=60)
    return result.returncode, result.stdout.decode("utf-8", "replace"), result.stderr.decode("utf-8", "replace")


def killed_line(folder):
    # Scaled to half: the dial comes 1 s after the initialisation, time
    # enough to kill the modem in between.
    modems = start_modems(folder, 4, 0.5)
    daemon = start(folder, modems, 0.5)
    try:
        client = daemon.client()
        [first] = page(client, "やまだ たろう", "2001")

        def initialised():
            for n, m in enumerate(modems):
                if any(command.upper().startswith("ATZ") for _, command in m.commands()):
                    return n + 1
            return None
        victim = wait_until("a line to initialise its modem", initialised)
        modems[victim - 1].process.kill()
        modems[victim - 1].process.wait()
        # The port is gone, as an unplugged one is: its link no longer
        # leads to a pseudo-terminal number that another program may get.
        os.unlink(modems[victim - 1].link)
        wait_all_sent(daemon, [first])
        per_modem = dials(modems)
        count = sum(1 for ds in per_modem for d in ds if ",,,2001##" in d)
        check(count == 1 and not per_modem[victim - 1], f"the page's dials: {per_modem}")
        pages, events = queue_rows(daemon.queue)
        check(pages[first][4] == 1, f"the failed line spent a try: {pages[first]} {events[first]}")
        check([s for s, _, _ in events[first]] == ["queued", "sending", "queued", "sending", "sent"],
              f"the page's history: {events[first]}")
        log = daemon.log_text()
        check(log.count(f"line {victim} (COM{victim}): out of service") == 1, f"the log: {log}")
        # The other lines go on.
        [second] = page(client, "すずき はなこ", "2002")
        client.close()
        wait_all_sent(daemon, [second])
        code, out, _ = run_send(f"--queue={daemon.queue}")
        victim_row = [line for line in out.split("LINES", 1)[-1].splitlines() if line.startswith(f"{victim} ")]
        check(code == 0 and victim_row and "out of service" in victim_row[0], f"--queue: {out}")
        check(log.count("out of service") == daemon.log_text().count("out of service"), "")
    finally:
        daemon.stop()
        for m in modems:
            if m.process.poll() is None:
                m.close()


def limited_lines(folder):
    modems = start_modems(folder, 3, 0.05)
    # Line 3 takes what the others leave but for 0201...; line 4 names a
    # port that the dialer refuses, line 5 a carrier that does not exist:
    # both are left out, each with a line in the log.
    limits = {1: {"Carriers": "NTT DOCOMO"}, 2: {"Prefixes": "0207, 0300"}, 3: {"Prefixes": "03,0207"},
              4: {"Port": "COM5"}, 5: {"Port": "COM2", "Carriers": "NTT"}}
    daemon = start(folder, modems, 0.05, limits)
    try:
        log = daemon.log_text()
        check("Line4Port: COM5 is no port name" in log and "line 4 is left out" in log, f"line 4: {log}")
        check("Line5Carriers: no such carrier: NTT; line 5 is left out" in log, f"line 5: {log}")
        client = daemon.client()
        # A number that no line reaches is refused, not queued for ever.
        write_settings(daemon.settings, lines_settings(modems, limits).replace("登録数=03", "登録数=04").replace(
            "[Ports]", "登録名称04=さとう\n登録番号04=0901234567\n会社名04=TOKYO TELE-MESSAGE\n[Ports]"))
        code, text = client.cmd("PAGE さとう")
        check(code == 550 and "no line of the gateway sends to さとう (0901234567)" in text, f"{code} {text}")
        client.cmd("RESE")
        ids = []
        for n in range(4):
            for who in ("やまだ たろう", "すずき はなこ", "たなか じろう"):
                ids += page(client, who, str(3000 + len(ids)))
        client.close()
        wait_all_sent(daemon, ids)
        first, second, third = dials(modems)
        check(all("ATDT02" in d for d in first), f"line 1 dialled another carrier: {first}")
        check(all("ATDT0207" in d for d in second), f"line 2 dialled another number: {second}")
        check(len(first) + len(second) + len(third) == len(ids), f"the dials: {first} {second} {third}")
        check(not any("ATDT0201" in d for d in third), f"line 3 dialled another number: {third}")
        check(sum("ATDT0301234567" in d for d in third) == 4, f"the pages to Tokyo: {third}")
    finally:
        daemon.stop()
        for m in modems:
            m.close()


def steps():
    for case in (every_page_once, killed_line, limited_lines):
        case(str(Folder("lines")))


run(steps)
