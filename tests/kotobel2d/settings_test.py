"""The gateway's settings file: a file that cannot be read is told in the
same words as kotobel2-send tells it, at the start and in the reply to
PAGE; a file changed while the gateway runs is used from the next page on,
and a change that cannot be used keeps the settings before it, with a line
in the log. Without HOME (under env -i) the per-user files are in the home
folder of the password database.

    settings_test.py KOTOBEL2-SEND KOTOBEL2D FAKEMODEM
"""

import os
import pwd
import subprocess
import sys

from gateway import SETTINGS, Daemon, Folder, check, page, queue_rows, run, sjis_file, wait_until, write_settings

SEND, DAEMON, FAKEMODEM = sys.argv[1], sys.argv[2], sys.argv[3]


def missing_file(folder):
    missing = os.path.join(folder, "none.ini")
    words = f"cannot read the settings file {missing}: No such file or directory"
    shell = subprocess.run([SEND, "--settings", missing, "--to", "1", "A"], capture_output=True, timeout=60)
    check(shell.returncode == 3 and shell.stderr.decode() == f"kotobel2-send: {words}\n",
          f"kotobel2-send on a missing file: {shell.returncode} {shell.stderr!r}")
    daemon = Daemon(DAEMON, folder, missing)
    daemon.start()
    try:
        client = daemon.client()
        code, text = client.cmd("PAGE 1")
        client.close()
    finally:
        daemon.stop()
    check(words in daemon.log_text(), f"the start on a missing file: {daemon.log_text()}")
    check(code == 550 and text.endswith(words), f"PAGE on a missing file: {code} {text}")


def with_fourth_entry(text, number):
    return text.replace("登録数=03", "登録数=04").replace(
        "会社名03=NTT DOCOMO\n",
        f"会社名03=NTT DOCOMO\n登録名称04=さとう さぶろう\n登録番号04={number}\n会社名04=NTT DOCOMO\n")


def replace_settings(path, text):
    """Writes the file as the window saves it, whole under a new name and
    then renamed, so that the gateway never sees it half written."""
    with open(path + ".new", "wb") as f:
        f.write(sjis_file(text))
    os.replace(path + ".new", path)


def live_changes(folder):
    settings = os.path.join(folder, "KOTOBEL2.INI")
    # No modem: the pages stay queued or retrying; their rows hold the
    # number each was accepted for.
    base = SETTINGS.format(link=os.path.join(folder, "no-modem"))
    write_settings(settings, base)
    daemon = Daemon(DAEMON, folder, settings, args=["--retries", "0"])
    daemon.start()
    try:
        client = daemon.client()
        code, text = client.cmd("PAGE さとう さぶろう")
        check(code == 550, f"a name that is not in the book yet: {code} {text}")
        client.cmd("RESE")

        replace_settings(settings, with_fourth_entry(base, "0209990001"))
        [first] = page(client, "さとう さぶろう", "1")
        check(queue_rows(daemon.queue)[0][first][6] == b"0209990001", "the page to the new entry")

        # The same size and contents but for the number.
        replace_settings(settings, with_fourth_entry(base, "0209990002"))
        [second] = page(client, "さとう さぶろう", "2")
        check(queue_rows(daemon.queue)[0][second][6] == b"0209990002", "the page after the number changed")

        # A file without its send section cannot be used: the last good
        # settings stay, and the log says why.
        replace_settings(settings, with_fourth_entry(base, "0209990003").replace("[送信情報]", "[ほか]"))
        [third] = page(client, "さとう さぶろう", "3")
        check(queue_rows(daemon.queue)[0][third][6] == b"0209990002", "the page after a broken change")
        wait_until("the log line of the broken change", lambda: "the last good settings stay: 送信情報がへんだよぉ。"
                   in daemon.log_text())
        log = daemon.log_text()
        check(log.count("the last good settings stay") == 1, f"one line for one broken change: {log}")

        # Written in place, as some editors do: the whole file counts once
        # it is there, whatever a look at it half written found.
        write_settings(settings, with_fourth_entry(base, "0209990004"))
        [fourth] = page(client, "さとう さぶろう", "4")
        check(queue_rows(daemon.queue)[0][fourth][6] == b"0209990004", "the page after a change in place")

        # The groups come from the same reading of the file as the book.
        replace_settings(settings, with_fourth_entry(base, "0209990004").replace(
            "当番=やまだ たろう,すずき はなこ", "当番=さとう さぶろう"))
        [on_duty] = page(client, "当番", "5")
        check(queue_rows(daemon.queue)[0][on_duty][6] == b"0209990004", "the page to a changed group")
        client.close()
    finally:
        daemon.stop()


def per_user_paths_without_home():
    home = pwd.getpwuid(os.getuid()).pw_dir
    shown = subprocess.run(["env", "-i", DAEMON, "--help"], capture_output=True, timeout=60).stdout.decode()
    for path in (f"{home}/.config/kotobel2/kotobel2d.users", f"{home}/.local/state/kotobel2/queue.db"):
        check(f"(now {path})" in shown, f"{path} not in --help without HOME: {shown}")


def steps():
    folder = str(Folder("settings"))
    missing_file(folder)
    live_changes(folder)
    per_user_paths_without_home()


run(steps)
