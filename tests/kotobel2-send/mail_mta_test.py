"""The README's mail recipes run by real mail programs from Debian: Exim
(exim4, with a private configuration and spool) delivering to the README's
router and transport and to a ~/.forward pipe, and procmail with the
README's recipe, each on a real mail in each encoding (UTF-8 base64 words,
ISO-2022-JP, Shift-JIS quoted-printable). What reaches the gateway's queue
is read with Python's sqlite3; a queue that cannot take the page defers the
mail in Exim (it stays in the spool, no bounce), a text that no carrier
takes bounces it.

Exim must run as root to deliver as another user: skipped otherwise.

    mail_mta_test.py SOURCE_DIR KOTOBEL2_SEND
"""

import email.charset
import email.header
import email.mime.text
import os
import pwd
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile

from kotobel2_testing import Failure, check, sjis_file

SOURCE, SEND = sys.argv[1], os.path.realpath(sys.argv[2])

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
登録数=01
最終コール番号=01
登録名称01=やまだ たろう
登録番号01=0201234567
会社名01=NTT DOCOMO
"""

# Each encoding's mail: (name, subject as the sender writes it, the
# Shift-JIS text that must reach the queue).
def mails():
    def message(subject_header, body, charset, cte):
        cs = email.charset.Charset(charset)
        cs.body_encoding = cte
        m = email.mime.text.MIMEText(body, _charset=cs)
        m["From"] = "nagios@monitor.example.org"
        m["To"] = "pager-yamada@test.example"
        m["Subject"] = subject_header
        m["Message-ID"] = "<20270103070000.1@monitor.example.org>"
        return m.as_bytes()

    utf8 = message(email.header.Header("サーバ1", "utf-8").encode(), "本文です\n", "utf-8", email.charset.BASE64)
    jis = message(email.header.Header("ダウン", "iso-2022-jp").encode(), "本文\n", "iso-2022-jp", None)
    sjis_cs = email.charset.Charset("shift_jis")
    sjis_cs.header_encoding = email.charset.QP
    sjis = message(email.header.Header("アラーム", sjis_cs).encode(), "ほんぶん\n", "shift_jis", email.charset.QP)
    return [("UTF-8 base64", utf8, "ｻｰﾊﾞ1".encode("cp932")),
            ("ISO-2022-JP", jis, "ﾀﾞｳﾝ".encode("cp932")),
            ("Shift-JIS QP", sjis, "ｱﾗｰﾑ".encode("cp932"))]


def readme_block(first_line):
    """The README's code block that begins with first_line, as its lines."""
    text = open(os.path.join(SOURCE, "README.md"), encoding="utf-8").read()
    match = re.search(r"```\n(" + re.escape(first_line) + r".*?)```", text, re.S)
    check(match, f"the README has a code block beginning {first_line!r}")
    return match.group(1)


def queued(path):
    if not os.path.exists(path):
        return []
    db = sqlite3.connect(f"file:{path}?mode=ro", uri=True, timeout=30)
    try:
        return [(row[0], row[1], row[2]) for row in db.execute("SELECT number, message, submitter FROM pages ORDER BY id")]
    finally:
        db.close()


def steps(work):
    os.chmod(work, 0o777)
    # Exim never delivers as root: its pipes run as nobody, who owns the
    # gateway's folders and the home of the ~/.forward.
    user = "nobody"
    me = pwd.getpwuid(os.getuid()).pw_name
    etc = os.path.join(work, "etc", "kotobel2")
    state = os.path.join(work, "var", "lib", "kotobel2")
    home = os.path.join(work, "home")
    for folder in (etc, state, os.path.join(home, ".local", "share", "kotobel2"), os.path.join(work, "spool"),
                   os.path.join(work, "log"), os.path.join(work, "bin")):
        os.makedirs(folder)
    # Exim writes its spool and log as exim_user.
    for folder in (os.path.join(work, "spool"), os.path.join(work, "log")):
        os.chmod(folder, 0o777)
    for ini in (os.path.join(etc, "KOTOBEL2.INI"), os.path.join(home, ".local", "share", "kotobel2", "KOTOBEL2.INI")):
        with open(ini, "wb") as f:
            f.write(sjis_file(SETTINGS))
    # A copy, so that nobody need not reach the build tree.
    shutil.copy(SEND, os.path.join(work, "bin", "kotobel2-send"))
    nobody = pwd.getpwnam(user)
    for folder in (state, home):
        for root, dirs, files in os.walk(folder):
            for name in [root] + [os.path.join(root, n) for n in dirs + files]:
                os.chown(name, nobody.pw_uid, nobody.pw_gid)
    os.chown(etc, nobody.pw_uid, nobody.pw_gid)
    os.chown(os.path.join(etc, "KOTOBEL2.INI"), nobody.pw_uid, nobody.pw_gid)
    system_queue = os.path.join(state, "queue.db")
    user_queue = os.path.join(home, ".local", "state", "kotobel2", "queue.db")

    # The README's router and transport, their machine's paths made the
    # test's: the program, the settings and queue, and the user.
    router = readme_block("kotobel2_pager:")
    router = router.replace("/usr/bin/kotobel2-send", os.path.join(work, "bin", "kotobel2-send"))
    router = router.replace("/etc/kotobel2/", etc + "/").replace("/var/lib/kotobel2/", state + "/")
    transport = readme_block("kotobel2_pipe:").replace("user = kotobel2", f"user = {user}")
    forward = readme_block('"|kotobel2-send').strip()
    with open(os.path.join(home, ".forward"), "w") as f:
        f.write(forward + "\n")
    bounces = os.path.join(work, "bounces")  # the sender's mailbox
    config = os.path.join(work, "exim.conf")
    with open(config, "w") as f:
        f.write(f"""exim_user = nobody
exim_group = nogroup
never_users =
primary_hostname = test.example
qualify_domain = test.example
domainlist local_domains = test.example
spool_directory = {work}/spool
log_file_path = {work}/log/%slog
keep_environment =
begin retry
* * F,1h,10m
begin routers
{router}
forwarding:
  driver = redirect
  domains = +local_domains
  local_parts = yamada
  file = {home}/.forward
  pipe_transport = forward_pipe
  user = {user}
  router_home_directory = {home}
bounces:
  driver = accept
  domains = monitor.example.org
  transport = bounce_file
begin transports
{transport}
bounce_file:
  driver = appendfile
  file = {bounces}
  user = {user}
forward_pipe:
  driver = pipe
  path = {work}/bin:/usr/bin:/bin
  home_directory = {home}
  temp_errors = 75
  return_fail_output
""")

    def exim(recipient, message):
        return subprocess.run(["exim4", "-C", config, "-odi", "-f", "nagios@monitor.example.org", "-bm", recipient],
                              input=message, capture_output=True, timeout=60)

    def mainlog():
        path = os.path.join(work, "log", "mainlog")
        return open(path, encoding="utf-8", errors="replace").read() if os.path.exists(path) else ""

    # procmail with the README's recipe as its rcfile.
    recipe = readme_block(":0 wc")
    # procmail runs as the test's user, in a home of its own.
    procmail_home = os.path.join(work, "procmail-home")
    os.makedirs(os.path.join(procmail_home, ".local", "share", "kotobel2"))
    shutil.copy(os.path.join(etc, "KOTOBEL2.INI"), os.path.join(procmail_home, ".local", "share", "kotobel2"))
    procmail_queue = os.path.join(procmail_home, ".local", "state", "kotobel2", "queue.db")
    rcfile = os.path.join(procmail_home, "procmailrc")  # not in a folder that all may write
    with open(rcfile, "w") as f:
        f.write(f"SHELL=/bin/sh\nPATH={work}/bin:/usr/bin:/bin\nHOME={procmail_home}\nDEFAULT=/dev/null\n"
                f"LOGFILE={work}/procmail.log\n" + recipe)

    for name, message, text in mails():
        for route, run_it, queue in [
                ("the Exim router", lambda m: exim("pager-yamada@test.example", m), system_queue),
                ("~/.forward in Exim", lambda m: exim("yamada@test.example", m), user_queue),
                ("procmail", lambda m: subprocess.run(["procmail", "-m", rcfile], input=m, capture_output=True,
                                                      timeout=60, env={"PATH": "/usr/bin:/bin"}), procmail_queue)]:
            before = len(queued(queue))
            result = run_it(message)
            check(result.returncode == 0, f"{route}, {name}: {result.returncode} {result.stderr!r}")
            pages = queued(queue)
            submitter = f"kotobel2-send {me if route == 'procmail' else user}"
            check(len(pages) == before + 1 and pages[-1][:2] == (b"0201234567", text)
                  and pages[-1][2] == submitter, f"{route}, {name}: the queue holds {pages[before:]}")

    # A queue that cannot take the page: Exim keeps the mail in its spool
    # to try again (a defer in the message's log), and sends no bounce.
    shutil.move(system_queue, system_queue + ".away")
    os.makedirs(system_queue)
    result = exim("pager-yamada@test.example", mails()[0][1])
    check(result.returncode == 0, f"a deferred mail is still taken: {result.returncode} {result.stderr!r}")
    spool = subprocess.run(["exim4", "-C", config, "-bpr"], capture_output=True, text=True).stdout.split()
    check(len(spool) >= 3 and spool[3].startswith("<nagios@"), f"the deferred mail is in Exim's spool: {spool}")
    msglog = open(os.path.join(work, "spool", "msglog", spool[2]), encoding="utf-8").read()
    check("defer (0): Child process of kotobel2_pipe transport returned 75" in msglog, f"not deferred:\n{msglog}")
    check(not os.path.exists(bounces), "a deferred mail sent a bounce")
    os.rmdir(system_queue)
    shutil.move(system_queue + ".away", system_queue)

    # A text that no carrier takes: bounced at once, with the encoder's
    # reason in the bounce.
    before = len(queued(system_queue))
    bad = mails()[0][1].replace(email.header.Header("サーバ1", "utf-8").encode().encode(), b"ABCDEFGHIJKLMNOP")
    result = exim("pager-yamada@test.example", bad)
    check(result.returncode == 0, f"a bounced mail is still taken: {result.returncode} {result.stderr!r}")
    bounce = open(bounces, encoding="utf-8", errors="replace").read() if os.path.exists(bounces) else ""
    check("pager-yamada@test.example" in bounce and "takes at most 12 units" in bounce, f"the bounce:\n{bounce}")
    check(len(queued(system_queue)) == before, "a bounced text was queued")
    spool = subprocess.run(["exim4", "-C", config, "-bpc"], capture_output=True, text=True).stdout.strip()
    check(spool == "1", f"only the deferred mail waits in Exim's spool: {spool}")


def main():
    if os.geteuid() != 0:
        print("skipped: Exim delivers to a pipe as another user only when run as root")
        sys.exit(77)
    for program in ("exim4", "procmail"):
        if not shutil.which(program):
            print(f"skipped: {program} is not installed (scripts/setup-debian test installs it)")
            sys.exit(77)
    work = tempfile.mkdtemp(prefix="mail-mta.", dir=os.environ.get("TMPDIR"))
    try:
        steps(work)
    except Failure as failure:
        print(f"FAILED: {failure}")
        sys.exit(1)
    finally:
        if os.environ.get("KEEP") != "1":
            shutil.rmtree(work, ignore_errors=True)
    print("1 passed, 0 failed")


main()
