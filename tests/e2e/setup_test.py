"""The setup dialogs of the send window, driven as a person would: by keys
alone, an entry is added in the phone book, the initialisation command and
the line type are changed in the modem setup, and one wait is raised with a
click on its spin arrow in the send setup. After each OK the settings file
must hold that change, and keep its comments and the sections the program
does not know.

Usage: setup_test.py KOTOBEL2 FAKEMODEM
"""

import sys

import harness
from harness import check, read_settings, settings_value, wait_until

SETTINGS = """\
; The settings of the end-to-end test of the setup dialogs.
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
[Ports]
COM1={link}
[ほかのソフト]
; a section of another program
色=あお
"""

KEPT = [
    "; The settings of the end-to-end test of the setup dialogs.\n[モデム情報]\n",
    "[Ports]\nCOM1={link}\n",
    "[ほかのソフト]\n; a section of another program\n色=あお\n",
]

# Template 112: its size, and the spin arrows of the NTT DOCOMO wait, in
# dialog units.
SEND_SETUP_SIZE = (185, 110)
DOCOMO_WAIT_SPIN = (111, 29, 10, 14)


class Steps:
    def __init__(self, session):
        self.program = session.program
        self.link = session.modem.link

    def value(self, section, key):
        return settings_value(read_settings(self.program.ini), section, key)

    def wait_for_values(self, what, expected):
        """Waits until the file holds every (section, key): value given."""
        wait_until(what, lambda: all(self.value(section, key) == value
                                     for (section, key), value in expected.items()))

    def check_kept(self):
        raw = open(self.program.ini, "rb").read()
        for piece in KEPT:
            piece = piece.format(link=self.link)
            check(harness.sjis_file(piece) in raw, f"the file lost {piece!r}")

    def open_dialog(self, keys, what):
        """Presses keys in the send window and gives the dialog that opens,
        with the keyboard focus in it."""
        program = self.program
        before = program.windows()
        program.focus(program.window)
        program.key(*keys)
        dialog = program.wait_for_window(what, besides=before)
        program.focus(dialog)
        return dialog

    def close_dialog(self, dialog, keys, what):
        self.program.key(*keys)
        self.program.wait_for_window_gone(dialog, what)

    def phone_book(self):
        dialog = self.open_dialog(["alt+e"], "the phone book")
        # だれ, ばんごう, the carrier NTT DOCOMO, then ついか.
        self.program.key("alt+w")
        self.program.type("tanaka")
        self.program.key("alt+n")
        self.program.type("0207654321")
        self.program.key("alt+1", "alt+a")
        self.close_dialog(dialog, ["alt+o"], "the phone book to close on おしまい")
        self.wait_for_values("the new entry in the file", {
            ("登録情報", "登録数"): "02",
            ("登録情報", "登録名称02"): "tanaka",
            ("登録情報", "登録番号02"): "0207654321",
            ("登録情報", "会社名02"): "NTT DOCOMO",
            ("登録情報", "登録名称01"): "やまだ",
        })
        self.check_kept()

    def modem_setup(self):
        menu = self.open_dialog(["alt+s"], "the setup menu")
        before = self.program.windows()
        self.program.key("alt+m")
        dialog = self.program.wait_for_window("the modem setup", besides=before + [menu])
        self.program.focus(dialog)
        # 初期化コマンド emptied and typed anew, then パルス.
        self.program.key("alt+c", "End", "shift+Home", "BackSpace")
        self.program.type("AT&F0 X3")
        self.program.key("alt+2")
        self.close_dialog(dialog, ["alt+o"], "the modem setup to close on へんこう")
        self.wait_for_values("the modem setup in the file", {
            ("モデム情報", "初期化コマンド"): "AT&F0 X3",
            ("モデム情報", "回線タイプ"): "PULSE",
            ("モデム情報", "ポート"): "COM1",
        })
        self.check_kept()

    def send_setup(self):
        menu = self.open_dialog(["alt+s"], "the setup menu")
        before = self.program.windows()
        self.program.key("alt+s")
        dialog = self.program.wait_for_window("the send setup", besides=before + [menu])
        self.program.focus(dialog)
        # The window's size in pixels gives the dialog units of this font;
        # the click lands in the upper arrow of the NTT DOCOMO wait.
        _, _, width, height = self.program.window_geometry(dialog)
        x, y, w, h = DOCOMO_WAIT_SPIN
        px = round((x + w / 2) * width / SEND_SETUP_SIZE[0])
        py = round((y + h / 4) * height / SEND_SETUP_SIZE[1])
        self.program.click(dialog, px, py)
        self.close_dialog(dialog, ["alt+o"], "the send setup to close on せってい")
        self.wait_for_values("the raised wait in the file", {
            ("送信情報", "NTT DOCOMO WAIT"): "04",
            ("送信情報", "TOKYO TELE-MESSAGE WAIT"): "02",
            ("送信情報", "NTT DOCOMO終了コード"): "##",
        })
        self.check_kept()


def steps(session):
    session.program.write_settings(SETTINGS.format(link=session.modem.link))
    session.program.start()
    run = Steps(session)
    run.phone_book()
    run.modem_setup()
    run.send_setup()

    program = session.program
    program.focus(program.window)
    program.key("Escape")
    check(program.wait_for_exit("the program to end on Escape") == 0, "exit code 0")
    check(run.value("登録情報", "登録名称02") == "tanaka", "the new entry stays after the end")
    check(run.value("モデム情報", "回線タイプ") == "PULSE", "the line type stays after the end")
    run.check_kept()


if __name__ == "__main__":
    sys.exit(harness.run_steps("e2e setup", steps, sys.argv[1:3]))
