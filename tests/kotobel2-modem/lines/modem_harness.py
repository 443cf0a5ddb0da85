"""Test support for the software modem's lines: the modem as a process of
its own (optionally inside a network namespace), its port opened as a
program opens it, and its log read back plainly. Python's standard library
only; every wait is bounded."""

import os
import select
import subprocess
import sys
import termios
import time
import tty

import kotobel2_testing
from kotobel2_testing import Failure, check, modem_log_lines, stop_process  # noqa: F401

# The lines' tests keep waits of their own: 20 s at the most, probed every
# 20 ms.
WAIT_SECONDS = 20


def wait_until(what, predicate, seconds=WAIT_SECONDS):
    return kotobel2_testing.wait_until(what, predicate, seconds, interval=0.02)


def skip(reason):
    """CTest counts exit code 77 as skipped (SKIP_RETURN_CODE)."""
    print(f"SKIPPED: {reason}")
    sys.exit(77)


def run_main(main):
    try:
        main()
    except Failure as failure:
        print(f"FAILED: {failure}")
        sys.exit(1)
    print("passed")


class Modem:
    """The software modem with a link and a log in folder."""

    def __init__(self, exe, folder, args, env=None, prefix=()):
        self.link = os.path.join(folder, "modem")
        self.log = os.path.join(folder, "modem.log")
        self.stderr_path = os.path.join(folder, "modem.stderr")
        self.stderr = open(self.stderr_path, "wb")
        command = [*prefix, exe, "--link", self.link, "--log", self.log, *args]
        self.process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=self.stderr,
                                        env=env)
        wait_until("the software modem to be ready",
                   lambda: self.events("READY") or self.process.poll() is not None)
        check(self.process.poll() is None, f"the software modem did not start: {self.error_text()}")
        self.fd = None

    def error_text(self):
        with open(self.stderr_path, "rb") as f:
            return f.read().decode(errors="replace")

    def lines(self):
        """The log as (milliseconds, event, argument) tuples, quotes removed."""
        return modem_log_lines(self.log)

    def events(self, event):
        return [line for line in self.lines() if line[1] == event]

    def wait_for_event(self, event, count=1, seconds=WAIT_SECONDS):
        return wait_until(f"{count} {event} in the modem's log",
                          lambda: len(self.events(event)) >= count and self.events(event), seconds)

    def open_port(self):
        self.fd = os.open(self.link, os.O_RDWR | os.O_NOCTTY | os.O_NONBLOCK)
        tty.setraw(self.fd, termios.TCSANOW)

    def close_port(self):
        if self.fd is not None:
            os.close(self.fd)
            self.fd = None

    def send(self, text):
        os.write(self.fd, text.encode("ascii"))

    def read_until(self, expected, seconds=WAIT_SECONDS):
        """What the modem answers, until it holds expected."""
        answer = b""
        deadline = time.monotonic() + seconds
        while expected.encode() not in answer:
            left = deadline - time.monotonic()
            check(left > 0, f"the modem did not answer {expected!r}; it answered {answer!r}")
            ready, _, _ = select.select([self.fd], [], [], min(left, 0.1))
            if ready:
                try:
                    answer += os.read(self.fd, 512)
                except BlockingIOError:
                    pass
        return answer.decode(errors="replace")

    def command(self, line, expected="OK", seconds=WAIT_SECONDS):
        self.send(line + "\r")
        return self.read_until(expected, seconds)

    def close(self):
        self.close_port()
        stop_process(self.process)
        self.stderr.close()
