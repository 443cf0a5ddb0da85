"""The software modem's SIP line calls kotobel2-pager on loopback, and the
pager shows what was sent: kotobel2-send's texts for both carriers (one at
each carrier's limit), dials keyed straight into the modem (an invalid
code, a call cut short, a dial without a pause, a number of no pager),
garbage on the pager's ports, the bounds of calls at once and of a call's
length, and a page that the gateway kotobel2d takes over SNPP.

Usage: sip_pager_test.py CASE PAGER FAKEMODEM KOTOBEL2-SEND PAGERCODE KOTOBEL2D FOLDER
"""

import os
import socket
import subprocess
import sys
import tty

from pager_harness import PHONE_BOOK, Pager, check, run, run_in_folder, stop_process, wait_until, write_sjis
from kotobel2_testing import FakeModem

CASE, PAGER, FAKEMODEM, SEND, PAGERCODE, KOTOBEL2D = sys.argv[1:7]
DOCOMO = "0201234567"
TOKYO = "0301234567"


def modem_on(folder, name, port, after_number=""):
    """A software modem of its own folder whose SIP line calls the pager;
    after_number goes into the called URI after the number."""
    where = os.path.join(folder, name)
    os.makedirs(where, exist_ok=True)
    account = os.path.join(where, "account")
    with open(account, "w") as f:
        f.write(f"user = kotobel2\ndomain = 127.0.0.1\nuri = sip:{{number}}{after_number}@127.0.0.1:{port}\n")
    os.chmod(account, 0o600)
    return FakeModem(FAKEMODEM, where, ["--line", "sip", "--account", account, "--time-scale", "0.01"])


def dial(modem, dial_string, until="HANGUP"):
    """Keys a dial into the modem's port and waits for its end."""
    before = len(modem.events(until))
    fd = os.open(modem.link, os.O_RDWR | os.O_NOCTTY)
    try:
        tty.setraw(fd)
        os.write(fd, f"ATDT{dial_string}\r".encode())
        wait_until(f"the modem's {until} of {dial_string}", lambda: len(modem.events(until)) > before, timeout=60)
    finally:
        os.close(fd)


def start_pager(folder, *args):
    book = write_sjis(os.path.join(folder, "KOTOBEL2.INI"), PHONE_BOOK.format(link="/dev/null"))
    pager = Pager(PAGER, ["--sip", "127.0.0.1:0", "--phone-book", book, *args])
    return pager, pager.sip_port()


def case_send(folder):
    pager, port = start_pager(folder)
    modem = modem_on(folder, "modem", port)
    try:
        settings = write_sjis(os.path.join(folder, "send.ini"), PHONE_BOOK.format(link=modem.link))
        sends = [
            # (recipient, text typed, carrier)
            ("1", "ｶﾞﾝﾊﾞﾚ", "docomo"),        # 12 units: NTT DOCOMO's limit
            ("1", "03-1234-5678", "docomo"),
            ("2", "ｺﾝﾆﾁﾊ", "tokyo"),
            ("2", "ABCDEFGHI", "tokyo"),      # 2 + 18 units: Tokyo Telemessage's limit
        ]
        for n, (recipient, text, carrier) in enumerate(sends, start=1):
            code = run([PAGERCODE, "--end", "#" if carrier == "tokyo" else "##"]
                       + (["--tokyo"] if carrier == "tokyo" else []) + ["--", text]).stdout.strip()
            sender = subprocess.Popen([SEND, "--settings", settings, "--quiet", "--to", recipient, "--", text],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            try:
                pages = pager.wait_pages(n, f"the page of {text}")
            finally:
                stop_process(sender)
            page = pages[-1]
            check(page["state"] == "complete" and page["code"] == code and page["source"] == "sip",
                  f"{text}: the whole code {code} arrived: {page}")
            check(page["pager"]["number"] == (TOKYO if carrier == "tokyo" else DOCOMO), f"{text}: the pager")
            check(text in page["readings"], f"{text} among the readings {page['readings']}")
            if len(page["readings"]) == 1 or carrier == "tokyo":
                check(page["readings"][0] == text, f"{text} is the preferred reading: {page['readings']}")
        check(not pager.log_match("event says"), f"no disagreement on a clean line: {pager.log}")
    finally:
        modem.close()
        pager.close()


def case_modem(folder):
    pager, port = start_pager(folder)
    modem = modem_on(folder, "modem", port)
    # A request for a whole dial without a pause, as an exchange sends it:
    # the modem's own SIP line refuses such a dial, so its called URI
    # holds the page after the number.
    whole = modem_on(folder, "whole", port, after_number="161718%23%23")
    try:
        # Garbage on the SIP port first: the pager must stay.
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
            for junk in (b"\x00" * 40, b"INVITE sip:x SIP/2.0\r\n\r\n", os.urandom(1200),
                         b"INVITE sip:0201234567@127.0.0.1 SIP/2.0\r\nVia: x\r\nContent-Length: 99999\r\n\r\n"):
                s.sendto(junk, ("127.0.0.1", port))
        with socket.create_connection(("127.0.0.1", port), timeout=5) as s:
            s.sendall(b"OPTIONS garbage\r\n\r\n" + os.urandom(3000))
        cases = [
            # (modem, dial, state, pager number)
            (modem, f"{DOCOMO},,1617*9##", "damaged", DOCOMO),
            (modem, f"{TOKYO},,*2*2*9#", "damaged", TOKYO),
            (modem, f"{DOCOMO},,1617", "cut-short", DOCOMO),
            (whole, f"{DOCOMO},", "unsplit", DOCOMO),
            (modem, f"{DOCOMO},,161718##", "complete", DOCOMO),
        ]
        for n, (line, dial_string, state, number) in enumerate(cases, start=1):
            dial(line, dial_string)
            page = pager.wait_pages(n, f"the page of {dial_string}")[-1]
            check(page["state"] == state and page["pager"]["number"] == number,
                  f"{dial_string}: {state} at {number}: {page}")
            if state == "damaged":
                check(page["reason"] and page["stop_at"] == 4, f"{dial_string}: where and why: {page}")
        check(pager.pages[-1]["readings"][:1] != [] and "ABC" in pager.pages[-1]["readings"],
              f"the page after them all reads right: {pager.pages[-1]}")
        # A number that no pager answers is refused, and no page is shown.
        before = len(modem.events("FAILED"))
        dial(modem, "0999,,161718##", until="FAILED")
        check(len(modem.events("FAILED")) > before and "404" in modem.events("FAILED")[-1][2],
              f"404 for a number of no pager: {modem.events('FAILED')}")
        check(len(pager.pages) == len(cases), "no page for it")
        check(pager.process.poll() is None, "the pager still runs")
        check(pager.pages[3]["code"] == f"{DOCOMO}161718##", f"the whole dial as its code: {pager.pages[3]}")
    finally:
        whole.close()
        modem.close()
        pager.close()


def case_bounds(folder):
    pager, port = start_pager(folder, "--max-calls", "1", "--max-call-seconds", "4")
    first = modem_on(folder, "first", port)
    second = modem_on(folder, "second", port)
    try:
        # The first call pauses for 6 s (3 commas of 2 s): longer than the
        # pager keeps a call, and the second call comes while it lasts.
        fd = os.open(first.link, os.O_RDWR | os.O_NOCTTY)
        try:
            tty.setraw(fd)
            os.write(fd, f"ATDT{DOCOMO},,,161718##\r".encode())
            wait_until("the first call's answer", lambda: first.events("ANSWERED"))
            dial(second, f"{TOKYO},1*2*211#", until="BUSY")
            check("486" in second.events("BUSY")[-1][2], f"486 beyond the calls at once: {second.events('BUSY')}")
            page = pager.wait_pages(1, "the page of the call that lasted too long")[0]
            check(page["state"] == "cut-short" and page["code"] == "", f"hung up and shown as cut short: {page}")
            check(pager.log_match("longer than 4 s"), f"the log says why: {pager.log}")
            wait_until("the modem to see the end", lambda: first.events("ENDED") or first.events("HANGUP"))
        finally:
            os.close(fd)
        # With the first call gone, another is answered.
        dial(second, f"{TOKYO},1*2*211#")
        page = pager.wait_pages(2, "the next call's page")[-1]
        check(page["state"] == "complete" and page["readings"][0] == "1ｱ", f"the next call: {page}")
    finally:
        first.close()
        second.close()
        pager.close()


def case_gateway(folder):
    """SNPP to kotobel2d, whose worker dials through the modem to the pager."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "kotobel2d"))
    import gateway
    pager, port = start_pager(folder)
    modem = modem_on(folder, "modem", port)
    daemon = None
    try:
        settings = write_sjis(os.path.join(folder, "gateway.ini"), PHONE_BOOK.format(link=modem.link))
        # At real speed: the gateway holds the line while the page goes out.
        daemon = gateway.Daemon(KOTOBEL2D, folder, settings, time_scale=1.0)
        daemon.start()
        client = daemon.client()
        try:
            queued = gateway.page(client, "すずき", "ｺﾝﾆﾁﾊ")
            check(isinstance(queued, list), f"the gateway queues the page: {queued}")
            client.cmd("QUIT")
        finally:
            client.close()
        page = pager.wait_pages(1, "the gateway's page on the pager", timeout=90)[0]
        check(page["pager"]["number"] == TOKYO and page["state"] == "complete" and page["readings"][0] == "ｺﾝﾆﾁﾊ",
              f"the pager shows the gateway's page: {page}")
    finally:
        if daemon:
            daemon.stop()
        modem.close()
        pager.close()


CASES = {"send": case_send, "modem": case_modem, "bounds": case_bounds, "gateway": case_gateway}

if __name__ == "__main__":
    run_in_folder(CASES[CASE], sys.argv[7] if len(sys.argv) > 7 else None, "sip-pager.")
