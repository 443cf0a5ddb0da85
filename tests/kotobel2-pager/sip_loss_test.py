"""Accuracy through a lossy network: the software modems dial from one
network namespace of the test's own, kotobel2-pager answers in another,
and nftables in the pager's namespace drops 5 % of the RTP packets that
reach it (the SIP messages get through). Random accepted texts for both
carriers: at least 99 % of the pages must read exactly the code sent,
thanks to the in-band path that hears what the lost events would have
said, and every page that does not must be shown as damaged or cut short,
never as a complete wrong text. Needs root for the namespaces; skipped
otherwise.

Usage: sip_loss_test.py PAGER FAKEMODEM PAGERCODE FOLDER [TEXTS]
"""

import os
import random
import shutil
import sys
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "kotobel2-modem", "lines"))

from pager_harness import (Pager, accepted_texts, check, direct_readings, run_in_folder, skip,  # noqa: E402
                           wait_until, write_sjis)
import modem_harness  # noqa: E402
from sip_harness import Network, run  # noqa: E402

PAGER, FAKEMODEM, PAGERCODE = sys.argv[1:4]
TEXTS = int(sys.argv[5]) if len(sys.argv) > 5 else 200
MODEMS = 8
SIP_PORT = 5060
LOSS_PERCENT = 5


def number_of(modem, carrier):
    return f"0300000{modem:02d}{0 if carrier == 'docomo' else 1}"


def pagers_file(folder):
    lines = ["[Pagers]", f"Count={2 * MODEMS}"]
    n = 0
    for modem in range(MODEMS):
        for carrier in ("docomo", "tokyo"):
            n += 1
            lines += [f"[Pager {n}]", f"Number={number_of(modem, carrier)}", f"Carrier={carrier}"]
    return write_sjis(os.path.join(folder, "pagers.ini"), "\n".join(lines) + "\n")


def dial_all(modem, index, jobs):
    modem.open_port()
    try:
        for carrier, _, code in jobs:
            before = len(modem.events("DIALLED"))
            modem.send(f"ATS8=1DT{number_of(index, carrier)},{code};\r")
            wait_until("the dial", lambda: len(modem.events("DIALLED")) > before, timeout=60)
            hung = len(modem.events("HANGUP"))
            modem.send("ATH\r")
            wait_until("the hang-up", lambda: len(modem.events("HANGUP")) > hung)
    finally:
        modem.close_port()


def main(folder):
    if os.geteuid() != 0:
        skip("the lossy network needs root to make network namespaces")
    for tool in ("ip", "nft"):
        if not shutil.which(tool):
            skip(f"{tool} is not installed")
    rng = random.Random(int(os.environ.get("PAGER_ACCURACY_SEED", "4733")))
    texts = accepted_texts(PAGERCODE, rng, TEXTS)
    direct = direct_readings(PAGER, texts)
    net = Network()
    parts = []
    try:
        rules = (f"table inet pagerloss {{\n  chain input {{\n    type filter hook input priority 0;\n"
                 f"    udp dport != {SIP_PORT} numgen random mod 100 < {LOSS_PERCENT} counter drop\n  }}\n}}\n")
        rules_file = os.path.join(folder, "loss.nft")
        with open(rules_file, "w") as f:
            f.write(rules)
        run(*net.prefix(net.b), "nft", "-f", rules_file)
        pager = Pager(PAGER, ["--sip", f"{net.far_ip}:{SIP_PORT}", "--pagers", pagers_file(folder),
                              "--max-calls", str(2 * MODEMS)], prefix=net.prefix(net.b))
        parts.append(pager)
        pager.sip_port()
        account = os.path.join(folder, "account")
        with open(account, "w") as f:
            f.write(f"user = kotobel2\ndomain = {net.modem_ip}\nuri = sip:{{number}}@{net.far_ip}:{SIP_PORT}\n")
        os.chmod(account, 0o600)
        modems = []
        for n in range(MODEMS):
            where = os.path.join(folder, f"modem{n}")
            os.mkdir(where)
            modem = modem_harness.Modem(FAKEMODEM, where, ["--line", "sip", "--account", account,
                                                           "--time-scale", "0.01"], prefix=net.prefix(net.a))
            parts.append(modem)
            modems.append(modem)
        threads = [threading.Thread(target=dial_all, args=(modem, n, texts[n::MODEMS]))
                   for n, modem in enumerate(modems)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        wait_until("a page a call", lambda: len(pager.pages) >= len(texts), timeout=30)
        dropped = run(*net.prefix(net.b), "nft", "list", "table", "inet", "pagerloss").stdout
    finally:
        for part in reversed(parts):
            part.close()
        net.close()

    sent_codes = {code for _, _, code in texts}
    extra = [(p["code"], p["readings"][:1]) for p in pager.pages if p["code"] not in sent_codes]
    check(len(pager.pages) == len(texts), f"a page a call: {len(pager.pages)} pages of {len(texts)} calls; "
          f"not sent: {extra}")
    exact, wrong = 0, []
    for n in range(MODEMS):
        for carrier in ("docomo", "tokyo"):
            sent = [(text, code) for c, text, code in texts[n::MODEMS] if c == carrier]
            got = [p for p in pager.pages if p["pager"]["number"] == number_of(n, carrier)]
            check(len(got) == len(sent), f"{number_of(n, carrier)}: a page a call")
            for (text, code), page in zip(sent, got):
                if page["code"] == code and page["readings"] == direct[(carrier, code)]:
                    exact += 1
                elif page["state"] == "complete":
                    wrong.append((text, code, page))
    share = 100.0 * exact / len(texts)
    print(f"{exact} of {len(texts)} pages read exactly ({share:.1f} %) with {LOSS_PERCENT} % of RTP dropped; "
          f"drops: {dropped.split('counter')[-1].split('drop')[0].strip()}")
    check(not wrong, f"{len(wrong)} pages shown complete with a wrong text: {wrong[:3]}")
    check(share >= 99.0, f"at least 99 % exact, not {share:.1f} %")


if __name__ == "__main__":
    run_in_folder(main, sys.argv[4] if len(sys.argv) > 4 else None, "sip-loss.")
