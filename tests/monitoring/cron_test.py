"""The cron line of docs/monitoring.md, run as cron runs it: its command
through /bin/sh with nothing of the test's environment but what cron gives
(HOME, LOGNAME, SHELL and PATH=/usr/bin:/bin, with the built kotobel2-send
put before them), and no terminal. The page reaches the user's queue,
made where the line names it, with the user as its submitter.

    cron_test.py SOURCE_DIR KOTOBEL2-SEND
"""

import os
import pwd
import re
import subprocess
import sys

from gateway import SETTINGS, Folder, check, queue_rows, run, write_settings

SOURCE, SEND = sys.argv[1], os.path.realpath(sys.argv[2])


def steps():
    text = open(os.path.join(SOURCE, "docs", "monitoring.md"), encoding="utf-8").read()
    lines = re.findall(r"```\n(0 7 \* \* \* .*)\n```", text)
    check(len(lines) == 1, f"docs/monitoring.md has one cron line: {lines}")
    readme = open(os.path.join(SOURCE, "README.md"), encoding="utf-8").read()
    check(f"```\n{lines[0]}\n```" in readme, "the README has the cron line of docs/monitoring.md")
    command = lines[0].split(None, 5)[5]
    folder = str(Folder("cron"))
    home = os.path.join(folder, "home")
    os.makedirs(os.path.join(home, ".local", "share", "kotobel2"))
    write_settings(os.path.join(home, ".local", "share", "kotobel2", "KOTOBEL2.INI"), SETTINGS.format(link="/dev/null"))
    os.makedirs(os.path.join(folder, "bin"))
    os.symlink(SEND, os.path.join(folder, "bin", "kotobel2-send"))
    user = pwd.getpwuid(os.getuid()).pw_name
    result = subprocess.run(["env", "-i", f"HOME={home}", f"LOGNAME={user}", "SHELL=/bin/sh",
                             f"PATH={folder}/bin:/usr/bin:/bin", "/bin/sh", "-c", command],
                            stdin=subprocess.DEVNULL, capture_output=True, timeout=60, start_new_session=True)
    check(result.returncode == 0 and result.stderr == b"", f"the cron line: {result.returncode} {result.stderr!r}")
    queue = os.path.join(home, ".local", "state", "kotobel2", "queue.db")
    pages, _ = queue_rows(queue)
    check([(p[1], p[3], p[7]) for p in pages.values()] == [("やまだ たろう", "queued", b"OHAYO")], f"the queue: {pages}")
    check(result.stdout.decode().split() == [str(next(iter(pages)))], f"the id printed: {result.stdout!r}")


run(steps)
