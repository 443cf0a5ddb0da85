"""Two sends through the virtual modem, driven by keys as a person would:
a message of letters and a digit to the stored Tokyo Telemessage recipient,
stopped with Enter; then digits to the NTT DOCOMO recipient chosen in the
list, ended by Escape in the middle of the send. The modem's log must hold
the exact commands, the dial 2 s after the initialisation; the settings file
must keep its comments and the sections and keys the program does not know.

The messages are typed in Latin letters and digits: xdotool types a
character that the keymap lacks, such as a half-width katakana, by binding
it to a spare key for a moment, and a program that reads the keymap a
moment later may see the key unbound again and lose the character.

Usage: send_test.py KOTOBEL2 FAKEMODEM
"""

import sys

import harness
from harness import check, read_settings, settings_value, wait_until

SETTINGS = """\
; The settings of the end-to-end test.
[モデム情報]
; the modem on the test's pseudo-terminal
初期化コマンド=AT&F E0 V1
ポート=COM2
回線タイプ=TONE
メモ=a key the program does not know
[送信情報]
NTT DOCOMO終了コード=##
NTT DOCOMO WAIT=03
TOKYO TELE-MESSAGE終了コード=#
TOKYO TELE-MESSAGE WAIT=02
[登録情報]
登録数=02
最終コール番号=02
登録名称01=やまだ
登録番号01=0201234567
会社名01=NTT DOCOMO
登録名称02=すずき
登録番号02=0301234567
会社名02=TOKYO TELE-MESSAGE
[Ports]
COM2={link}
[ほかのソフト]
; a section of another program
色=あお
"""

# Pieces of the file, CRLF included, that the program must keep as they are.
KEPT = [
    "; The settings of the end-to-end test.\n[モデム情報]\n; the modem on the test's pseudo-terminal\n",
    "メモ=a key the program does not know\n",
    "[Ports]\nCOM2={link}\n",
    "[ほかのソフト]\n; a section of another program\n色=あお\n",
]

INIT = r"AT&F E0 V1\r"
HANG_UP = r"ATH0Z\r"
SEND_WINDOW_TITLE = "Ｐベルにメッセージを送りますよ"


def check_send(modem, first, dial, what):
    """The initialisation and the dial command as the commands first and
    first + 1 of the log, the dial at least 2 s after the initialisation."""
    commands = modem.wait_for_commands(first + 2, f"the dial of {what}")
    (init_ms, init), (dial_ms, dialled) = commands[first:first + 2]
    check(init == INIT, f"{what}: initialisation {init!r}, expected {INIT!r}")
    check(dialled == dial, f"{what}: dial command {dialled!r}, expected {dial!r}")
    gap = (dial_ms - init_ms) / 1000
    # The dial timer may fire a little early or, on a busy machine, late.
    check(1.9 <= gap <= 4.0, f"{what}: the dial came {gap:.3f} s after the initialisation, not 2 s")
    print(f"{what}: dialled {gap:.3f} s after the initialisation")


def check_hang_up(modem, index, what):
    commands = modem.wait_for_commands(index + 1, f"the hang-up after {what}")
    check(commands[index][1] == HANG_UP, f"{what}: command {commands[index][1]!r}, expected {HANG_UP!r}")


def steps(session):
    program, modem = session.program, session.modem
    program.write_settings(SETTINGS.format(link=modem.link))
    original = read_settings(program.ini)
    program.start()
    window = program.window
    title = program.title(window)
    check(title == SEND_WINDOW_TITLE, f"the first window is {title!r}, not the send window")

    # The focus starts in the message field; the stored recipient is すずき.
    program.type("ok 5")
    program.key("Return")
    check_send(modem, 0, r"ATDT0301234567,,*2*230368890#\r", "the Tokyo Telemessage send")
    program.key("Return")
    check_hang_up(modem, 2, "Enter stopped the send")

    # The window is moved as a window manager would; the move is written at once.
    program.xdotool("windowmove", "--sync", str(window), "120", "80")
    wait_until("the new position in the settings file", lambda: (
        settings_value(read_settings(program.ini), "位置", "X") == "120"
        and settings_value(read_settings(program.ini), "位置", "Y") == "80"))

    # Alt+W: the recipient list; Up: やまだ. Alt+M: the message field,
    # emptied before the digits are typed.
    program.key("alt+w", "Up", "alt+m", "End", "shift+Home", "BackSpace")
    program.type("03-1234-5678")
    program.key("Return")
    check_send(modem, 3, r"ATDT0201234567,,,03*21234*25678##\r", "the NTT DOCOMO send")

    # Escape during the send hangs up first, then saves and ends.
    program.key("Escape")
    status = program.wait_for_exit("the program to end on Escape")
    check(status == 0, f"exit code {status}")
    check_hang_up(modem, 5, "Escape during the send")
    check(len(modem.commands()) == 6, f"commands after the hang-up: {modem.commands()[6:]}")

    saved = read_settings(program.ini)
    raw = open(program.ini, "rb").read()
    for piece in KEPT:
        piece = piece.format(link=modem.link)
        check(harness.sjis_file(piece) in raw, f"the file lost {piece!r}")
    check(settings_value(saved, "登録情報", "最終コール番号") == "01",
          "the chosen recipient is saved as 最終コール番号=01")
    check(raw.count(b"\n") == raw.count(b"\r\n"), "every line of the file ends with CRLF")
    check(settings_value(original, "登録情報", "登録名称02") == settings_value(saved, "登録情報", "登録名称02"),
          "the phone book is kept")

    # A new start puts the window where it was left.
    program.start()
    x, y, _, _ = program.window_geometry(program.window)
    check((x, y) == (120, 80), f"after a restart the window stands at {x}, {y}, not 120, 80")
    program.key("Escape")
    check(program.wait_for_exit() == 0, "exit code 0 after the restart")


if __name__ == "__main__":
    sys.exit(harness.run_steps("e2e send", steps, sys.argv[1:3]))
