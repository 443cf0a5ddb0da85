"""One send from the send window and one from kotobel2-send, at the same
time and at real speed, each to a virtual modem of its own, with a wait of
0: both modems must get the same bytes, and each gap between two commands
must be the same within 50 ms (2 s to the dial, 30 s to the hang-up).

Usage: shell_send_test.py KOTOBEL2 FAKEMODEM KOTOBEL2-SEND
"""

import os
import subprocess
import sys

import harness
from harness import FakeModem, check

SETTINGS = """\
[モデム情報]
初期化コマンド=AT&F E0 V1
ポート=COM2
回線タイプ=TONE
[送信情報]
NTT DOCOMO終了コード=##
NTT DOCOMO WAIT=00
TOKYO TELE-MESSAGE終了コード=#
TOKYO TELE-MESSAGE WAIT=00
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
COM2={link}
"""

TOLERANCE_MS = 50


def gaps(commands):
    return [later[0] - earlier[0] for earlier, later in zip(commands, commands[1:])]


def steps(session, send_exe):
    program, window_modem = session.program, session.modem
    shell_folder = os.path.join(session.folder, "shell")
    os.mkdir(shell_folder)
    shell_modem = FakeModem(sys.argv[2], shell_folder)
    try:
        program.write_settings(SETTINGS.format(link=window_modem.link))
        shell_ini = os.path.join(shell_folder, "KOTOBEL2.INI")
        with open(shell_ini, "wb") as f:
            f.write(harness.sjis_file(SETTINGS.format(link=shell_modem.link)))

        program.start()
        program.type("ok 5")
        # Both sends start together, so that the slow part runs once.
        program.key("Return")
        shell = subprocess.Popen([send_exe, "--settings", shell_ini, "--to", "やまだ", "ok 5"],
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        out, err = shell.communicate(timeout=120)
        check(shell.returncode == 0, f"kotobel2-send ended with {shell.returncode}: {err.decode(errors='replace')}")
        print(err.decode(errors="replace"), end="")

        window = window_modem.wait_for_commands(3, "the window's hang-up")
        command = shell_modem.wait_for_commands(3, "kotobel2-send's hang-up")
        expected = [r"AT&F E0 V1\r", r"ATDT020123456748380950##\r", r"ATH0Z\r"]
        check([c for _, c in window] == expected, f"the window sent {window}")
        check([c for _, c in command] == expected, f"kotobel2-send sent {command}")
        for what, a, b in zip(("to the dial", "to the hang-up"), gaps(window), gaps(command)):
            print(f"{what}: window {a} ms, kotobel2-send {b} ms")
            check(abs(a - b) <= TOLERANCE_MS, f"{what}: the window took {a} ms, kotobel2-send {b} ms")
        check(29900 <= gaps(command)[1] <= 31000, f"the hang-up came {gaps(command)[1]} ms after the dial")

        program.key("Escape")
        check(program.wait_for_exit() == 0, "the window ended with exit code 0")
    finally:
        shell_modem.close()


if __name__ == "__main__":
    send_exe = sys.argv[3]
    sys.exit(harness.run_steps("e2e shell send", lambda session: steps(session, send_exe), sys.argv[1:3]))
