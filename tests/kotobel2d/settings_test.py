"""The gateway's settings file: a file that cannot be read is told in the
same words as kotobel2-send tells it, at the start and in the reply to
PAGE.

    settings_test.py KOTOBEL2-SEND KOTOBEL2D FAKEMODEM
"""

import os
import subprocess
import sys

from gateway import Daemon, Folder, check, run

SEND, DAEMON, FAKEMODEM = sys.argv[1], sys.argv[2], sys.argv[3]


def missing_file(folder):
    missing = os.path.join(folder, "none.ini")
    words = f"cannot read the settings file {missing}: No such file or directory"
    shell = subprocess.run([SEND, "--settings", missing, "--to", "1", "A"], capture_output=True, timeout=60)
    check(shell.returncode == 3 and shell.stderr.decode() == f"kotobel2-send: {words}\n",
          f"kotobel2-send on a missing file: {shell.returncode} {shell.stderr!r}")
    daemon = Daemon(DAEMON, folder, missing)
    daemon.start()
    try:
        client = daemon.client()
        code, text = client.cmd("PAGE 1")
        client.close()
    finally:
        daemon.stop()
    check(words in daemon.log_text(), f"the start on a missing file: {daemon.log_text()}")
    check(code == 550 and text.endswith(words), f"PAGE on a missing file: {code} {text}")


def steps():
    folder = str(Folder("settings"))
    missing_file(folder)


run(steps)
