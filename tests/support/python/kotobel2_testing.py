"""What the Python test harnesses share: bounded waits that raise Failure
with what was awaited, so that a broken program fails its test instead of
hanging it; the ending of child processes; and the virtual modem, its log
read back plainly. Python's standard library only.

CTest puts this folder on the module path of every Python test
(kotobel2_add_python_test in cmake/Kotobel2Helpers.cmake), beside the
test's own folder; by hand, set PYTHONPATH the same way.
"""

import os
import re
import signal
import subprocess
import time

# Long enough for a loaded machine running many tests at once.
WAIT_SECONDS = 30


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_until(what, probe, timeout=WAIT_SECONDS, interval=0.05):
    """Calls probe until it gives a true value and returns that value."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"gave up after {timeout} s waiting for {what}")
        time.sleep(interval)


def stop_process(process, sig=signal.SIGTERM, timeout=10):
    """Ends a child with sig, then SIGKILL, and reaps it; nothing when it
    is None or has ended already."""
    if process is None or process.poll() is not None:
        return
    process.send_signal(sig)
    try:
        process.wait(timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def sjis_file(text):
    """Settings text as the program keeps it: Shift-JIS, CRLF line ends."""
    return text.replace("\n", "\r\n").encode("cp932")


MODEM_LOG_LINE = re.compile(r"(\d+) (\S+)(?: (.*))?$")


def modem_log_lines(path):
    """The virtual modem's log at path as (milliseconds, event, argument)
    tuples; an argument in quotes is given without them, still escaped as
    the log writes it. No lines while the log does not exist yet."""
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
    except FileNotFoundError:
        return []
    result = []
    for line in text.splitlines():
        match = MODEM_LOG_LINE.match(line)
        if match:
            ms, event, argument = match.groups()
            argument = argument or ""
            if len(argument) >= 2 and argument[0] == argument[-1] == '"':
                argument = argument[1:-1]
            result.append((int(ms), event, argument))
    return result


class FakeModem:
    """The virtual modem as a process of its own, its link and its log in
    folder, args after them on its command line. Started at once unless
    start is false."""

    def __init__(self, exe, folder, args=(), start=True):
        self.exe = exe
        self.link = os.path.join(folder, "modem")
        self.log = os.path.join(folder, "modem.log")
        self.args = list(args)
        self.process = None
        if start:
            self.start()

    def start(self):
        self.process = subprocess.Popen(
            [self.exe, "--link", self.link, "--log", self.log, *self.args],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until("the virtual modem to be ready",
                   lambda: self.events("READY") or self.process.poll() is not None)
        check(self.process.poll() is None, "the virtual modem did not start")

    def lines(self):
        """The log as (milliseconds, event, argument) tuples."""
        return modem_log_lines(self.log)

    def events(self, event):
        return [line for line in self.lines() if line[1] == event]

    def commands(self):
        """The AT command lines received, each with its time, in order.
        Line ends before the AT are not part of the command, as a Hayes
        modem skips everything before AT: the pseudo-terminal of a modem
        that runs without privileges may pass on a line end that a closing
        program left, so that the next command is logged as "\\nAT&F...".
        Lines without AT are left out: when the program closes the port
        while the modem still answers, the pseudo-terminal's restored echo
        sends the answer back, and the modem logs it as received."""
        result = []
        for ms, _, argument in self.events("RX"):
            command = re.sub(r"^(\\[rn])+", "", argument)
            if command[:2].upper() == "AT":
                result.append((ms, command))
        return result

    def wait_for_commands(self, count, what, timeout=WAIT_SECONDS):
        """The commands once there are at least count of them."""
        return wait_until(what, lambda: len(self.commands()) >= count and self.commands(), timeout)

    def close(self):
        stop_process(self.process)
