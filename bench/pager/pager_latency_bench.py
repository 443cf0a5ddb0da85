"""Benchmark of the virtual pager's latency: from the end of a page's last
tone, as the software modem sends it over its SIP line on loopback, to the
page's line on the pager's standard output, and to its event on the web
server's event stream (what the browser's page gets). The modem's log
tells when each tone starts (in its own milliseconds); the log is watched
every millisecond to place its clock on this one. A page goes out when its
end code's first event packet comes, 20 ms into the last tone, so the
figures from the tone's end are below zero while the events get through;
the figures from its start are printed too. Prints figures only; goals:
stdout p99 at most 100 ms, event stream p99 at most 300 ms.

Usage: pager_latency_bench.py PAGER FAKEMODEM [CALLS]
"""

import os
import socket
import statistics
import sys
import tempfile
import threading
import time
import tty

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "kotobel2-pager"))

from pager_harness import PAGERS, Pager, wait_until, write_sjis  # noqa: E402
from kotobel2_testing import FakeModem, modem_log_lines  # noqa: E402

CODE = "210403610494##"  # ｶﾞﾝﾊﾞﾚ, NTT DOCOMO's longest


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(p / 100 * (len(ordered) - 1))))]


class LogClock:
    """Watches the modem's log; the offset from its milliseconds to
    time.monotonic() is the smallest seen (a line is seen after it is
    written, never before)."""

    def __init__(self, path):
        self.path = path
        self.offset = None
        self.running = True
        self.seen = 0
        self.thread = threading.Thread(target=self._watch, daemon=True)
        self.thread.start()

    def _watch(self):
        while self.running:
            lines = modem_log_lines(self.path)
            now = time.monotonic()
            for ms, _, _ in lines[self.seen:]:
                candidate = now - ms / 1000
                self.offset = candidate if self.offset is None else min(self.offset, candidate)
            self.seen = len(lines)
            time.sleep(0.001)


class EventStream:
    """GET /v1/events; the arrival of each page's event by id."""

    def __init__(self, url):
        host, port = url.split("//")[1].rstrip("/").split(":")
        self.sock = socket.create_connection((host, int(port)))
        self.sock.sendall(b"GET /v1/events HTTP/1.1\r\nHost: x\r\nAccept: text/event-stream\r\n\r\n")
        self.arrivals = {}
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        buffer = b""
        while True:
            chunk = self.sock.recv(65536)
            if not chunk:
                return
            now = time.monotonic()
            buffer += chunk
            for line in buffer.split(b"\n")[:-1]:
                if line.startswith(b"id: "):
                    self.arrivals[int(line[4:])] = now
            buffer = buffer.split(b"\n")[-1]


def main():
    pager_exe, modem_exe = sys.argv[1:3]
    calls = int(sys.argv[3]) if len(sys.argv) > 3 else 30
    folder = tempfile.mkdtemp(prefix="pager-latency.")
    pagers = write_sjis(os.path.join(folder, "pagers.ini"), PAGERS)
    pager = Pager(pager_exe, ["--sip", "127.0.0.1:0", "--pagers", pagers, "--http", "127.0.0.1:0"])
    port = pager.sip_port()
    stream = EventStream(pager.url())
    account = os.path.join(folder, "account")
    with open(account, "w") as f:
        f.write(f"user = bench\ndomain = 127.0.0.1\nuri = sip:{{number}}@127.0.0.1:{port}\n")
    os.chmod(account, 0o600)
    modem = FakeModem(modem_exe, folder, ["--line", "sip", "--account", account, "--time-scale", "0.01"])
    clock = LogClock(modem.log)
    to_stdout, to_stream, tone_length = [], [], []
    fd = os.open(modem.link, os.O_RDWR | os.O_NOCTTY)
    try:
        tty.setraw(fd)
        for n in range(1, calls + 1):
            before = len(modem.events("DIALLED"))
            os.write(fd, f"ATS8=1DT0312345678,{CODE};\r".encode())
            wait_until("the page", lambda: len(pager.pages) >= n and n in stream.arrivals)
            wait_until("the dial's end", lambda: len(modem.events("DIALLED")) > before)
            tones = [line for line in modem.lines() if line[1] == "DTMF"]
            last_ms, argument = tones[-1][0], tones[-1][2]
            tone_ms = int(argument.split()[1].rstrip("ms"))
            end = clock.offset + (last_ms + tone_ms) / 1000
            to_stdout.append((pager.page_times[n - 1] - end) * 1000)
            to_stream.append((stream.arrivals[n] - end) * 1000)
            tone_length.append(tone_ms)
            hung = len(modem.events("HANGUP"))
            os.write(fd, b"ATH\r")
            wait_until("the hang-up", lambda: len(modem.events("HANGUP")) > hung)
    finally:
        os.close(fd)
        clock.running = False
        modem.close()
        pager.close()
    for name, values in (("stdout line", to_stdout), ("event stream", to_stream)):
        for edge, shift in (("end", 0), ("start", tone_length[0])):
            shifted = [v + shift for v in values]
            print(f"last tone's {edge} to the {name}: p50 {statistics.median(shifted):.1f} ms, "
                  f"p99 {percentile(shifted, 99):.1f} ms, max {max(shifted):.1f} ms ({len(values)} calls)")


if __name__ == "__main__":
    main()
