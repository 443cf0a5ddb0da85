"""kotobel2d started by socket activation, as systemd's socket unit starts
it: systemd-socket-activate listens, passes the socket (sd_listen_fds) on
the first connection, and the daemon serves that socket instead of its
own; a passed socket beyond loopback is refused without --allow-remote.

    socket_activation_test.py KOTOBEL2D FAKEMODEM
"""

import os
import shutil
import socket
import subprocess
import sys
import time

from gateway import SETTINGS, Folder, Snpp, check, page, run, stop_process, wait_until, write_settings

DAEMON, FAKEMODEM = sys.argv[1], sys.argv[2]
ACTIVATE = shutil.which("systemd-socket-activate")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def activated(folder, settings, address, log_name, args=()):
    log = open(os.path.join(folder, log_name), "wb")
    process = subprocess.Popen([ACTIVATE, "-l", address, DAEMON, "--queue", os.path.join(folder, "queue.db"),
                                "--settings", settings, *args], stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=log)
    return process


def connect(port):
    def attempt():
        try:
            return Snpp("127.0.0.1", port, timeout=30)
        except OSError:
            return None
    return wait_until("the activated socket", attempt)


def steps():
    check(ACTIVATE, "systemd-socket-activate is not installed (Debian's systemd)")
    folder = str(Folder("activation"))
    settings = os.path.join(folder, "KOTOBEL2.INI")
    write_settings(settings, SETTINGS.format(link=os.path.join(folder, "no-modem")))

    port = free_port()
    process = activated(folder, settings, f"127.0.0.1:{port}", "loopback.log", ["--listen", "1"])
    try:
        client = connect(port)
        check(client.greeting[0] == 220, f"greeting: {client.greeting}")
        ids = page(client, "1", "123")
        check(isinstance(ids, list), f"a page through the passed socket: {ids}")
        client.close()
        log = os.path.join(folder, "loopback.log")
        wait_until("the log", lambda: "from systemd" in open(log, encoding="utf-8").read())
        # --listen was not used: the passed socket takes its place.
        check("port 1" not in open(log, encoding="utf-8").read(), "the daemon opened its own socket")
    finally:
        stop_process(process)

    port = free_port()
    process = activated(folder, settings, f"0.0.0.0:{port}", "remote.log")
    log = os.path.join(folder, "remote.log")
    try:
        wait_until("the activator to listen", lambda: "Listening on" in open(log, encoding="utf-8").read())

        def refused():
            try:
                with socket.create_connection(("127.0.0.1", port), timeout=5) as s:
                    s.recv(100)
            except OSError:
                pass
            return "--allow-remote" in open(log, encoding="utf-8").read()
        wait_until("the refusal", refused)
    finally:
        stop_process(process)


run(steps)
