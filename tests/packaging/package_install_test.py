"""Installs the built package on this machine with apt-get, as a user would,
uses what it installed, then removes and purges it and looks for anything
of it left behind.

Checked on the installed package: every program of the product and its
manual page, each program's --version, the launcher starting the send
window under Xvfb for a user with a fresh home, kotobel2-send --code-only
and pagercode against each other, kotobel2-modem --help, every manual page
through man, the desktop entry with desktop-file-validate, the AppStream
metainfo with appstreamcli, the systemd units with systemd-analyze (the
system service's sandbox rated 3.0 or less), and the README's steps for the
system service's users file (--add-user as root with --owner kotobel2, read
by kotobel2d running as kotobel2; a file of the wrong owner refused).

Needs root, or sudo without a password, for apt-get.

Usage: package_install_test.py DEBS_FOLDER VERSION
"""

import filecmp
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

from harness import Failure, XServer, stop_process, wait_until

PACKAGE = "kotobel2"
SEND_WINDOW_TITLE = "Ｐベルにメッセージを送りますよ"
# What the package holds, by path; a unit or a program may sit under /usr
# or, as Debian 12 still installs them, under /lib.
PROGRAMS = ["kotobel2", "kotobel2-send", "kotobel2d", "kotobel2-modem", "kotobel2-pager", "pagercode"]
MANUAL_PAGES = {"kotobel2": 1, "kotobel2-send": 1, "kotobel2d": 8, "kotobel2-modem": 1, "kotobel2-pager": 1,
                "pagercode": 1}
FILES = [
    "/usr/bin/kotobel2",
    "/usr/lib/kotobel2/kotobel2",
    "/usr/share/kotobel2/KOTOBEL2.INI",
    "/usr/share/applications/kotobel2.desktop",
    "/usr/share/icons/hicolor/scalable/apps/kotobel2.svg",
    "/usr/share/icons/hicolor/48x48/apps/kotobel2.png",
    "/usr/share/icons/hicolor/128x128/apps/kotobel2.png",
]
UNIT_FOLDERS = {
    "system": ["/lib/systemd/system", "/usr/lib/systemd/system"],
    "user": ["/usr/lib/systemd/user"],
}

failures = []


def fail(message):
    print(f"FAILED: {message}", file=sys.stderr)
    failures.append(message)


def as_root(args):
    return args if os.geteuid() == 0 else ["sudo", "-n", *args]


def run(args, timeout=120, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, timeout=timeout, **kwargs)


def apt_get(*args):
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    # Another apt-get on the machine holds dpkg's lock for a while: wait.
    result = run(as_root(["apt-get", "-y", "-q", "-o", "DPkg::Lock::Timeout=600", *args]),
                 timeout=1200, env=env)
    if result.returncode != 0:
        raise Failure(f"apt-get {' '.join(args)} failed:\n{result.stdout}{result.stderr}")


def installed_state():
    result = run(["dpkg-query", "-W", "-f=${Status}", PACKAGE])
    return result.stdout.strip() if result.returncode == 0 else ""


def find_program(name, files):
    for folder in ("/usr/bin", "/usr/sbin"):
        if f"{folder}/{name}" in files:
            return f"{folder}/{name}"
    return None


def check_files(files):
    for path in FILES:
        if path not in files:
            fail(f"the package installs {path}")
    if not [f for f in files if f.startswith("/usr/share/metainfo/") and f.endswith(".metainfo.xml")]:
        fail("the package installs AppStream metainfo under /usr/share/metainfo")
    for name in PROGRAMS:
        if not find_program(name, files):
            fail(f"the package installs the program {name} in /usr/bin or /usr/sbin")
    for name, section in MANUAL_PAGES.items():
        if f"/usr/share/man/man{section}/{name}.{section}.gz" not in files:
            fail(f"the package installs the manual page {name}({section})")
    for kind, folders in UNIT_FOLDERS.items():
        units = [f for f in files if os.path.dirname(f) in folders]
        for suffix in (".socket", ".service"):
            if not [u for u in units if u.endswith(suffix)]:
                fail(f"the package installs a {kind} {suffix[1:]} unit of the gateway")


def check_versions(files, version):
    commands = [[path] for path in (find_program(n, files) for n in PROGRAMS) if path]
    commands.append(["/usr/lib/kotobel2/kotobel2"])
    for command in commands:
        try:
            result = run([*command, "--version"], timeout=30,
                         env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        except subprocess.TimeoutExpired:
            fail(f"{command[0]} --version ends")
            continue
        words = result.stdout.split()
        if result.returncode != 0 or version not in words:
            fail(f"{command[0]} --version prints {version} (exit {result.returncode}: {result.stdout.strip()!r})")


def check_programs(files, home):
    env = dict(os.environ, HOME=home, LC_ALL="C.UTF-8", LANG="C.UTF-8")
    env.pop("XDG_DATA_HOME", None)
    pagercode = find_program("pagercode", files)
    if pagercode:
        result = run([pagercode, "--end", "##", "03-1234-5678"], env=env)
        if result.returncode != 0 or result.stdout != "03*21234*25678##\n":
            fail(f"pagercode prints the code of a number (exit {result.returncode}: {result.stdout!r})")
    send = find_program("kotobel2-send", files)
    if send and pagercode:
        # The send command's code holds the code that pagercode prints for
        # the same text and carrier, end code left aside.
        expected = run([pagercode, "ｶﾞﾝﾊﾞﾚ"], env=env).stdout.strip()
        result = run([send, "--code-only", "--to-number", "0301234567", "--carrier", "docomo",
                      "--", "ｶﾞﾝﾊﾞﾚ"], env=env, timeout=60)
        if result.returncode != 0 or expected not in result.stdout:
            fail(f"kotobel2-send --code-only prints the code {expected} "
                 f"(exit {result.returncode}: {result.stdout!r} {result.stderr!r})")
    modem = find_program("kotobel2-modem", files)
    if modem:
        result = run([modem, "--help"], env=env)
        if result.returncode != 0 or not result.stdout.strip():
            fail(f"kotobel2-modem --help prints its usage (exit {result.returncode}: {result.stdout!r})")
    pager = find_program("kotobel2-pager", files)
    if pager and pagercode:
        # The installed pager reads back the code that pagercode prints.
        code = run([pagercode, "--end", "##", "ABC"], env=env).stdout.strip()
        result = run([pager, "--digits", "--carrier", "docomo"], env=env, input=code + "\n")
        if result.returncode != 0 or "\tok\t" not in result.stdout or "ABC" not in result.stdout:
            fail(f"kotobel2-pager decodes {code} (exit {result.returncode}: {result.stdout!r} {result.stderr!r})")


def check_manual_pages(files):
    env = dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8", MANWIDTH="80")
    pages = [f for f in files if f.startswith("/usr/share/man/man") and f.endswith(".gz")]
    if not pages:
        fail("the package installs manual pages")
    for page in pages:
        result = run(["man", "--warnings", "-E", "UTF-8", "-l", page], env=env)
        if result.returncode != 0 or result.stderr or "NAME" not in result.stdout:
            fail(f"man -l {page} shows the page without warnings "
                 f"(exit {result.returncode}: {result.stderr.strip()})")


def check_desktop_files(files):
    entry = "/usr/share/applications/kotobel2.desktop"
    if entry in files:
        result = run(["desktop-file-validate", entry])
        if result.returncode != 0 or result.stdout.strip() or result.stderr.strip():
            fail(f"desktop-file-validate accepts {entry}: {result.stdout}{result.stderr}")
        with open(entry, encoding="utf-8") as f:
            if 'Exec="/usr/bin/kotobel2"\n' not in f.read():
                fail("the desktop entry starts /usr/bin/kotobel2")
    for metainfo in [f for f in files if f.startswith("/usr/share/metainfo/")]:
        result = run(["appstreamcli", "validate", "--no-net", metainfo])
        if result.returncode != 0:
            fail(f"appstreamcli validate --no-net accepts {metainfo}: {result.stdout}{result.stderr}")
        with open(metainfo, encoding="utf-8") as f:
            text = f.read()
        for part in ("<screenshot", "<content_rating", "<launchable type=\"desktop-id\">kotobel2.desktop<"):
            if part not in text:
                fail(f"{metainfo} holds {part}")


def check_units(files):
    for kind, folders in UNIT_FOLDERS.items():
        units = [f for f in files if os.path.dirname(f) in folders]
        if not units:
            continue
        with tempfile.TemporaryDirectory() as runtime:
            os.chmod(runtime, 0o700)
            args = ["systemd-analyze"] + (["--user"] if kind == "user" else []) + ["verify", *units]
            result = run(args, env=dict(os.environ, XDG_RUNTIME_DIR=runtime))
        complaints = [line for line in (result.stdout + result.stderr).splitlines() if "kotobel2" in line]
        if result.returncode != 0 or complaints:
            fail(f"systemd-analyze {kind} verify accepts {' '.join(units)}: {result.stdout}{result.stderr}")


SECURITY_LIMIT = 3.0


def check_unit_security(files):
    units = [f for f in files if f.endswith("/kotobel2d.service") and os.path.dirname(f) in UNIT_FOLDERS["system"]]
    for unit in units:
        result = run(["systemd-analyze", "security", "--offline=true", unit])
        match = re.search(r"Overall exposure level for \S+: (\d+\.\d+)", result.stdout + result.stderr)
        if not match or float(match.group(1)) > SECURITY_LIMIT:
            fail(f"systemd-analyze security --offline=true {unit}: {match and match.group(1)}, above "
                 f"{SECURITY_LIMIT}:\n{result.stdout}{result.stderr}")


def start_gateway_as_service_user(users, folder):
    """kotobel2d as the user kotobel2 with the users file and remote access;
    its log once it listens or ends."""
    queue = os.path.join(folder, "queue.db")
    daemon = subprocess.Popen(as_root(["runuser", "-u", "kotobel2", "--", "/usr/bin/kotobel2d", "--allow-remote",
                                       "--listen", "127.0.0.1:0", "--users", users, "--queue", queue,
                                       "--settings", "/usr/share/kotobel2/KOTOBEL2.INI"]),
                              stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        daemon.wait(3)
    except subprocess.TimeoutExpired:
        daemon.terminate()
    return daemon.communicate(timeout=30)[1]


def check_users_file_steps():
    users = "/etc/kotobel2/kotobel2d.users"
    if os.path.exists(users):
        fail(f"{users} exists before the test; left alone")
        return
    made_folder = not os.path.isdir("/etc/kotobel2")
    folder = tempfile.mkdtemp(prefix="kotobel2-package-queue-")
    try:
        os.chmod(folder, 0o755)
        run(as_root(["chown", "kotobel2", folder]))
        add = run(as_root(["/usr/bin/kotobel2d", "--users", users, "--owner", "kotobel2", "--add-user", "monitor"]),
                  input="a good password\n")
        if add.returncode != 0:
            fail(f"--add-user --owner kotobel2 as root: {add.returncode} {add.stderr}")
            return
        owner = run(["stat", "-c", "%U %a", users]).stdout.strip()
        if owner != "kotobel2 600":
            fail(f"{users} after --add-user --owner kotobel2 is {owner}, not kotobel2 600")
        log = start_gateway_as_service_user(users, folder)
        if "listening on 127.0.0.1:" not in log:
            fail(f"kotobel2d as kotobel2 with {users}: {log}")
        run(as_root(["chown", "root", users]))
        log = start_gateway_as_service_user(users, folder)
        if "owned by root, and must be owned by kotobel2" not in log:
            fail(f"a users file owned by root, read by kotobel2: {log}")
    finally:
        run(as_root(["rm", "-rf", folder, users]))
        if made_folder:
            run(as_root(["rmdir", "/etc/kotobel2"]))


def show_send_window(xserver, home, what):
    """Starts the launcher as the desktop entry does, for the user whose home
    is home, waits for the send window and ends the program."""
    env = xserver.env()
    env["HOME"] = home
    env.pop("XDG_DATA_HOME", None)
    log_path = os.path.join(home, "program.log")
    with open(log_path, "wb") as log:
        program = subprocess.Popen(["/usr/bin/kotobel2"], cwd=home, env=env, stdout=log, stderr=log)

    def send_window():
        status = program.poll()
        if status is not None:
            raise Failure(f"the program ended with exit code {status} before its window showed")
        result = run(["xdotool", "search", "--onlyvisible", "--pid", str(program.pid)], env=env)
        for window in result.stdout.split():
            title = run(["xdotool", "getwindowname", window], env=env).stdout.strip()
            if title == SEND_WINDOW_TITLE:
                return window
        return None

    try:
        wait_until(what, send_window)
    except Failure as failure:
        with open(log_path, errors="replace") as f:
            fail(f"{failure}; the program said: {f.read().strip()}")
    finally:
        stop_process(program)


def check_launcher(home):
    """The launcher, run by a user who never ran it, copies the program into
    the user's folder and shows the send window; after an upgrade, which
    leaves the user's copy different from the installed program, it copies
    the program again and keeps the user's settings file."""
    folder = os.path.join(home, ".local", "share", "kotobel2")
    copy = os.path.join(folder, "kotobel2")
    ini = os.path.join(folder, "KOTOBEL2.INI")
    xserver = XServer()
    try:
        show_send_window(xserver, home, "the send window of the installed program")
        for path in (copy, ini):
            if not os.path.isfile(path):
                fail(f"the launcher made {path}")
        if not os.path.isfile(copy) or not os.path.isfile(ini):
            return folder
        with open(copy, "wb") as f:
            f.write(b"#!/bin/sh\n# the program before the upgrade\nexit 3\n")
        with open(ini, "ab") as f:
            f.write(b"; my phone book\r\n")
        show_send_window(xserver, home, "the send window after an upgrade")
        if not filecmp.cmp(copy, "/usr/lib/kotobel2/kotobel2", shallow=False):
            fail("after an upgrade the launcher copies the installed program again")
        with open(ini, "rb") as f:
            if b"; my phone book\r\n" not in f.read():
                fail("after an upgrade the user's settings file is kept")
    finally:
        xserver.close()
    return folder


def check_gone(files, what):
    """After removal, no file of the package is left; a folder is left only
    when another package owns it too."""
    for path in files:
        if not os.path.lexists(path):
            continue
        # A folder, or a link to one as /lib is on a merged /usr.
        if os.path.isdir(path):
            if run(["dpkg", "-S", path]).returncode != 0:
                fail(f"{what} removes the folder {path}, which no other package owns")
        else:
            fail(f"{what} removes {path}")


def main():
    debs_folder, version = sys.argv[1], sys.argv[2]
    debs = [d for d in glob.glob(os.path.join(debs_folder, f"{PACKAGE}_*.deb"))]
    if len(debs) != 1:
        print(f"FAILED: one {PACKAGE}_*.deb in {debs_folder} (found {debs})", file=sys.stderr)
        return 1
    deb = os.path.abspath(debs[0])
    if os.path.basename(deb) != f"{PACKAGE}_{version}_amd64.deb":
        fail(f"the package is named {PACKAGE}_{version}_amd64.deb, not {os.path.basename(deb)}")

    home = tempfile.mkdtemp(prefix="kotobel2-package-home-")
    try:
        if installed_state():
            apt_get("purge", PACKAGE)
        apt_get("install", deb)
        files = run(["dpkg", "-L", PACKAGE]).stdout.splitlines()
        files = [f for f in files if f and f != "/."]
        check_files(files)
        check_versions(files, version)
        folder = check_launcher(home)
        check_programs(files, home)
        check_manual_pages(files)
        check_desktop_files(files)
        check_units(files)
        check_unit_security(files)
        check_users_file_steps()

        # A user removes the package or purges it: each from an installed
        # package, the second after installing it again.
        apt_get("remove", PACKAGE)
        check_gone(files, "apt-get remove")
        apt_get("install", deb)
        apt_get("purge", PACKAGE)
        check_gone(files, "apt-get purge")
        if installed_state():
            fail(f"apt-get purge leaves nothing of {PACKAGE} in dpkg's database (got {installed_state()!r})")
        for name in ("kotobel2", "KOTOBEL2.INI"):
            if not os.path.isfile(os.path.join(folder, name)):
                fail(f"purging leaves the user's {folder}/{name} alone")
    except Failure as failure:
        fail(str(failure))
    finally:
        shutil.rmtree(home, ignore_errors=True)

    if failures:
        print(f"{len(failures)} check(s) failed", file=sys.stderr)
        return 1
    print("package install: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
