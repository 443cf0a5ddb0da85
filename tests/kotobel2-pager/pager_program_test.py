"""kotobel2-pager as a program: its command line, the dials of standard
input, recordings of the tones (the software modem's page.wav and tones
made here), a sound card's capture (ALSA's file plugin), and its web
server (curl, and the page in headless Chromium).

Usage: pager_program_test.py CASE PAGER FAKEMODEM PAGERCODE FOLDER
"""

import json
import os
import subprocess
import sys
import time

from pager_harness import (PAGERS, PHONE_BOOK, Chromium, Pager, check, png_pixels, run, run_in_folder, skip,
                           wait_until, write_dtmf_wav, write_sjis)
from kotobel2_testing import FakeModem

CASE, PAGER, FAKEMODEM, PAGERCODE = sys.argv[1:5]


def lines_of(result):
    return [line.split("\t") for line in result.stdout.splitlines()]


def code_of(text, tokyo=False, end="##"):
    args = [PAGERCODE, "--end", end] + (["--tokyo"] if tokyo else []) + ["--", text]
    result = run(args)
    check(result.returncode == 0, f"pagercode accepts {text}: {result.stderr}")
    return result.stdout.strip()


def case_options(folder):
    help_ = run([PAGER, "--help"])
    check(help_.returncode == 0 and "--sip ADDR[:PORT]" in help_.stdout and "--pagers FILE" in help_.stdout,
          f"--help prints the usage: {help_.stdout!r}")
    version = run([PAGER, "--version"])
    check(version.returncode == 0 and version.stdout.startswith("kotobel2-pager "), "--version")
    pagers = write_sjis(os.path.join(folder, "pagers.ini"), PAGERS)
    for args, reason in [
        ([], "give one of"),
        (["--audio", "default", "--sip", "127.0.0.1:0", "--pagers", pagers], "give one of"),
        (["--digits", "--wav", "x.wav", "--carrier", "docomo"], "give one of"),
        (["--digits"], "need --carrier"),
        (["--sip", "127.0.0.1:0"], "needs the pagers"),
        (["--digits", "--carrier", "kddi"], "docomo or tokyo"),
        (["--digits", "--end", "##"], "--end goes with --carrier"),
        (["--sip", "127.0.0.1:0", "--pagers", pagers, "--max-calls", "0"], "--max-calls"),
        (["--digits", "--carrier", "docomo", "--bogus"], "unknown option"),
        (["--digits", "--carrier", "docomo", "extra"], "unexpected argument"),
    ]:
        result = run([PAGER, *args])
        check(result.returncode == 2 and reason in result.stderr,
              f"{args} is a usage error saying {reason!r} (exit {result.returncode}: {result.stderr!r})")
    for args, reason in [
        (["--digits", "--pagers", os.path.join(folder, "none.ini")], "No such file"),
        (["--wav", os.path.join(folder, "none.wav"), "--carrier", "docomo"], "none.wav"),
        (["--digits", "--carrier", "docomo", "--http", "example.org:80"], "numeric address"),
        (["--sip", "192.0.2.1:5060", "--pagers", pagers], "cannot listen"),
    ]:
        result = run([PAGER, *args])
        check(result.returncode == 1 and reason in result.stderr,
              f"{args} fails with {reason!r} (exit {result.returncode}: {result.stderr!r})")


def case_digits(folder):
    pagers = write_sjis(os.path.join(folder, "pagers.ini"), PAGERS)
    dials = [
        # (dial, pager, state, readings that must be there, the preferred one)
        ("0312345678,,," + code_of("ｶﾞﾝﾊﾞﾚ"), "たなか", "ok", ["ｶﾞﾝﾊﾞﾚ"], "ｶﾞﾝﾊﾞﾚ"),
        ("03-1234-5678,,,161718##", "たなか", "ok", ["161718", "ABC", "1617C", "16BC"], None),
        ("0301234567,," + code_of("ｺﾝﾆﾁﾊ", tokyo=True, end="#"), "すずき", "ok", ["ｺﾝﾆﾁﾊ"], "ｺﾝﾆﾁﾊ"),
        ("0301234567,,1*2*211#", "すずき", "ok", ["1ｱ", "1--11"], None),
        ("0312345678,,,1617", "たなか", "cut short at 4", [], None),
        ("0312345678,,,1617*9##", "たなか", "damaged at 4", [], None),
        # More than NTT DOCOMO's 12 units: no text gives it.
        ("0312345678,,,16171819161718##", "たなか", "damaged at 16", ["ABCDABC"], None),
        # A Tokyo Telemessage table part that lost a digit ("*2*216#" less its 6).
        ("0301234567,,*2*21#", "すずき", "doubtful", ["--1"], None),
        ("0312345678161718##", "たなか", "no pause: number and page cannot be split", [], None),
        ("0999,,161718##", "-", "no pager answers 0999", [], None),
    ]
    stdin = "".join(dial + "\n" for dial, *_ in dials) + "\n" + "9" * 5000 + "\n"
    result = run([PAGER, "--digits", "--pagers", pagers], stdin)
    check(result.returncode == 0, f"--digits ends well: {result.stderr}")
    rows = lines_of(result)
    check(len(rows) == len(dials), f"a line a dial, none for the blank nor the long line: {result.stdout}")
    check("longer than" in result.stderr, f"the long line is told: {result.stderr!r}")
    for (dial, name, state, readings, preferred), row in zip(dials, rows):
        check(row[1] == name and row[3].startswith(state),
              f"{dial}: pager {name}, state {state!r}: {row}")
        for reading in readings:
            check(reading in row[4:], f"{dial}: {reading} among the readings {row[4:]}")
        if preferred:
            check(row[4] == preferred, f"{dial}: {preferred} first: {row[4:]}")
    check(rows[4][4:] and all("*" not in r for r in rows[5][4:]) and rows[6][4:],
          "a page cut short or damaged shows what its code gives before the stop")

    # A bare code with --carrier, as JSON.
    result = run([PAGER, "--digits", "--carrier", "tokyo", "--json"], "03*21234*25678#\n")
    page = json.loads(result.stdout)
    check(page["state"] == "complete" and page["code"] == "03*21234*25678#" and page["source"] == "digits"
          and page["pager"]["carrier"] == "TOKYO TELE-MESSAGE", f"a bare code: {page}")

    # The phone book of KOTOBEL2.INI: each entry a pager, with its end code.
    book = write_sjis(os.path.join(folder, "KOTOBEL2.INI"),
                      PHONE_BOOK.format(link="/dev/null").replace("終了コード=##", "終了コード=#9"))
    result = run([PAGER, "--digits", "--phone-book", book], "0201234567,,161718#9\n0301234567,,1*2*211#\n")
    rows = lines_of(result)
    check(len(rows) == 2 and rows[0][1] == "やまだ" and rows[0][3] == "ok" and "ABC" in rows[0][4:]
          and rows[1][1] == "すずき" and rows[1][4] == "1ｱ", f"the phone book's pagers: {result.stdout}")


def case_wav(folder):
    pagers = write_sjis(os.path.join(folder, "pagers.ini"), PAGERS)
    # The software modem's own recording of a dial, at its real durations.
    modem = FakeModem(FAKEMODEM, folder, ["--wav", os.path.join(folder, "page.wav"), "--time-scale", "0.01"])
    try:
        code = code_of("ｶﾞﾝﾊﾞﾚ")
        fd = os.open(modem.link, os.O_RDWR | os.O_NOCTTY)
        try:
            import tty
            tty.setraw(fd)
            os.write(fd, f"ATDT0312345678,,{code}\r".encode())
            wait_until("the dial", lambda: modem.events("DIALLED"))
        finally:
            os.close(fd)
    finally:
        modem.close()
    result = run([PAGER, "--wav", os.path.join(folder, "page.wav"), "--pagers", pagers])
    rows = lines_of(result)
    check(result.returncode == 0 and len(rows) == 1 and rows[0][1] == "たなか" and rows[0][2] == code
          and rows[0][3] == "ok" and rows[0][4] == "ｶﾞﾝﾊﾞﾚ", f"the modem's page.wav: {result.stdout} {result.stderr}")

    # Tones made here, a Tokyo page and a dial without a pause.
    made = write_dtmf_wav(os.path.join(folder, "made.wav"), "0301234567,,,1*2*211#")
    rows = lines_of(run([PAGER, "--wav", made, "--pagers", pagers]))
    check(rows and rows[0][1] == "すずき" and rows[0][2] == "1*2*211#" and rows[0][4] == "1ｱ",
          f"tones of sine sums: {rows}")
    unsplit = write_dtmf_wav(os.path.join(folder, "unsplit.wav"), "0301234567161718#")
    rows = lines_of(run([PAGER, "--wav", unsplit, "--pagers", pagers]))
    check(rows and rows[0][1] == "すずき" and rows[0][3].startswith("no pause"), f"a dial without a pause: {rows}")
    # A recording the pager cannot hear is refused, not misread.
    stereo = write_dtmf_wav(os.path.join(folder, "stereo.wav"), "1,2", rate=44100, channels=2)
    result = run([PAGER, "--wav", stereo, "--pagers", pagers])
    check(result.returncode == 1 and "8000 Hz mono" in result.stderr, f"a 44.1 kHz stereo file: {result.stderr}")


def case_audio(folder):
    """ALSA capture through its file plugin, which reads a raw recording as
    fast as it is asked for and silence after its end."""
    pagers = write_sjis(os.path.join(folder, "pagers.ini"), PAGERS)
    wav = write_dtmf_wav(os.path.join(folder, "line.wav"), "0301234567,,1*2*211#,,,0312345678,,1617")
    raw = os.path.join(folder, "line.raw")
    with open(wav, "rb") as f:
        data = f.read()
    with open(raw, "wb") as f:
        f.write(data[data.index(b"data") + 8:])
    conf = os.path.join(folder, "asound.conf")
    with open(conf, "w") as f:
        f.write('pcm.!default { type file slave.pcm { type null } file "/dev/null" infile "%s" format "raw" }\n'
                % raw)
    env = dict(os.environ, ALSA_CONFIG_PATH=conf)
    process = subprocess.Popen([PAGER, "--audio", "default", "--pagers", pagers], env=env,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        lines = []
        for _ in range(2):
            lines.append(process.stdout.readline().rstrip("\n").split("\t"))
    finally:
        process.terminate()
        out, err = process.communicate(timeout=10)
    check(process.returncode == 0, f"the pager ends at SIGTERM: {process.returncode} {err}")
    check(lines[0][1:5] == ["すずき", "1*2*211#", "ok", "1ｱ"], f"the first dial, shown as its end code comes: {lines}")
    check(lines[1][1] == "たなか" and lines[1][3].startswith("cut short"),
          f"the second, cut short, after a quiet line: {lines}")
    result = run([PAGER, "--audio", "nosuchdevice", "--pagers", pagers])
    check(result.returncode == 1 and "cannot record from nosuchdevice" in result.stderr,
          f"a device that cannot record: {result.returncode} {result.stderr}")


def curl(*args):
    return subprocess.run(["curl", "-sS", "--max-time", "10", *args], capture_output=True, text=True, timeout=20)


def case_web(folder):
    pagers = write_sjis(os.path.join(folder, "pagers.ini"), PAGERS)
    pager = Pager(PAGER, ["--digits", "--pagers", pagers, "--http", "127.0.0.1:0"], stdin=True)
    stream = None
    try:
        url = pager.url()
        check(url.startswith("http://127.0.0.1:"), f"loopback: {url}")
        listed = json.loads(curl(url + "v1/pagers").stdout)
        check([p["number"] for p in listed] == ["0312345678", "0301234567"] and listed[0]["name"] == "たなか",
              f"/v1/pagers: {listed}")
        check(json.loads(curl(url + "v1/pages").stdout) == [], "no pages yet")
        stream = subprocess.Popen(["curl", "-sSN", "--max-time", "30", url + "v1/events"],
                                  stdout=subprocess.PIPE, text=True)
        time.sleep(0.5)
        pager.send("0312345678,,," + code_of("ｶﾞﾝﾊﾞﾚ"))
        pager.send("0301234567,,1*2*211#")
        pager.wait_pages(2, "two pages")
        pages = json.loads(curl(url + "v1/pages").stdout)
        check([p["readings"][0] for p in pages] == ["ｶﾞﾝﾊﾞﾚ", "1ｱ"] and [p["id"] for p in pages] == [1, 2],
              f"/v1/pages: {pages}")
        one = json.loads(curl(url + "v1/pages?pager=0301234567").stdout)
        check([p["id"] for p in one] == [2], f"one pager's pages: {one}")
        events = []
        for line in stream.stdout:
            if line.startswith("data: "):
                events.append(json.loads(line[6:]))
            if len(events) == 2:
                break
        check([e["id"] for e in events] == [1, 2] and events[0]["pager"]["name"] == "たなか",
              f"the event stream: {events}")
        html = curl(url + "pager/0312345678")
        check("EventSource" in html.stdout and 'data-pager="0312345678"' in html.stdout, "a pager's page")
        for path, status in [("pager/0999", "404"), ("nothing", "404")]:
            got = curl("-o", "/dev/null", "-w", "%{http_code}", url + path).stdout
            check(got == status, f"{path}: {status}, not {got}")
        got = curl("-o", "/dev/null", "-w", "%{http_code}", "-X", "POST", "-d", "x", url + "v1/pages").stdout
        check(got in ("405", "413"), f"a POST is refused: {got}")
    finally:
        if stream:
            stream.kill()
            stream.wait()
        pager.close()


def case_browser(folder):
    try:
        browser = Chromium(folder)
    except FileNotFoundError:
        skip("chromium is not installed")
    pagers = write_sjis(os.path.join(folder, "pagers.ini"), PAGERS)
    pager = Pager(PAGER, ["--digits", "--pagers", pagers, "--http", "127.0.0.1:0"], stdin=True)
    try:
        url = pager.url()
        browser.open(url + "pager/0312345678")
        wait_until("the page to be ready", lambda: browser.evaluate("document.body.dataset.ready") == "yes")
        check(browser.evaluate("document.querySelectorAll('.pager').length") == 1, "one pager's screen")
        box = browser.evaluate("(() => { const r = document.querySelector('.screen canvas')"
                               ".getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; })()")
        clip = {"x": box[0], "y": box[1], "width": box[2], "height": box[3]}

        def dark_pixels():
            _, _, rows = png_pixels(browser.screenshot(clip))
            return sum(1 for row in rows for (r, g, b) in row if r + g + b < 200)

        check(dark_pixels() == 0, "the screen is blank before the first page")
        pager.send("0312345678,,," + code_of("ｶﾞﾝﾊﾞﾚ"))
        pager.wait_pages(1, "the page on standard output")
        shown = pager.page_times[0]
        wait_until("the message on the screen",
                   lambda: browser.evaluate("document.querySelector('.latest').textContent") == "ｶﾞﾝﾊﾞﾚ",
                   timeout=5, interval=0.02)
        late = time.monotonic() - shown
        check(late < 1.0, f"the screen shows the message {late:.3f} s after the page, within a second")
        check(browser.evaluate("document.querySelector('.others').textContent").count("/") >= 1,
              "the other readings under it")
        check(dark_pixels() > 150, "the message is drawn in the screen's pixels")
        # A page to another pager leaves this one's screen as it was.
        pager.send("0301234567,,1*2*211#")
        pager.wait_pages(2, "the second page")
        time.sleep(0.3)
        check(browser.evaluate("document.querySelector('.latest').textContent") == "ｶﾞﾝﾊﾞﾚ",
              "another pager's page is not on this screen")
        check(browser.evaluate("document.querySelectorAll('ol.history li').length") == 1, "one page in the history")
    finally:
        pager.close()
        browser.close()


CASES = {"options": case_options, "digits": case_digits, "wav": case_wav, "audio": case_audio, "web": case_web,
         "browser": case_browser}

if __name__ == "__main__":
    run_in_folder(CASES[CASE], sys.argv[5] if len(sys.argv) > 5 else None, "pager-test.")
