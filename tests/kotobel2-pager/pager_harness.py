"""What the virtual pager's program tests share: the pager as a process of
its own whose --json pages and log are read back as they come, a pagers'
file and a phone book written as the programs keep them, DTMF tones made
by plain sine sums (independent of spandsp), and Chromium driven over its
DevTools protocol on a pipe. Python's standard library only."""

import base64
import json
import math
import os
import re
import struct
import subprocess
import sys
import tempfile
import threading
import time
import wave
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "python"))
from kotobel2_testing import Failure, check, sjis_file, stop_process, wait_until  # noqa: E402,F401

SKIP = 77

PAGERS = """\
[Pagers]
Count=2
[Pager 1]
Name=たなか
Number=03-1234-5678
Carrier=NTT DOCOMO
[Pager 2]
Name=すずき
Number=0301234567
Carrier=TOKYO TELE-MESSAGE
"""

PHONE_BOOK = """\
[モデム情報]
初期化コマンド=AT&F E0 V1
ポート=COM1
回線タイプ=TONE
[送信情報]
NTT DOCOMO終了コード=##
NTT DOCOMO WAIT=01
TOKYO TELE-MESSAGE終了コード=#
TOKYO TELE-MESSAGE WAIT=01
[登録情報]
登録数=02
最終コール番号=01
登録名称01=やまだ
登録番号01=0201234567
会社名01=NTT DOCOMO
登録名称02=すずき
登録番号02=0301234567
会社名02=TOKYO TELE-MESSAGE
[Ports]
COM1={link}
"""


def run_in_folder(main, parent, prefix):
    """Runs main(folder) in a fresh temporary folder under parent (None:
    the system's), removed after it; a Failure ends the test with exit
    code 1, a skip with SKIP."""
    with tempfile.TemporaryDirectory(prefix=prefix, dir=parent) as folder:
        try:
            main(folder)
        except Failure as failure:
            print(f"FAILED: {failure}", file=sys.stderr)
            sys.exit(1)
    print("ok")


def skip(reason):
    print(f"SKIPPED: {reason}")
    sys.exit(SKIP)


def write_sjis(path, text):
    with open(path, "wb") as f:
        f.write(sjis_file(text))
    return path


def run(args, stdin="", timeout=60):
    return subprocess.run(args, input=stdin, capture_output=True, text=True, timeout=timeout)


class Pager:
    """kotobel2-pager with --json; its pages and its log lines gathered by
    threads of their own."""

    def __init__(self, exe, args, stdin=False, prefix=()):
        self.process = subprocess.Popen(
            [*prefix, exe, "--json", *args], stdin=subprocess.PIPE if stdin else subprocess.DEVNULL,
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, bufsize=1)
        self.pages = []
        self.page_times = []
        self.log = []
        self.lock = threading.Lock()
        threading.Thread(target=self._read, args=(self.process.stdout, True), daemon=True).start()
        threading.Thread(target=self._read, args=(self.process.stderr, False), daemon=True).start()

    def _read(self, stream, pages):
        for line in stream:
            with self.lock:
                if pages:
                    self.pages.append(json.loads(line))
                    self.page_times.append(time.monotonic())
                else:
                    self.log.append(line.rstrip("\n"))

    def log_match(self, pattern):
        with self.lock:
            for line in self.log:
                match = re.search(pattern, line)
                if match:
                    return match
        return None

    def sip_port(self):
        match = wait_until("the pager's SIP address",
                           lambda: self.log_match(r"SIP at [\d.]+:(\d+)") or self.process.poll() is not None)
        check(self.process.poll() is None, f"the pager did not start: {self.log}")
        return int(match.group(1))

    def url(self):
        match = wait_until("the pager's web address",
                           lambda: self.log_match(r"screens are at (\S+)") or self.process.poll() is not None)
        check(self.process.poll() is None, f"the pager did not start: {self.log}")
        return match.group(1)

    def wait_pages(self, count, what, timeout=60):
        wait_until(what, lambda: len(self.pages) >= count, timeout=timeout)
        with self.lock:
            return list(self.pages)

    def send(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def close(self):
        """Ends the pager with SIGTERM; a sanitizer's report in its log
        fails the test."""
        stop_process(self.process)
        time.sleep(0.1)
        with self.lock:
            log = "\n".join(self.log)
        for marker in ("Sanitizer", "runtime error:"):
            check(marker not in log, f"the pager's log has a report: {log[-3000:]}")


# Characters that the encoder keeps as they are (no lower case, small
# kana or prolonged sound mark, which it changes for good).
ALPHABET = ("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜｦﾝﾞﾟ"
            "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-()*# ")
# Each carrier's coding name, end code and limit of units.
CARRIERS = [("docomo", "##", 12), ("tokyo", "#", 20)]


def accepted_texts(pagercode, rng, count):
    """count random texts that pagercode accepts, of every length up to
    each carrier's limit, the carriers in turn: (carrier, text, code)."""
    texts = []
    while len(texts) < count:
        carrier, end, limit = CARRIERS[len(texts) % 2]
        text = "".join(rng.choice(ALPHABET) for _ in range(rng.randint(1, limit))).strip() or "A"
        result = run([pagercode, "--end", end] + (["--tokyo"] if carrier == "tokyo" else []) + ["--", text])
        if result.returncode == 0:
            texts.append((carrier, text, result.stdout.strip()))
    return texts


def direct_readings(pager, texts):
    """What each code of texts reads as, straight from its digits."""
    readings = {}
    for carrier in ("docomo", "tokyo"):
        codes = [code for c, _, code in texts if c == carrier]
        out = run([pager, "--digits", "--carrier", carrier, "--json"], "".join(c + "\n" for c in codes)).stdout
        for code, line in zip(codes, out.splitlines()):
            readings[(carrier, code)] = json.loads(line)["readings"]
    return readings


DTMF = {"1": (697, 1209), "2": (697, 1336), "3": (697, 1477), "A": (697, 1633),
        "4": (770, 1209), "5": (770, 1336), "6": (770, 1477), "B": (770, 1633),
        "7": (852, 1209), "8": (852, 1336), "9": (852, 1477), "C": (852, 1633),
        "*": (941, 1209), "0": (941, 1336), "#": (941, 1477), "D": (941, 1633)}


def write_dtmf_wav(path, dial, tone_ms=70, gap_ms=70, pause_ms=2000, rate=8000, channels=1):
    """A recording of dial ("," a pause) made of plain sine sums."""
    samples = [0] * (rate // 2)
    for ch in dial:
        if ch == ",":
            samples += [0] * (rate * pause_ms // 1000)
            continue
        low, high = DTMF[ch]
        for n in range(rate * tone_ms // 1000):
            t = n / rate
            samples.append(int(6000 * math.sin(2 * math.pi * low * t) + 7500 * math.sin(2 * math.pi * high * t)))
        samples += [0] * (rate * gap_ms // 1000)
    samples += [0] * (rate // 2)
    with wave.open(path, "wb") as f:
        f.setnchannels(channels)
        f.setsampwidth(2)
        f.setframerate(rate)
        f.writeframes(b"".join(struct.pack("<h", s) * channels for s in samples))
    return path


class Chromium:
    """Headless Chromium from Debian with its DevTools protocol on a pipe
    (fd 3 in, fd 4 out), on a fresh profile in folder."""

    def __init__(self, folder):
        exe = "/usr/bin/chromium"
        if not os.path.exists(exe):
            raise FileNotFoundError(exe)
        self.to_browser_r, self.to_browser_w = os.pipe()
        self.from_browser_r, self.from_browser_w = os.pipe()
        args = [exe, "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--remote-debugging-pipe",
                f"--user-data-dir={os.path.join(folder, 'chromium-profile')}", "--window-size=1000,800",
                "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")

        def pipes():
            # Copies first: a pipe's end may already be fd 3 or 4, and dup2
            # onto itself would leave it closed at exec.
            into, out = os.dup(self.to_browser_r), os.dup(self.from_browser_w)
            os.dup2(into, 3)
            os.dup2(out, 4)

        self.log = open(os.path.join(folder, "chromium.log"), "wb")
        self.process = subprocess.Popen(args, preexec_fn=pipes, close_fds=False,
                                        stdout=self.log, stderr=self.log)
        os.close(self.to_browser_r)
        os.close(self.from_browser_w)
        self.buffer = b""
        self.next_id = 0
        self.session = None

    def _send(self, method, params=None, session=True):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self.to_browser_w, json.dumps(message).encode() + b"\0")
        return self.next_id

    def call(self, method, params=None, session=True, timeout=30):
        wanted = self._send(method, params, session)
        deadline = time.monotonic() + timeout
        while True:
            while b"\0" not in self.buffer:
                if time.monotonic() > deadline:
                    raise Failure(f"Chromium did not answer {method}")
                import select
                ready, _, _ = select.select([self.from_browser_r], [], [], 0.5)
                if ready:
                    chunk = os.read(self.from_browser_r, 65536)
                    if not chunk:
                        raise Failure(f"Chromium ended before answering {method}")
                    self.buffer += chunk
            raw, self.buffer = self.buffer.split(b"\0", 1)
            message = json.loads(raw)
            if message.get("id") == wanted:
                if "error" in message:
                    raise Failure(f"{method}: {message['error']}")
                return message.get("result", {})

    def open(self, url):
        target = self.call("Target.createTarget", {"url": url}, session=False)["targetId"]
        self.session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True},
                                 session=False)["sessionId"]

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        return result.get("result", {}).get("value")

    def screenshot(self, clip):
        data = self.call("Page.captureScreenshot", {"format": "png", "clip": {**clip, "scale": 1}})["data"]
        return base64.b64decode(data)

    def close(self):
        stop_process(self.process)
        for fd in (self.to_browser_w, self.from_browser_r):
            os.close(fd)
        self.log.close()


def png_pixels(data):
    """The (width, height, rows of (r, g, b)) of an 8-bit RGB or RGBA PNG
    without interlace, as Chromium writes its screenshots."""
    check(data[:8] == b"\x89PNG\r\n\x1a\n", "a PNG")
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            check(depth == 8 and colour in (2, 6) and interlace == 0, "an 8-bit RGB(A) PNG")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    bpp = 3 if colour == 2 else 4
    stride = width * bpp
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = previous[x]
            c = previous[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, bpp)])
        previous = line
    return width, height, rows
