"""The SIP account file as the software modem reads it at start: a file
that group or others may read is refused, as ssh refuses a readable key;
a line it does not know is named by its number, never shown; neither
message holds the password. Runs without a network: the modem stops before
it would send anything.

Usage: account_file_test.py MODEM
"""

import os
import subprocess
import sys
import tempfile

from modem_harness import check, run_main

PASSWORD = "hunter2-Secret"

ROWS = [
    # (what, mode, text, words the message must hold)
    ("readable by the group", 0o640, f"user = a\ndomain = 127.0.0.1\npassword = {PASSWORD}\n"
     "uri = sip:{number}@127.0.0.1\n", ["0640", "too open"]),
    ("readable by all", 0o644, f"user = a\ndomain = 127.0.0.1\npassword = {PASSWORD}\n"
     "uri = sip:{number}@127.0.0.1\n", ["0644"]),
    ("an unknown line", 0o600, f"user = a\npasword = {PASSWORD}\nuri = sip:{{number}}@127.0.0.1\n", [":2:"]),
    ("a uri without the number", 0o600, "user = a\ndomain = 127.0.0.1\nuri = sip:pager@127.0.0.1\n",
     ["{number}"]),
    ("no user", 0o600, "domain = 127.0.0.1\nuri = sip:{number}@127.0.0.1\n", ["user"]),
]


def main():
    exe = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        for what, mode, text, words in ROWS:
            account = os.path.join(folder, "account")
            with open(account, "w") as f:
                f.write(text)
            os.chmod(account, mode)
            link = os.path.join(folder, "modem")
            result = subprocess.run([exe, "--link", link, "--line", "sip", "--account", account],
                                    capture_output=True, text=True, timeout=30)
            message = result.stderr
            check(result.returncode == 1, f"{what}: exit {result.returncode}, {message!r}")
            check(not os.path.lexists(link), f"{what}: the modem made its link")
            check(PASSWORD not in message + result.stdout, f"{what}: the password was shown")
            for word in words:
                check(word in message, f"{what}: {message!r} does not say {word!r}")
            print(f"{what}: {message.strip()}")
        # The SIP line needs an account, and an account needs the SIP line.
        for args in (["--line", "sip"], ["--account", account]):
            result = subprocess.run([exe, "--link", os.path.join(folder, "m"), *args],
                                    capture_output=True, text=True, timeout=30)
            check(result.returncode == 2, f"{args}: exit {result.returncode}")


if __name__ == "__main__":
    run_main(main)
