"""A send from the window through the software modem's SIP line to the
virtual pager on the loopback address, as ./run connects them: the pager
must show the text typed, decoded from the call, with the recipient's name,
on standard output and in its web server's pages.

Usage: pager_send_test.py KOTOBEL2 MODEM PAGER
"""

import json
import os
import sys
import tempfile
import urllib.request

from harness import FakeModem, Failure, Program, XServer, check
from pager_harness import PHONE_BOOK, Pager, write_sjis

TEXT = "OK 5"


def steps(folder, program_exe, modem_exe, pager_exe):
    parts = []
    try:
        book = write_sjis(os.path.join(folder, "book.ini"), PHONE_BOOK.format(link="/dev/null"))
        pager = Pager(pager_exe, ["--sip", "127.0.0.1:0", "--phone-book", book, "--http", "127.0.0.1:0"])
        parts.append(pager)
        port = pager.sip_port()
        account = os.path.join(folder, "account")
        with open(account, "w") as f:
            f.write(f"user = kotobel2\ndomain = 127.0.0.1\nuri = sip:{{number}}@127.0.0.1:{port}\n")
        os.chmod(account, 0o600)
        modem = FakeModem(modem_exe, folder, ["--line", "sip", "--account", account])
        parts.append(modem)
        xserver = XServer("1024x768", os.path.join(folder, "xvfb.log"))
        parts.append(xserver)
        program = Program(program_exe, folder, xserver)
        parts.append(program)
        program.write_settings(PHONE_BOOK.format(link=modem.link))
        program.start()

        program.type(TEXT)
        program.key("Return")
        page = pager.wait_pages(1, "the page on the pager", timeout=60)[0]
        # Stop, as the user does once the pager has it: the modem hangs up.
        program.key("Return")
        check(page["pager"]["name"] == "やまだ" and page["state"] == "complete" and page["readings"][0] == TEXT,
              f"the pager shows {TEXT!r} for やまだ, the recipient chosen: {page}")
        with urllib.request.urlopen(pager.url() + "v1/pages", timeout=10) as answer:
            pages = json.load(answer)
        check([p["readings"][0] for p in pages] == [TEXT], f"the web server has the page: {pages}")
        program.key("Escape")
        program.wait_for_exit()
        print(f"the pager showed {TEXT!r}, code {page['code']}")
    finally:
        for part in reversed(parts):
            part.close()


def main():
    with tempfile.TemporaryDirectory(prefix="kotobel2-e2e-pager-") as folder:
        try:
            steps(folder, *sys.argv[1:4])
        except Failure as failure:
            print(f"e2e pager send: FAILED: {failure}")
            for name in ("modem.log", "program.log"):
                path = os.path.join(folder, name)
                if os.path.exists(path):
                    print(f"  {name}:\n" + open(path, errors="replace").read())
            sys.exit(1)
    print("e2e pager send: passed")


if __name__ == "__main__":
    main()
