"""The virtual modem's terminal for a program of another user: with
--group GROUP the modem, run as root, gives its pseudo-terminal to that
group with mode 0660, and a program running as an unprivileged user in the
group (nobody, with dialout as its only group, through setpriv) opens it and
is answered; without --group the same program is refused. As root only
(skipped otherwise): only root can start a program as another user.

Usage: terminal_group_test.py MODEM
"""

import grp
import os
import shutil
import stat
import subprocess
import sys
import tempfile

from modem_harness import Modem, check, run_main, skip

GROUP = "dialout"
# The program of the other user: opens the port, sends AT, prints the answer.
OPENER = r"""
import os, select, sys, termios, tty
try:
    fd = os.open(sys.argv[1], os.O_RDWR | os.O_NOCTTY | os.O_NONBLOCK)
except OSError as e:
    print(f"refused: {e.strerror}")
    sys.exit(3)
tty.setraw(fd, termios.TCSANOW)
os.write(fd, b"AT\r")
answer = b""
for _ in range(50):
    if select.select([fd], [], [], 0.1)[0]:
        answer += os.read(fd, 256)
    if b"OK" in answer:
        break
print(answer.decode(errors="replace").strip())
"""


def as_other_user(link):
    return subprocess.run(["setpriv", "--reuid=nobody", "--regid=nogroup", f"--groups={GROUP}",
                           sys.executable, "-c", OPENER, link], capture_output=True, text=True, timeout=30)


def main():
    exe = sys.argv[1]
    if os.geteuid() != 0:
        skip("starting a program as another user needs root")
    if not shutil.which("setpriv"):
        skip("setpriv is not installed")
    try:
        gid = grp.getgrnam(GROUP).gr_gid
    except KeyError:
        skip(f"there is no group {GROUP}")
    with tempfile.TemporaryDirectory() as folder:
        # The other user must reach the link.
        os.chmod(folder, 0o755)
        for args, reaches in (([], False), (["--group", GROUP], True)):
            sub = tempfile.mkdtemp(dir=folder)
            os.chmod(sub, 0o755)
            modem = Modem(exe, sub, args)
            try:
                slave = os.stat(modem.link)
                result = as_other_user(modem.link)
            finally:
                modem.close()
            what = " ".join(args) or "without --group"
            if reaches:
                check(slave.st_gid == gid and stat.S_IMODE(slave.st_mode) == 0o660,
                      f"{what}: the terminal has group {slave.st_gid} and mode {stat.S_IMODE(slave.st_mode):04o}")
                check(result.returncode == 0 and "OK" in result.stdout,
                      f"{what}: the other user got {result.returncode} {result.stdout!r} {result.stderr!r}")
            else:
                check(result.returncode == 3, f"{what}: the other user was not refused: {result.stdout!r}")
            print(f"{what}: {result.stdout.strip()}")
        # A group that does not exist is named.
        result = subprocess.run([exe, "--link", os.path.join(folder, "m"), "--group", "no-such-group-kb2"],
                                capture_output=True, text=True, timeout=30)
        check(result.returncode == 2 and "unknown group 'no-such-group-kb2'" in result.stderr,
              f"an unknown group: exit {result.returncode}, {result.stderr!r}")


if __name__ == "__main__":
    run_main(main)
