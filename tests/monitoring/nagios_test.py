"""The Nagios 4 example of docs/monitoring.md, run by Debian's nagios4: a
private configuration with one host and one service whose dummy check reads
a state file that the test flips (OK, CRITICAL, OK), a contact with the
documented notification commands, and kotobel2d with the virtual modem on
the documented queue. The queue (read with Python's sqlite3) gets the
problem page and the recovery page for each member of the contact's group,
and the modem gets their dials. The commands return at once: Nagios logs
no notification timeout.

Nagios runs as root here, with nagios_user and nagios_group the test's own.

    nagios_test.py SOURCE_DIR KOTOBEL2D FAKEMODEM KOTOBEL2-SEND
"""

import grp
import os
import pwd
import re
import shutil
import subprocess
import sys
import time

from gateway import SETTINGS, Daemon, FakeModem, Folder, check, queue_rows, run, wait_until, write_settings
from kotobel2_testing import stop_process

SOURCE, DAEMON, FAKEMODEM, SEND = sys.argv[1:5]


def documented(first_line):
    """The block of docs/monitoring.md that begins with first_line."""
    text = open(os.path.join(SOURCE, "docs", "monitoring.md"), encoding="utf-8").read()
    blocks = re.findall(r"```\n(" + re.escape(first_line) + r".*?)```", text, re.S)
    check(blocks, f"docs/monitoring.md has a block beginning {first_line!r}")
    return "".join(blocks)


def steps():
    nagios = shutil.which("nagios4") or "/usr/sbin/nagios4"
    if not os.path.exists(nagios):
        print("skipped: nagios4 is not installed (scripts/setup-debian test installs nagios4-core)")
        sys.exit(77)
    folder = str(Folder("nagios"))
    gateway_folder = os.path.join(folder, "kotobel2")
    os.makedirs(gateway_folder, mode=0o700)
    settings = os.path.join(gateway_folder, "KOTOBEL2.INI")
    queue = os.path.join(gateway_folder, "queue.db")
    modem = FakeModem(FAKEMODEM, folder, time_scale=0.02)
    write_settings(settings, SETTINGS.format(link=modem.link))
    daemon = Daemon(DAEMON, folder, settings, queue=queue, time_scale=0.02)

    # The documented commands and contact, with the test's paths.
    def ours(text):
        return text.replace("/usr/bin/kotobel2-send", os.path.realpath(SEND)).replace(
            "/var/lib/nagios4/kotobel2/", gateway_folder + "/")
    service_command = re.search(r"define command \{\n    command_name    notify-service-by-kotobel2\n.*?\n\}\n",
                                documented("define command {"), re.S).group(0)
    readme = open(os.path.join(SOURCE, "README.md"), encoding="utf-8").read()
    check(f"```\n{service_command}```" in readme, "the README has the service command of docs/monitoring.md")
    commands = ours(documented("define command {"))
    contact = documented("define contact {")
    state = os.path.join(folder, "state")
    with open(state, "w") as f:
        f.write("OK\n")
    check_script = os.path.join(folder, "check_state")
    with open(check_script, "w") as f:
        f.write(f"#!/bin/sh\nread s < {state}\necho \"HTTP $s\"\n[ \"$s\" = OK ] && exit 0\nexit 2\n")
    os.chmod(check_script, 0o755)
    user = pwd.getpwuid(os.getuid()).pw_name
    group = grp.getgrgid(os.getgid()).gr_name
    objects = os.path.join(folder, "objects.cfg")
    with open(objects, "w", encoding="utf-8") as f:
        f.write(commands + contact + f"""
define timeperiod {{
    timeperiod_name 24x7
    alias           always
    sunday          00:00-24:00
    monday          00:00-24:00
    tuesday         00:00-24:00
    wednesday       00:00-24:00
    thursday        00:00-24:00
    friday          00:00-24:00
    saturday        00:00-24:00
}}
define command {{
    command_name check_state
    command_line {check_script}
}}
define command {{
    command_name check_up
    command_line /bin/true
}}
define host {{
    host_name             web1
    address               127.0.0.1
    check_command         check_up
    max_check_attempts    1
    check_period          24x7
    notifications_enabled 0
    notification_period   24x7
    contacts              yamada
}}
define service {{
    host_name             web1
    service_description   HTTP
    check_command         check_state
    max_check_attempts    1
    check_interval        1
    retry_interval        1
    check_period          24x7
    notification_interval 0
    notification_period   24x7
    notification_options  c,r
    contacts              yamada
}}
""")
    log = os.path.join(folder, "nagios.log")
    config = os.path.join(folder, "nagios.cfg")
    with open(config, "w") as f:
        f.write(f"""log_file={log}
cfg_file={objects}
object_cache_file={folder}/objects.cache
precached_object_file={folder}/objects.precache
status_file={folder}/status.dat
status_update_interval=1
nagios_user={user}
nagios_group={group}
check_external_commands=0
command_file={folder}/nagios.cmd
query_socket={folder}/nagios.qh
lock_file={folder}/nagios.pid
temp_file={folder}/nagios.tmp
temp_path={folder}
check_result_path={folder}
use_syslog=0
log_notifications=1
retain_state_information=0
use_retained_program_state=0
interval_length=1
service_inter_check_delay_method=n
host_inter_check_delay_method=n
max_service_check_spread=1
max_host_check_spread=1
check_result_reaper_frequency=1
notification_timeout=30
check_for_updates=0
enable_notifications=1
enable_flap_detection=0
execute_service_checks=1
execute_host_checks=1
illegal_macro_output_chars=`~$&|'"<>
""")
    verify = subprocess.run([nagios, "-v", config], capture_output=True, text=True, timeout=60)
    check(verify.returncode == 0, f"nagios4 -v: {verify.stdout[-2000:]}")

    daemon.start()
    process = subprocess.Popen([nagios, config], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        def nagios_log():
            return open(log, encoding="utf-8", errors="replace").read() if os.path.exists(log) else ""
        wait_until("the first check of HTTP", lambda: "SERVICE" in nagios_log() or
                   os.path.exists(os.path.join(folder, "status.dat")) and "HTTP OK" in
                   open(os.path.join(folder, "status.dat"), errors="replace").read(), timeout=60)
        with open(state, "w") as f:
            f.write("CRITICAL\n")
        wait_until("the problem pages", lambda: len(queue_rows(queue)[0]) >= 2, timeout=60)
        with open(state, "w") as f:
            f.write("OK\n")
        wait_until("the recovery pages", lambda: len(queue_rows(queue)[0]) >= 4, timeout=60)
        pages, _ = queue_rows(queue)
        got = [(p[1], p[2], p[7]) for _, p in sorted(pages.items())]
        check(got == [("やまだ たろう", "当番", b"web1 2"), ("すずき はなこ", "当番", b"web1 2"),
                      ("やまだ たろう", "当番", b"web1 0"), ("すずき はなこ", "当番", b"web1 0")],
              f"the queued pages: {got}")
        text = nagios_log()
        check(text.count("SERVICE NOTIFICATION: yamada;web1;HTTP;") == 2, f"the notifications:\n{text}")
        check("timed out" not in text and "Warning" not in text.split("SERVICE NOTIFICATION")[-1],
              f"a notification was killed or failed:\n{text}")
        wait_until("the pages to be sent", lambda: all(p[3] == "sent" for p in queue_rows(queue)[0].values()),
                   timeout=120)
        dials = [arg for _, arg in modem.commands() if arg.startswith("ATDT")]
        docomo = subprocess.run([SEND, "--settings", settings, "--code-only", "--to", "1", "--", "web1 2"],
                                capture_output=True, text=True).stdout.strip()
        check(dials[0] == f"ATDT0201234567,,,{docomo}\\r" and len(dials) == 4, f"the dials: {dials}")
    finally:
        stop_process(process)
        daemon.stop()
        modem.close()


run(steps)
