"""No core file of the software modem, whose memory holds the SIP
password: its core file size limit is 0 and it is not dumpable, which the
system shows as its /proc files belonging to root while it runs as another
user (and which keeps a debugger of that user, gcore, from reading it). As
root the modem runs as nobody through setpriv; as a normal user, as that
user.

Usage: core_test.py MODEM
"""

import os
import shutil
import sys
import tempfile

from modem_harness import Modem, check, run_main, skip


def main():
    exe = sys.argv[1]
    prefix = []
    if os.geteuid() == 0:
        if not shutil.which("setpriv"):
            skip("setpriv is not installed")
        prefix = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]
    with tempfile.TemporaryDirectory() as folder:
        os.chmod(folder, 0o777)
        modem = Modem(exe, folder, [], prefix=prefix)
        try:
            pid = modem.process.pid
            with open(f"/proc/{pid}/limits") as f:
                core = [line.split()[4:6] for line in f if line.startswith("Max core file size")]
            with open(f"/proc/{pid}/status") as f:
                uid = int(next(line for line in f if line.startswith("Uid:")).split()[1])
            owner = os.stat(f"/proc/{pid}/status").st_uid
        finally:
            modem.close()
    check(core == [["0", "0"]], f"the core file size limit is {core}")
    check(uid != 0, "the modem runs as root")
    check(owner == 0, f"the modem's /proc files belong to {owner}: it is dumpable")
    print(f"core limit {core[0]}, /proc/{pid} owned by root while the modem runs as {uid}")


if __name__ == "__main__":
    run_main(main)
