"""The pieces of the gateway's tests: a settings file, the virtual modem on a
pseudo-terminal, the daemon as a process of its own on a free loopback port,
a plain SNPP client on a raw socket, and the queue read with Python's own
sqlite3 module.

Every wait is bounded: a step that does not happen in time raises Failure.
"""

import os
import re
import socket
import sqlite3
import subprocess
import sys
import tempfile

import kotobel2_testing
from kotobel2_testing import WAIT_SECONDS, Failure, check, sjis_file, stop_process, wait_until  # noqa: F401

SETTINGS = """[モデム情報]
初期化コマンド=ATZ
ポート=COM1
回線タイプ=TONE
[送信情報]
NTT DOCOMO終了コード=##
NTT DOCOMO WAIT=03
TOKYO TELE-MESSAGE終了コード=#
TOKYO TELE-MESSAGE WAIT=02
[登録情報]
登録数=03
最終コール番号=01
登録名称01=やまだ たろう
登録番号01=0201234567
会社名01=NTT DOCOMO
登録名称02=すずき はなこ
登録番号02=0301234567
会社名02=TOKYO TELE-MESSAGE
登録名称03=たなか じろう
登録番号03=0207654321
会社名03=NTT DOCOMO
[Ports]
COM1={link}
[Groups]
当番=やまだ たろう,すずき はなこ
全員=やまだ たろう, すずき はなこ ,たなか じろう
"""


class FakeModem(kotobel2_testing.FakeModem):
    """The virtual modem; its log is read as the e2e tests of the window read it."""

    def __init__(self, exe, folder, time_scale=1.0, start=True):
        self.time_scale = time_scale
        super().__init__(exe, folder, ["--time-scale", str(time_scale)], start)

    def release_exclusive(self):
        """Waits until the port opens again after a program killed while it
        held the port left the pseudo-terminal in exclusive mode. A real
        serial port drops the mode at its last close; the modem clears it
        itself once the last program has closed the port (without the
        privilege, by moving to a fresh pseudo-terminal, which the link
        then names). Root's open passes the mode by, so as root the test
        clears it at once, as the port's last close would have."""
        import errno
        import fcntl
        import termios

        def opened():
            try:
                fd = os.open(self.link, os.O_RDWR | os.O_NOCTTY | os.O_NONBLOCK)
            except OSError as error:
                if error.errno in (errno.EBUSY, errno.ENOENT):
                    return False
                raise
            try:
                if os.geteuid() == 0:
                    fcntl.ioctl(fd, termios.TIOCNXCL)
            finally:
                os.close(fd)
            return True
        wait_until("the port to leave the exclusive mode of the killed program", opened)


def write_settings(path, text):
    with open(path, "wb") as f:
        f.write(sjis_file(text))


class Daemon:
    """kotobel2d on a free loopback port, its standard error in a file."""

    def __init__(self, exe, folder, settings, queue=None, args=(), time_scale=0.01, env=None, preexec=None):
        self.exe = exe
        self.folder = folder
        self.settings = settings
        self.queue = queue or os.path.join(folder, "queue.db")
        self.args = list(args)
        self.time_scale = time_scale
        self.env = env
        self.preexec = preexec
        self.process = None
        self.port = None
        self.starts = 0

    def command(self):
        cmd = [self.exe, "--listen", "0", "--queue", self.queue, "--settings", self.settings]
        if self.time_scale != 1.0:
            cmd += ["--time-scale", str(self.time_scale)]
        return cmd + self.args

    def start(self, expect_running=True):
        self.starts += 1
        self.log = os.path.join(self.folder, f"kotobel2d.{self.starts}.log")
        env = dict(os.environ)
        env.update(self.env or {})
        with open(self.log, "wb") as err:
            self.process = subprocess.Popen(self.command(), stdin=subprocess.DEVNULL,
                                            stdout=subprocess.DEVNULL, stderr=err, env=env,
                                            preexec_fn=self.preexec)
        if not expect_running:
            return self.process.wait(WAIT_SECONDS)

        def port():
            match = re.search(r"listening on 127\.0\.0\.1:(\d+)", self.log_text())
            return int(match.group(1)) if match else (self.process.poll() is not None and -1)
        self.port = wait_until("the daemon to listen", port)
        check(self.port > 0, f"the daemon did not start: {self.log_text()}")
        return None

    def log_text(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def all_logs(self):
        text = ""
        for n in range(1, self.starts + 1):
            with open(os.path.join(self.folder, f"kotobel2d.{n}.log"), encoding="utf-8", errors="replace") as f:
                text += f.read()
        return text

    def kill(self):
        self.process.kill()
        self.process.wait()

    def stop(self):
        """Ends the daemon with SIGTERM; a sanitizer's report in its log fails the test."""
        if not self.process:
            return None
        stop_process(self.process)
        for marker in ("Sanitizer", "runtime error:"):
            check(marker not in self.log_text(), f"the daemon's log has a report: {self.log_text()[-2000:]}")
        return self.process.returncode

    def client(self, host="127.0.0.1", timeout=WAIT_SECONDS):
        return Snpp(host, self.port, timeout)


class Snpp:
    """A plain SNPP client: lines out, reply lines in."""

    def __init__(self, host, port, timeout=WAIT_SECONDS):
        family = socket.AF_INET6 if ":" in host else socket.AF_INET
        self.sock = socket.socket(family, socket.SOCK_STREAM)
        self.sock.settimeout(timeout)
        self.sock.connect((host, port))
        self.buffer = b""
        self.greeting = self.reply()

    def line(self):
        while b"\n" not in self.buffer:
            data = self.sock.recv(4096)
            if not data:
                raise Failure(f"the connection closed; unread: {self.buffer!r}")
            self.buffer += data
        line, self.buffer = self.buffer.split(b"\n", 1)
        check(line.endswith(b"\r"), f"a reply without CR LF: {line!r}")
        return line[:-1].decode("utf-8")

    def reply(self):
        """(code, text) of the next reply; the 214 lines of HELP come with
        the 250 that ends them, their texts joined by newlines."""
        texts = []
        while True:
            line = self.line()
            code, text = int(line[:3]), line[4:]
            texts.append(text)
            if code != 214:
                return code, "\n".join(texts)

    def send_raw(self, data):
        self.sock.sendall(data)

    def cmd(self, line):
        self.send_raw(line.encode("utf-8") + b"\r\n")
        return self.reply()

    def closed(self):
        """True when the server has closed the connection (after any unread replies)."""
        try:
            data = self.sock.recv(4096)
        except (ConnectionResetError, socket.timeout):
            return False
        self.buffer += data
        return data == b""

    def close(self):
        self.sock.close()


def exchange(port, data, half_close, timeout=WAIT_SECONDS, host="127.0.0.1"):
    """Writes data to the daemon in one go and reads what it answers until
    it closes the connection, both at once as socat does, so that neither
    side waits for the other. With half_close the client shuts its sending
    side after the data. Gives the reply lines (the greeting first)."""
    import selectors
    import time
    sock = socket.create_connection((host, port), timeout=timeout)
    sock.setblocking(False)
    received = b""
    deadline = time.monotonic() + timeout
    with selectors.DefaultSelector() as selector:
        selector.register(sock, selectors.EVENT_READ | (selectors.EVENT_WRITE if data else 0))
        pending = data
        while True:
            left = deadline - time.monotonic()
            check(left > 0, f"gave up after {timeout} s waiting for the daemon to close; got {received[-300:]!r}")
            for _, events in selector.select(left):
                if events & selectors.EVENT_WRITE and pending:
                    try:
                        pending = pending[sock.send(pending):]
                    except BlockingIOError:
                        pass
                    if not pending:
                        if half_close:
                            sock.shutdown(socket.SHUT_WR)
                        selector.modify(sock, selectors.EVENT_READ)
                if events & selectors.EVENT_READ:
                    try:
                        chunk = sock.recv(65536)
                    except BlockingIOError:
                        continue
                    if not chunk:
                        sock.close()
                        check(not pending, f"the daemon closed with {len(pending)} bytes unsent")
                        return received.decode("utf-8").split("\r\n")[:-1]
                    received += chunk


def page(client, recipient, message):
    """PAGE, MESS, SEND; the queue ids of a 250, or the failing reply."""
    for line in (f"PAGE {recipient}", f"MESS {message}"):
        code, text = client.cmd(line)
        if code != 250:
            return code, text
    code, text = client.cmd("SEND")
    if code != 250:
        return code, text
    match = re.match(r"Messages? ([\d ]+) queued", text)
    check(match, f"a 250 without queue ids: {text!r}")
    return [int(n) for n in match.group(1).split()]


def queue_rows(path):
    """The pages and their history, read with Python's sqlite3, not the daemon's code."""
    db = sqlite3.connect(f"file:{path}?mode=ro", uri=True, timeout=30)
    try:
        pages = {row[0]: row for row in db.execute(
            "SELECT id, recipient, grp, state, tries, reason, number, message, not_before, created FROM pages")}
        events = {}
        for page_id, state, reason, at in db.execute(
                "SELECT page_id, state, reason, at FROM events ORDER BY id"):
            events.setdefault(page_id, []).append((state, reason, at))
        return pages, events
    finally:
        db.close()


class Folder:
    def __init__(self, name):
        self.path = tempfile.mkdtemp(prefix=name + ".", dir=os.environ.get("TMPDIR"))

    def __str__(self):
        return self.path


def run(steps):
    """Runs the steps and prints the outcome; exit code 0 on success."""
    try:
        steps()
    except Failure as failure:
        print(f"FAILED: {failure}")
        sys.exit(1)
    print("1 passed, 0 failed")
