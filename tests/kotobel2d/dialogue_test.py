"""SNPP dialogues with kotobel2d on raw sockets: every reply code of the
protocol, an over-long line, binary bytes, too many errors, 33 clients at
once, and LOGI with remote access allowed.

    dialogue_test.py KOTOBEL2D FAKEMODEM
"""

import os
import subprocess
import sys

from gateway import (SETTINGS, Daemon, FakeModem, Folder, check, page, queue_rows, run, wait_until,
                     write_settings)

DAEMON, FAKEMODEM = sys.argv[1], sys.argv[2]


def code_table(daemon):
    """One session through the replies of each command, in a table."""
    client = daemon.client()
    check(client.greeting[0] == 220, f"greeting {client.greeting}")
    rows = [
        ("HELP", 250),
        ("help", 250),
        ("PAGE nobody", 550),
        ("PAGE", 550),
        ("SEND", 503),
        ("PAGE やまだ たろう", 250),
        ("PAGE 2", 250),
        ("PAGE 4", 550),
        ("MESS " + "ｱ" * 128, 552),
        ("MESS 漢字", 250),
        ("MESS again", 503),
        ("SEND", 550),        # the encoder refuses kanji
        ("RESE", 250),
        ("SEND", 503),
        ("HOLD 991399000000", 550),
        ("HOLD 260231120000 +0900", 550),
        ("HOLD 250101120000 +0900", 250),
        ("LEVE 2", 250),      # accepted and ignored, as RFC 1861 allows
        ("LEVE 12", 550),
        ("LEVE\t0", 250),
        ("ALER 1", 500),
        ("XYZZY", 500),
        ("LOGI someone secret", 550),
    ]
    for line, expected in rows:
        code, text = client.cmd(line)
        check(code == expected, f"{line!r}: {code} {text!r}, expected {expected}")
    code, text = client.cmd("HELP")
    check("PAGE" in text and "SEND" in text, f"the help text: {text!r}")
    # HELP lists what the server takes, and nothing it answers 500.
    listed = [line.split()[0] for line in text.split("\n")[1:-1]]
    check(set(listed) >= {"PAGE", "MESS", "DATA", "HOLD", "LOGI", "LEVE", "SEND", "RESE", "HELP", "QUIT"},
          f"the commands in HELP: {listed}")
    probe = daemon.client()
    for verb in listed:
        if verb not in ("QUIT", "DATA", "LOGI"):
            code, reply = probe.cmd(verb)
            check(code != 500, f"HELP lists {verb}, which is answered {code} {reply}")
    for verb in ("ALER", "COVE", "CALL", "SUBJ"):
        check(verb not in listed and probe.cmd(verb + " 1")[0] == 500, f"{verb} is listed or taken")
    probe.close()
    client.cmd("RESE")
    client.cmd("PAGE やまだ たろう")
    client.cmd("MESS 漢字")
    code, text = client.cmd("SEND")
    check(code == 550 and "全角文字は入力できません" in text, f"the encoder's message in the 550: {text!r}")
    # After the encoder's message: the limit and the units, or the
    # character and its place, and the member of a group whose carrier
    # refused it (当番 is an NTT DOCOMO and a Tokyo Telemessage pager).
    for message, expected in [
            ("1234567890123", "文字数オーバーだよ。 NTT DOCOMO takes at most 12 units, and this text needs 13 ("),
            ("ｱ!", "へんな字いれちゃ、やぁだぁっ。 the character \"!\" (character 2 of the text) is not in "
                   "NTT DOCOMO's code table")]:
        client.cmd("RESE")
        client.cmd("PAGE 当番")
        client.cmd(f"MESS {message}")
        code, text = client.cmd("SEND")
        check(code == 550 and expected in text and text.endswith("(for やまだ たろう of the group 当番)"),
              f"the 550 of {message!r} to a group: {text!r}")
    code, text = client.cmd("QUIT")
    check(code == 221, f"QUIT: {code} {text}")
    check(client.closed(), "the connection stays open after QUIT")


def data_block(daemon):
    client = daemon.client()
    check(client.cmd("PAGE 2")[0] == 250, "PAGE 2")
    check(client.cmd("DATA")[0] == 354, "DATA")
    client.send_raw("ｶﾞﾝ\r\n\r\n ﾊﾞﾚ \r\n.\r\n".encode("utf-8"))
    code, text = client.reply()
    check(code == 250, f"the end of DATA: {code} {text}")
    code, text = client.cmd("SEND")
    check(code == 250, f"SEND after DATA: {code} {text}")
    page_id = int(text.split()[1])
    pages, _ = queue_rows(daemon.queue)
    # Lines joined by a blank, blank lines and blanks at the ends dropped.
    check(pages[page_id][7] == "ｶﾞﾝ ﾊﾞﾚ".encode("cp932"), f"the queued text {pages[page_id][7]!r}")
    # ".." is a line of one dot, not the end of the block; the dot is
    # then the encoder's to refuse.
    client.cmd("PAGE 1")
    client.cmd("DATA")
    client.send_raw(b"AB\r\n..\r\n")
    client.send_raw(b"CD\r\n.\r\n")
    check(client.reply()[0] == 250, "the end of a DATA block with a dot line")
    code, text = client.cmd("SEND")
    check(code == 550, f"a dot in the message: {code} {text}")
    # A DATA block longer than a page is refused at its end.
    client.cmd("RESE")
    client.cmd("PAGE 1")
    client.cmd("DATA")
    client.send_raw(b"1234567890\r\n" * 20 + b".\r\n")
    code, text = client.reply()
    check(code == 552, f"a long DATA block: {code} {text}")
    client.close()


def recipient_bound(daemon):
    """At most 32 recipients before one SEND, a group counting each member."""
    client = daemon.client()
    codes = [client.cmd("PAGE 1")[0] for _ in range(30)]
    check(set(codes) == {250}, f"30 recipients: {codes}")
    code, text = client.cmd("PAGE 当番")  # two members: 32 in all
    check(code == 250, f"the 31st and 32nd: {code} {text}")
    code, text = client.cmd("PAGE 1")
    check(code == 552, f"the 33rd recipient: {code} {text}")
    code, text = client.cmd("PAGE 全員")
    check(code == 552, f"a group beyond the bound: {code} {text}")
    client.cmd("MESS 1")
    code, text = client.cmd("SEND")
    check(code == 250 and len(text.split()) == 34, f"a SEND to 32: {code} {text}")
    client.close()


def pipelined(daemon):
    """Lines sent together with a SEND wait for its commit, and are answered
    after it, in order."""
    client = daemon.client()
    client.send_raw("PAGE 1\r\nMESS 12\r\nSEND\r\nSEND\r\nPAGE 2\r\nMESS 34\r\nSEND\r\nQUIT\r\n".encode())
    codes = [client.reply()[0] for _ in range(8)]
    check(codes == [250, 250, 250, 503, 250, 250, 250, 221], f"pipelined replies: {codes}")
    check(client.closed(), "the connection after a pipelined QUIT")


def line_bounds(daemon):
    client = daemon.client()
    client.send_raw(b"PAGE " + b"A" * 600 + b"\r\n")
    code, text = client.reply()
    check(code == 500 and "512" in text, f"an over-long line: {code} {text}")
    # The rest of the long line was skipped, and the session goes on.
    check(client.cmd("PAGE 1")[0] == 250, "the session after the long line")
    # 512 bytes with the line end is a line, whatever the end; 513 is not.
    for ending in (b"\r\n", b"\n"):
        line = b"MESS " + b"1" * (512 - 5 - len(ending))
        client.send_raw(line + ending)
        code, text = client.reply()
        check(code == 552, f"a 512-byte line ended by {ending!r}: {code} {text}")
        client.send_raw(line + b"1" + ending)
        code, text = client.reply()
        check(code == 500 and "512" in text, f"a 513-byte line ended by {ending!r}: {code} {text}")
        check(client.cmd("RESE")[0] == 250, f"the session after a 513-byte line ended by {ending!r}")
    # Binary bytes: a NUL in a command, bytes that are no UTF-8 in a message.
    client.send_raw(b"\x00\xff\xfePAGE\x01\r\n")
    check(client.reply()[0] == 500, "binary bytes as a command")
    client.send_raw(b"MESS \xff\xfe\x80abc\r\n")
    code, text = client.reply()
    check(code == 550, f"a message that is no UTF-8: {code} {text}")
    client.send_raw(b"MESS ab\x00cd\r\n")
    check(client.reply()[0] == 550, "a message with a NUL")
    # A bare LF ends a line too.
    client.send_raw(b"RESE\n")
    check(client.reply()[0] == 250, "a line ended by LF alone")
    # Replies never carry the control bytes a client sent.
    client.send_raw(b"PAGE x\x1b[2Jy\r\n")
    code, text = client.reply()
    check(code == 550 and "\x1b" not in text, f"control bytes echoed: {text!r}")
    client.close()


def too_many_errors(daemon):
    client = daemon.client()
    codes = [client.cmd("BOGUS")[0] for _ in range(19)]
    check(set(codes) == {500}, f"the first errors: {codes}")
    client.send_raw(b"BOGUS\r\n")
    check(client.reply()[0] == 500, "the 20th error")
    check(client.reply()[0] == 421, "no 421 after 20 errors")
    check(client.closed(), "the connection stays open after too many errors")


def many_clients(daemon):
    clients = [daemon.client() for _ in range(32)]
    check(all(c.greeting[0] == 220 for c in clients), "32 clients greeted")
    extra = daemon.client()
    check(extra.greeting[0] == 421, f"the 33rd client: {extra.greeting}")
    check(extra.closed(), "the 33rd client stays connected")
    # Every one of the 32 is served.
    for c in clients:
        check(c.cmd("RESE")[0] == 250, "a client of the 32")
    clients.pop().close()
    again = greeted(daemon)
    check(again.cmd("PAGE 1")[0] == 250, "the client that took the free place")
    for c in clients + [again]:
        c.close()


def greeted(daemon, host="127.0.0.1"):
    """A client that got a place: the places of clients that just closed
    are free once the daemon has seen them go."""
    def attempt():
        client = daemon.client(host=host)
        if client.greeting[0] == 220:
            return client
        client.close()
        return None
    return wait_until("a free place", attempt)


def loopback_v6(daemon):
    try:
        client = greeted(daemon, "::1")
    except OSError:
        print("no IPv6 loopback here: skipped the ::1 dialogue")
        return
    check(page(client, "すずき はなこ", "OK")[0] > 0, "a page over ::1")
    client.close()


def remote_login(folder, settings):
    users = os.path.join(folder, "users")
    add = subprocess.run([DAEMON, "--users", users, "--add-user", "alice"], input=b"s3cret pass\n",
                         capture_output=True, timeout=60)
    check(add.returncode == 0, f"--add-user: {add.returncode} {add.stderr!r}")
    text = open(users, "rb").read()
    check(b"s3cret" not in text and text.startswith(b"alice:$argon2id$"), f"the users file: {text!r}")
    check(os.stat(users).st_mode & 0o777 == 0o600, "the users file is not owner-only")

    # A users file that others may read is refused whole.
    os.chmod(users, 0o640)
    open_one = Daemon(DAEMON, folder, settings, args=["--allow-remote", "--users", users],
                      queue=os.path.join(folder, "remote.db"))
    status = open_one.start(expect_running=False)
    check(status == 1 and "chmod 600" in open_one.log_text(), f"a readable users file: {status} {open_one.log_text()}")
    os.chmod(users, 0o600)

    daemon = Daemon(DAEMON, folder, settings, args=["--allow-remote", "--users", users],
                    queue=os.path.join(folder, "remote.db"))
    daemon.start()
    try:
        client = daemon.client()
        check(client.cmd("PAGE 1")[0] == 550, "PAGE before LOGI")
        check(client.cmd("LOGI alice wrong")[0] == 550, "a wrong password")
        check(client.cmd("LOGI alice s3cret pass")[0] == 250, "the right password")
        ids = page(client, "1", "OK")
        check(isinstance(ids, list), f"a page after LOGI: {ids}")
        client.close()
        # Password checks take their time away from the other clients: while
        # 15 wrong passwords of 5 clients are checked, a logged-in client's
        # page is answered before the last of them.
        busy = daemon.client()
        check(busy.cmd("LOGI alice s3cret pass")[0] == 250, "the busy client's login")
        guessers = [daemon.client() for _ in range(5)]
        for g in guessers:
            g.send_raw(b"LOGI alice x\r\nLOGI alice y\r\nLOGI alice z\r\n")
        ids = page(busy, "1", "OK")
        check(isinstance(ids, list), f"the busy client's page: {ids}")
        answered = 0
        for g in guessers:
            g.sock.setblocking(False)
            try:
                g.buffer += g.sock.recv(4096)
            except BlockingIOError:
                pass
            g.sock.setblocking(True)
            answered += g.buffer.count(b"\n")
        check(answered < 20, f"every password was checked before the page was answered ({answered} lines)")
        print(f"{answered} of 20 answers to the guessers before the page's 250")
        for g in guessers:
            g.close()
        busy.close()
        # Three wrong passwords end the session.
        client = daemon.client()
        client.cmd("LOGI alice a")
        client.cmd("LOGI bob b")
        client.send_raw(b"LOGI alice c\r\n")
        check(client.reply()[0] == 550 and client.reply()[0] == 421, "no 421 after three failed LOGI")
        client.close()
    finally:
        daemon.stop()
    log = daemon.log_text()
    check("s3cret" not in log and "wrong" not in log, "a password in the log")
    check("LOGI accepted for alice" in log, f"the log of the login: {log}")


def steps():
    folder = str(Folder("dialogue"))
    settings = os.path.join(folder, "KOTOBEL2.INI")
    # No modem: the pages stay queued or retrying, which these dialogues do not look at.
    write_settings(settings, SETTINGS.format(link=os.path.join(folder, "no-modem")))
    daemon = Daemon(DAEMON, folder, settings, args=["--retries", "0"])
    daemon.start()
    try:
        code_table(daemon)
        data_block(daemon)
        pipelined(daemon)
        recipient_bound(daemon)
        line_bounds(daemon)
        too_many_errors(daemon)
        many_clients(daemon)
        loopback_v6(daemon)
    finally:
        daemon.stop()
    remote_login(folder, settings)
    # A loopback daemon refuses a remote address without --allow-remote.
    other = Daemon(DAEMON, folder, settings, args=["--listen", "0.0.0.0:0"], queue=os.path.join(folder, "o.db"))
    status = other.start(expect_running=False)
    check(status == 1 and "--allow-remote" in other.log_text(), f"a remote address: {other.log_text()}")


run(steps)
