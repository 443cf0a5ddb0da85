"""The start of the program from outside: the options that need no display,
a start without any display, the stored window position kept exactly and
the file not written at start, the program's icon on its windows, and a
second start on the same folder, which brings the running copy to the
front, says why it ends and leaves the settings file alone, while
kotobel2-send still reads the file.

Usage: start_test.py KOTOBEL2 FAKEMODEM KOTOBEL2-SEND
"""

import os
import re
import subprocess
import sys

import harness
from harness import WAIT_SECONDS, check, wait_until

SETTINGS = """\
[モデム情報]
初期化コマンド=ATZ
ポート=COM1
回線タイプ=TONE
[送信情報]
NTT DOCOMO終了コード=##
NTT DOCOMO WAIT=03
TOKYO TELE-MESSAGE終了コード=#
TOKYO TELE-MESSAGE WAIT=02
[登録情報]
登録数=01
最終コール番号=01
登録名称01=やまだ
登録番号01=0201234567
会社名01=NTT DOCOMO
[位置]
X={x}
Y={y}
"""

CAPTION = "へんっ"


def without_display():
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
        env.pop(name, None)
    return env


def check_options_and_no_display(exe):
    for option, pattern in (("--version", r"^kotobel2 \d+\.\d+\S*\n$"),
                            ("--help", r"^Usage: kotobel2 .*KOTOBEL2\.INI")):
        result = subprocess.run([exe, option], env=without_display(), capture_output=True,
                                text=True, timeout=WAIT_SECONDS)
        check(result.returncode == 0, f"{option} exits 0 without a display, not {result.returncode}")
        check(re.search(pattern, result.stdout, re.S), f"{option} prints {result.stdout!r}")
    result = subprocess.run([exe], env=without_display(), capture_output=True, text=True,
                            timeout=WAIT_SECONDS)
    check(result.returncode == 1, f"without a display the exit code is 1, not {result.returncode}")
    lines = result.stderr.splitlines()
    check(len(lines) == 1, f"one line on standard error, not {lines!r}")
    check("DISPLAY" in lines[0] and "./run" in lines[0],
          f"the line says what is missing and that ./run gives a display: {lines[0]!r}")


def carries_an_icon(program, window):
    result = subprocess.run(["xprop", "-id", str(window), "_NET_WM_ICON"], env=program.xserver.env(),
                            capture_output=True, text=True, timeout=WAIT_SECONDS)
    return result.returncode == 0 and "not found" not in result.stdout and "=" in result.stdout


def stacking_order(program):
    """The top-level windows from the bottom of the stack to its top;
    xwininfo lists them from the top."""
    result = subprocess.run(["xwininfo", "-root", "-children"], env=program.xserver.env(),
                            capture_output=True, text=True, check=True, timeout=WAIT_SECONDS)
    return [int(match, 16) for match in reversed(re.findall(r"^\s+(0x[0-9a-f]+) ", result.stdout, re.M))]


SENDER = None


def steps(session):
    program = session.program
    check_options_and_no_display(program.exe)

    # Most of the caption is left of the screen: the window stays there,
    # and the start writes nothing.
    program.write_settings(SETTINGS.format(x=-50, y=100))
    with open(program.ini, "rb") as f:
        stored = f.read()
    program.start()
    x, y, _, _ = program.window_geometry(program.window)
    check((x, y) == (-50, 100), f"the window stands at the stored -50, 100, not {x}, {y}")
    check(carries_an_icon(program, program.window), "the send window carries the program's icon")

    # Another copy in a folder of its own, whose window covers the first.
    other_folder = os.path.join(session.folder, "other")
    os.mkdir(other_folder)
    other = harness.Program(program.exe, other_folder, session.xserver)
    other.write_settings(SETTINGS.format(x=-50, y=100))
    try:
        other.start()
        order = stacking_order(program)
        check(order.index(other.window) > order.index(program.window), "the other copy is on top")

        # A second start from the first copy's folder.
        with open(os.path.join(session.folder, "second.log"), "ab") as log:
            second = subprocess.Popen([program.exe], cwd=session.folder, env=session.xserver.env(),
                                      stdout=log, stderr=log)
        try:
            def box():
                check(second.poll() is None, f"the second start ended ({second.returncode}) without a box")
                result = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(second.pid)],
                                        env=session.xserver.env(), capture_output=True, text=True,
                                        timeout=WAIT_SECONDS)
                windows = [int(w) for w in result.stdout.split()]
                return windows[-1] if windows else None
            message = wait_until("the second start's message box", box)
            check(program.title(message) == CAPTION, f"the box's caption is {program.title(message)!r}")
            check(carries_an_icon(program, message), "the message box carries the program's icon")
            wait_until("the running copy's window to come to the front",
                       lambda: stacking_order(program).index(program.window)
                       > stacking_order(program).index(other.window))
            program.focus(message)
            program.key("Return")
            try:
                code = second.wait(WAIT_SECONDS)
            except subprocess.TimeoutExpired:
                raise harness.Failure("the second start did not end when its box was closed")
            check(code == 0, f"the second start ends with exit code 0, not {code}")
        finally:
            harness.stop_process(second)
        check(program.process.poll() is None, "the running copy still runs")
        # A program that only reads the file is not kept out.
        listed = subprocess.run([SENDER, "--settings", program.ini, "--list"], capture_output=True,
                                timeout=WAIT_SECONDS)
        check(listed.returncode == 0 and "やまだ" in listed.stdout.decode("utf-8", "replace"),
              f"kotobel2-send reads the file while the program runs: {listed!r}")
        with open(program.ini, "rb") as f:
            check(f.read() == stored, "neither the start nor the second start wrote the settings file")
    finally:
        other.close()

    program.focus(program.window)
    program.key("Escape")
    check(program.wait_for_exit("the program to end on Escape") == 0, "exit code 0")


if __name__ == "__main__":
    SENDER = sys.argv[3]
    sys.exit(harness.run_steps("e2e start", steps, sys.argv[1:3]))
