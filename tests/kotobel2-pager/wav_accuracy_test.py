"""Accuracy through the tones: random texts that the encoder accepts, of
every length up to each carrier's limit, are dialled by the software modem
(its page.wav, at the real durations), and kotobel2-pager --wav must read
back exactly the code that pagercode gives, with exactly the readings that
the code itself has (kotobel2-pager --digits on pagercode's code), the
typed text among them. Several modems dial at once to keep the test short.

Usage: wav_accuracy_test.py PAGER FAKEMODEM PAGERCODE FOLDER [TEXTS]
"""

import json
import os
import random
import sys
import threading
import tty
import wave

from pager_harness import (PAGERS, accepted_texts, check, direct_readings, run, run_in_folder, wait_until,
                           write_sjis)
from kotobel2_testing import FakeModem

PAGER, FAKEMODEM, PAGERCODE = sys.argv[1:4]
TEXTS = int(sys.argv[5]) if len(sys.argv) > 5 else 1000
MODEMS = 4
NUMBERS = {"docomo": "0312345678", "tokyo": "0301234567"}


def frames_of(path):
    with wave.open(path, "rb") as f:
        return f.getnframes()


def cut(path, start, out):
    """The recording from frame start on, as a file of its own."""
    with wave.open(path, "rb") as f:
        f.setpos(start)
        frames = f.readframes(f.getnframes() - start)
        params = f.getparams()
    with wave.open(out, "wb") as f:
        f.setparams(params)
        f.writeframes(frames)
    return out


def dial_all(modem, jobs, results, pagers):
    """Dials each job's code; the modem's recording of that dial (the part
    of page.wav that it added) is decoded at once."""
    wav = os.path.join(os.path.dirname(modem.link), "page.wav")
    fd = os.open(modem.link, os.O_RDWR | os.O_NOCTTY)
    try:
        tty.setraw(fd)
        for index, (carrier, _, code) in jobs:
            number = NUMBERS[carrier]
            before = len(modem.events("DIALLED"))
            start = frames_of(wav) if os.path.exists(wav) else 0
            os.write(fd, f"ATDT{number},{code};\r".encode())
            wait_until("the dial", lambda: len(modem.events("DIALLED")) > before)
            part = cut(wav, start, wav + ".part.wav")
            heard = run([PAGER, "--wav", part, "--pagers", pagers, "--json"])
            lines = heard.stdout.splitlines()
            results[index] = json.loads(lines[0]) if heard.returncode == 0 and len(lines) == 1 else heard
            # On hook again: the next dial waits for its dial tone, as a send does.
            hung = len(modem.events("HANGUP"))
            os.write(fd, b"ATH\r")
            wait_until("the hang-up", lambda: len(modem.events("HANGUP")) > hung)
    finally:
        os.close(fd)


def main(folder):
    rng = random.Random(int(os.environ.get("PAGER_ACCURACY_SEED", "2027")))
    texts = accepted_texts(PAGERCODE, rng, TEXTS)
    pagers = write_sjis(os.path.join(folder, "pagers.ini"), PAGERS)
    direct = direct_readings(PAGER, texts)

    modems, threads, results = [], [], [None] * len(texts)
    try:
        for n in range(MODEMS):
            where = os.path.join(folder, f"modem{n}")
            os.mkdir(where)
            modems.append(FakeModem(FAKEMODEM, where, ["--wav", os.path.join(where, "page.wav"),
                                                       "--time-scale", "0.01"]))
        jobs = list(enumerate(texts))
        for n, modem in enumerate(modems):
            thread = threading.Thread(target=dial_all, args=(modem, jobs[n::MODEMS], results, pagers))
            thread.start()
            threads.append(thread)
        for thread in threads:
            thread.join()
    finally:
        for modem in modems:
            modem.close()

    # The whole recording of one modem, every dial one after another, gives
    # the same pages in the same order.
    whole = run([PAGER, "--wav", os.path.join(folder, "modem0", "page.wav"), "--pagers", pagers, "--json"],
                timeout=300)
    pages = [json.loads(line) for line in whole.stdout.splitlines()]
    check([p["code"] for p in pages] == [code for _, _, code in texts[0::MODEMS]],
          f"the whole recording gives every dial's page in order: {[p['code'] for p in pages]} "
          f"{[c for _, _, c in texts[0::MODEMS]]}")

    wrong = []
    for (carrier, text, code), page in zip(texts, results):
        ok = (isinstance(page, dict) and page["state"] in ("complete", "doubtful") and page["code"] == code
              and page["pager"]["number"] == NUMBERS[carrier] and page["readings"] == direct[(carrier, code)]
              and text in page["readings"])
        if not ok:
            wrong.append((text, code, page))
    exact = len(texts) - len(wrong)
    print(f"{exact} of {len(texts)} recordings read back exactly ({100.0 * exact / len(texts):.1f} %)")
    check(not wrong, f"{len(wrong)} misread, the first: {wrong[:3]}")


if __name__ == "__main__":
    run_in_folder(main, sys.argv[4] if len(sys.argv) > 4 else None, "wav-accuracy.")
