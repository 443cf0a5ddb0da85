"""The pieces of the end-to-end tests: a private X server, the virtual modem
on a pseudo-terminal, a program folder of the test's own, and keys and clicks
sent from outside as a person would send them.

Every wait is bounded: a step that does not happen in time raises Failure
with what was awaited, so a broken program fails the test instead of hanging
it.
"""

import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import kotobel2_testing
from kotobel2_testing import WAIT_SECONDS, Failure, check, sjis_file, stop_process, wait_until  # noqa: F401


def default_stop_signals():
    for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(number, signal.SIG_DFL)


def destroy_window(display, window):
    """Destroys window as another client of the X server may: through
    libX11, which every X session has, called with ctypes."""
    import ctypes
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = xlib.XOpenDisplay(display.encode())
    check(connection, f"cannot open the display {display}")
    try:
        xlib.XDestroyWindow(connection, window)
        xlib.XSync(connection, 0)
    finally:
        xlib.XCloseDisplay(connection)


class XServer:
    """Xvfb on a display number that the server picks itself (-displayfd),
    so tests running at the same time never meet on one display. It never
    resets (-noreset): a server that resets when its last client leaves
    refuses the next program for a moment, as when a test restarts it."""

    def __init__(self, size="1024x768", log=os.devnull):
        read_end, write_end = os.pipe()
        with open(log, "ab") as output:
            self.process = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-noreset",
                 "-screen", "0", size + "x24"],
                pass_fds=(write_end,), stdout=output, stderr=output,
                start_new_session=True)
        os.close(write_end)
        try:
            self.display = ":" + self._read_number(read_end)
            wait_until(f"the X server {self.display} to take a client", self._takes_clients)
        except Failure:
            stop_process(self.process)
            raise
        finally:
            os.close(read_end)

    def _takes_clients(self):
        check(self.process.poll() is None, "Xvfb ended")
        result = subprocess.run(["xdotool", "getdisplaygeometry"], env=self.env(),
                                capture_output=True, timeout=WAIT_SECONDS)
        return result.returncode == 0

    def _read_number(self, fd):
        text = b""
        deadline = time.monotonic() + WAIT_SECONDS
        while not text.endswith(b"\n"):
            left = deadline - time.monotonic()
            check(left > 0, "Xvfb did not report its display number")
            ready, _, _ = select.select([fd], [], [], left)
            if ready:
                chunk = os.read(fd, 64)
                check(chunk, "Xvfb ended before it was ready")
                text += chunk
        return text.decode().strip()

    def env(self):
        env = dict(os.environ)
        env.pop("WAYLAND_DISPLAY", None)
        env.update(DISPLAY=self.display, QT_QPA_PLATFORM="xcb",
                   LC_ALL="C.UTF-8", LANG="C.UTF-8")
        return env

    def close(self):
        stop_process(self.process)


class FakeModem(kotobel2_testing.FakeModem):
    """The virtual modem, its link and its log in a folder of the test."""


def read_settings(path):
    with open(path, "rb") as f:
        return f.read().decode("cp932")


def settings_value(text, section, key):
    """The value of key in [section] of settings text, read plainly, or None."""
    current = None
    for line in text.splitlines():
        if line.startswith("[") and line.endswith("]"):
            current = line[1:-1]
        elif current == section and "=" in line and not line.startswith(";"):
            name, value = line.split("=", 1)
            if name == key:
                return value
    return None


class Program:
    """The built program, run from its own copy in a folder that holds its
    settings file, on the given X server."""

    def __init__(self, exe, folder, xserver):
        self.folder = folder
        self.exe = os.path.join(folder, "kotobel2")
        self.ini = os.path.join(folder, "KOTOBEL2.INI")
        self.xserver = xserver
        shutil.copy2(exe, self.exe)
        self.process = None
        self.window = None

    def write_settings(self, text):
        with open(self.ini, "wb") as f:
            f.write(sjis_file(text))

    def start(self):
        with open(os.path.join(self.folder, "program.log"), "ab") as log:
            # The stop signals at their defaults, as from a terminal, even
            # when the tests themselves run in a script's background job,
            # which ignores SIGINT.
            self.process = subprocess.Popen(
                [self.exe], cwd=self.folder, env=self.xserver.env(),
                stdout=log, stderr=log, preexec_fn=default_stop_signals)
        self.window = self.wait_for_window("the send window")
        self.focus(self.window)

    def windows(self):
        """The ids of the program's visible top-level windows."""
        result = subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)],
            env=self.xserver.env(), capture_output=True, text=True, timeout=WAIT_SECONDS)
        return [int(w) for w in result.stdout.split()]

    def wait_for_window(self, what, besides=()):
        """Waits for a visible window of the program that is not one of
        besides, and gives its id."""
        def probe():
            status = self.process.poll()
            check(status is None, f"the program ended with exit code {status} while waiting for {what}")
            fresh = [w for w in self.windows() if w not in besides]
            return fresh[-1] if fresh else None
        return wait_until(what, probe)

    def wait_for_window_gone(self, window, what):
        wait_until(what, lambda: window not in self.windows())

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.xserver.env(), check=True,
                       timeout=WAIT_SECONDS, stdout=subprocess.DEVNULL)

    def focus(self, window):
        """Gives window the keyboard focus, as a click on its frame would."""
        self.xdotool("windowfocus", "--sync", str(window))

    def type(self, text):
        self.xdotool("type", "--delay", "40", text)

    def key(self, *keys):
        self.xdotool("key", "--delay", "60", *keys)

    def title(self, window):
        result = subprocess.run(
            ["xdotool", "getwindowname", str(window)], env=self.xserver.env(),
            capture_output=True, text=True, timeout=WAIT_SECONDS)
        return result.stdout.strip()

    def window_geometry(self, window):
        """(x, y, width, height) of window on the screen."""
        result = subprocess.run(
            ["xdotool", "getwindowgeometry", "--shell", str(window)],
            env=self.xserver.env(), capture_output=True, text=True, check=True,
            timeout=WAIT_SECONDS)
        values = dict(line.split("=", 1) for line in result.stdout.split())
        return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def click(self, window, x, y):
        """A left click at (x, y) inside window."""
        self.xdotool("mousemove", "--window", str(window), "--sync", str(x), str(y))
        self.xdotool("click", "1")

    def wait_for_exit(self, what="the program to end"):
        try:
            return self.process.wait(WAIT_SECONDS)
        except subprocess.TimeoutExpired:
            raise Failure(f"gave up after {WAIT_SECONDS} s waiting for {what}")

    def close(self):
        if self.process:
            stop_process(self.process)


class Session:
    """One test's X server, virtual modem and program folder, torn down in
    reverse order whatever happens."""

    def __init__(self, program_exe, fakemodem_exe, screen="1024x768"):
        self.folder = tempfile.mkdtemp(prefix="kotobel2-e2e-")
        self.xserver = None
        self.modem = None
        self.program = None
        try:
            self.xserver = XServer(screen, os.path.join(self.folder, "xvfb.log"))
            self.modem = FakeModem(fakemodem_exe, self.folder)
            self.program = Program(program_exe, self.folder, self.xserver)
        except BaseException:
            self.close()
            raise

    def close(self):
        for part in (self.program, self.modem, self.xserver):
            if part:
                part.close()
        shutil.rmtree(self.folder, ignore_errors=True)


def run_steps(name, steps, session_args):
    """Runs steps(session) in a fresh session; prints the outcome and gives
    the exit code for the test runner. The folder is kept when a step fails,
    so that the modem's log and the settings file can be looked at."""
    session = Session(*session_args)
    try:
        steps(session)
    except Failure as failure:
        keep = session.folder + "-failed"
        shutil.rmtree(keep, ignore_errors=True)
        shutil.copytree(session.folder, keep, ignore=shutil.ignore_patterns("kotobel2", "modem"))
        print(f"{name}: FAILED: {failure}\n  modem log and settings kept in {keep}", file=sys.stderr)
        for ms, event, argument in session.modem.lines():
            print(f"  {ms} {event} {argument}", file=sys.stderr)
        for name in ("program.log", "xvfb.log"):
            log = os.path.join(session.folder, name)
            if os.path.exists(log):
                print(f"  {name}:", file=sys.stderr)
                with open(log, errors="replace") as f:
                    for line in f:
                        print("  | " + line.rstrip(), file=sys.stderr)
        return 1
    finally:
        session.close()
    print(f"{name}: passed")
    return 0
