"""The owner of kotobel2d's users file: --add-user run as root with --owner
USER writes a file that belongs to USER (mode 0600), and a gateway that
finds the file owned by another user says whose it is and whose it must
be.

    users_owner_test.py KOTOBEL2D FAKEMODEM
"""

import os
import pwd
import subprocess
import sys

from gateway import SETTINGS, Daemon, Folder, check, run, write_settings

DAEMON = sys.argv[1]


def add_user(users, *args):
    return subprocess.run([DAEMON, "--users", users, *args, "--add-user", "monitor"], input=b"a good password\n",
                          capture_output=True, timeout=60)


def steps():
    folder = str(Folder("usersowner"))
    settings = os.path.join(folder, "KOTOBEL2.INI")
    write_settings(settings, SETTINGS.format(link=os.path.join(folder, "no-modem")))
    users = os.path.join(folder, "etc", "kotobel2d.users")
    me = pwd.getpwuid(os.geteuid()).pw_name
    if os.geteuid() != 0:
        result = add_user(users, "--owner", "root")
        check(result.returncode == 1 and b"only root" in result.stderr, f"--owner root as {me}: {result.stderr!r}")
        print("SKIPPED the rest: writing a file for another user needs root")
        return
    other = pwd.getpwnam("nobody")
    result = add_user(users, "--owner", "nobody")
    check(result.returncode == 0, f"--add-user --owner nobody: {result.returncode} {result.stderr!r}")
    st = os.stat(users)
    check((st.st_uid, st.st_gid, st.st_mode & 0o777) == (other.pw_uid, other.pw_gid, 0o600),
          f"the file is {st.st_uid}:{st.st_gid} {oct(st.st_mode)}")
    check(os.stat(os.path.dirname(users)).st_uid == other.pw_uid, "the folder made for the file is not nobody's")
    # Adding a second user keeps the owner, and checks the file against it.
    result = add_user(users, "--owner", "nobody")
    check(result.returncode == 0 and os.stat(users).st_uid == other.pw_uid, f"a second --add-user: {result.stderr!r}")
    result = add_user(users)
    check(result.returncode == 1 and b"owned by nobody, and must be owned by root" in result.stderr,
          f"--add-user as root on nobody's file: {result.stderr!r}")

    daemon = Daemon(DAEMON, folder, settings, args=["--allow-remote", "--users", users])
    code = daemon.start(expect_running=False)
    text = daemon.log_text()
    check(code == 1 and "owned by nobody, and must be owned by root" in text, f"the daemon on nobody's file: {text}")
    print(f"the file written for nobody is nobody's; the gateway as {me} says: {text.strip().splitlines()[-1]}")

    # The other way round, as after --add-user as root without --owner: the
    # gateway's user cannot even open root's file, and is told whose it is.
    os.chown(users, 0, 0)
    os.chmod(folder, 0o711)
    os.chmod(os.path.dirname(users), 0o755)
    state = os.path.join(folder, "nobody")
    os.mkdir(state)
    os.chown(state, other.pw_uid, other.pw_gid)
    as_nobody = lambda: (os.setgid(other.pw_gid), os.setuid(other.pw_uid))  # noqa: E731
    daemon = Daemon(DAEMON, state, settings, args=["--allow-remote", "--users", users], preexec=as_nobody)
    code = daemon.start(expect_running=False)
    text = daemon.log_text()
    check(code == 1 and "owned by root, and must be owned by nobody" in text, f"nobody's gateway on root's file: {text}")
    print(f"the gateway as nobody on root's file says: {text.strip().splitlines()[-1]}")


run(steps)
