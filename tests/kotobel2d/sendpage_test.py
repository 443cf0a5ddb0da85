"""HylaFAX's sendpage (Debian's hylafax-client) pages through kotobel2d
as it is: it logs in with a user and no password, sets a service level
with LEVE, and sends the message on its command line or from its standard
input. Its configuration is private to the test: a HOME of its own with a
.hylarc that names the daemon's address and port.

    sendpage_test.py KOTOBEL2D FAKEMODEM
"""

import os
import shutil
import subprocess
import sys

from gateway import SETTINGS, Daemon, FakeModem, Folder, check, queue_rows, run, wait_until, write_settings

DAEMON, FAKEMODEM = sys.argv[1], sys.argv[2]
SCALE = 0.01


def sendpage(folder, args, stdin=b""):
    env = dict(os.environ, HOME=folder)
    env.pop("SNPPSERVER", None)
    result = subprocess.run(["sendpage", *args], input=stdin, env=env, capture_output=True, timeout=60)
    print(f"sendpage {' '.join(args)}: {result.returncode} {result.stdout!r} {result.stderr!r}")
    check(result.returncode == 0, f"sendpage {args}: {result.returncode} {result.stderr!r}")
    return result


def steps():
    check(shutil.which("sendpage"), "sendpage is not installed (hylafax-client, scripts/setup-debian test)")
    folder = str(Folder("sendpage"))
    settings = os.path.join(folder, "KOTOBEL2.INI")
    modem = FakeModem(FAKEMODEM, folder, time_scale=SCALE, start=False)
    write_settings(settings, SETTINGS.format(link=modem.link))
    modem.start()
    daemon = Daemon(DAEMON, folder, settings, args=["--retries", "0"], time_scale=SCALE)
    daemon.start()
    try:
        with open(os.path.join(folder, ".hylarc"), "w") as f:
            f.write(f"Host: 127.0.0.1\nPort: {daemon.port}\n")
        sendpage(folder, ["-p", "1", "1234"])
        sendpage(folder, ["-p", "やまだ たろう", "-p", "2", "5678"])
        sendpage(folder, ["-p", "3"], stdin=b"90\n")
        pages, _ = queue_rows(daemon.queue)
        got = sorted((row[1], row[7]) for row in pages.values())
        expected = sorted([("やまだ たろう", b"1234"), ("やまだ たろう", b"5678"), ("すずき はなこ", b"5678"),
                           ("たなか じろう", b"90")])
        check(got == expected, f"the pages queued: {got}")
        dials = wait_until("four dials", lambda: (lambda d: len(d) >= 4 and d)(
            [c for _, c in modem.commands() if c.startswith("ATDT")]), 60)
        print(f"{len(dials)} dials on the modem")
        log = daemon.log_text()
        check("LOGI accepted for" in log, f"sendpage's login is not in the log: {log}")
    finally:
        daemon.stop()
        modem.close()


run(steps)
