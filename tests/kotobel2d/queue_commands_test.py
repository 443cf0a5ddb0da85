"""kotobel2-send --queue and --cancel on the queue of a running kotobel2d:
the list shows each page with its state and tries, a cancelled page is
never dialled, and pages that do not wait cannot be cancelled.

    queue_commands_test.py KOTOBEL2D FAKEMODEM KOTOBEL2-SEND
"""

import os
import subprocess
import sys
import time
from datetime import datetime, timedelta, timezone

from gateway import SETTINGS, Daemon, FakeModem, Folder, check, page, queue_rows, run, wait_until, write_settings

DAEMON, FAKEMODEM, SEND = sys.argv[1], sys.argv[2], sys.argv[3]
SCALE = 0.02


def send(*args):
    result = subprocess.run([SEND, *args], capture_output=True, timeout=60)
    return result.returncode, result.stdout.decode("utf-8"), result.stderr.decode("utf-8")


def hold_in(seconds):
    return (datetime.now(timezone.utc) + timedelta(seconds=seconds)).strftime("HOLD %y%m%d%H%M%S +0000")


def steps():
    folder = str(Folder("queuecmds"))
    settings = os.path.join(folder, "KOTOBEL2.INI")
    modem = FakeModem(FAKEMODEM, folder, time_scale=SCALE)
    write_settings(settings, SETTINGS.format(link=modem.link))
    daemon = Daemon(DAEMON, folder, settings, time_scale=SCALE)
    daemon.start()
    try:
        client = daemon.client()
        [sent] = page(client, "すずき はなこ", "123")
        check(client.cmd(hold_in(4))[0] == 250, "HOLD")
        [held] = page(client, "やまだ たろう", "456")
        wait_until("the first page to be sent", lambda: queue_rows(daemon.queue)[0][sent][3] == "sent")

        # --queue takes its file as kotobel2d does, or after "=".
        code, out, err = send("--queue", daemon.queue)
        check(code == 0, f"--queue FILE: {code} {err}")
        check(send(f"--queue={daemon.queue}")[1] == out, "--queue=FILE lists the same as --queue FILE")
        lines = out.splitlines()
        check(lines[0].split()[:4] == ["ID", "RECIPIENT", "STATE", "TRIES"], f"the heading: {lines[0]!r}")
        rows = {line.split()[0]: line for line in lines[1:]}
        check("すずき はなこ" in rows[str(sent)] and " sent " in rows[str(sent)], f"the sent page: {rows}")
        check("やまだ たろう" in rows[str(held)] and " queued " in rows[str(held)] and "due " in rows[str(held)],
              f"the held page: {rows}")
        # Each page's text as the pager shows it, and who handed it in.
        check(" 123 " in rows[str(sent)] and " 456 " in rows[str(held)] and "TEXT" in lines[0]
              and "FROM" in lines[0], f"the texts: {out}")
        # The columns line up: the state starts at one place on every line.
        starts = {line.index(line.split()[3]) for line in lines[1:]}
        check(len(starts) == 1, f"the columns do not line up:\n{out}")

        code, _, err = send("--queue", daemon.queue, "--cancel", str(held))
        check(code == 0, f"--cancel of a waiting page: {code} {err}")
        code, _, err = send("--cancel", str(held), f"--queue={daemon.queue}")
        check(code == 8 and "cancelled" in err, f"--cancel again: {code} {err}")
        code, _, err = send(f"--cancel={sent}", f"--queue={daemon.queue}")
        check(code == 8 and "sent" in err, f"--cancel of a sent page: {code} {err}")
        check(send("--cancel", "999", f"--queue={daemon.queue}")[0] == 8, "--cancel of no page")
        check(send("--cancel", "x")[0] == 2, "--cancel of no number")
        check(send("--queue", "--to", "1")[0] == 2, "--queue with a send's options")
        check(send("--queue", daemon.queue, "A")[0] == 2, "--queue with a message")
        check(send("--queue=")[0] == 2, "--queue= without a file")
        check(send(f"--queue={folder}/none.db")[0] == 7, "--queue of no queue")

        # The held page's time passes; the cancelled page is never dialled.
        time.sleep(6)
        pages, events = queue_rows(daemon.queue)
        check(pages[held][3] == "cancelled", f"the cancelled page: {pages[held]}")
        check([s for s, _, _ in events[held]] == ["queued", "cancelled"], f"its rows: {events[held]}")
        dials = [arg for _, arg in modem.commands() if arg.startswith("ATDT")]
        check(dials == [r"ATDT0301234567,,123#\r"], f"the dials: {dials}")
        client.close()
    finally:
        daemon.stop()
        modem.close()


run(steps)
