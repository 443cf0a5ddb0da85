"""The sandbox of kotobel2d's system service.

    service_sandbox_test.py --security UNIT KOTOBEL2D FAKEMODEM
    service_sandbox_test.py --page UNIT KOTOBEL2D FAKEMODEM

--security rates the unit with `systemd-analyze security --offline=true`:
its exposure must be 3.0 or less. --page runs the daemon under systemd-run
with the unit's sandbox (all but its user, its folders and its command)
against the virtual modem, and sends a page; it is skipped (exit code 77)
where systemd is not the running init.
"""

import os
import re
import subprocess
import sys

from gateway import SETTINGS, FakeModem, Folder, Snpp, check, page, run, wait_until, write_settings

MODE, UNIT, DAEMON, FAKEMODEM = sys.argv[1:5]
LIMIT = 3.0
# What the test gives itself in place of the unit's own lines.
NOT_SANDBOX = {"Type", "User", "Group", "SupplementaryGroups", "StateDirectory", "StateDirectoryMode",
               "ConfigurationDirectory", "ExecStart", "Restart"}


def service_properties():
    properties, section = [], None
    with open(UNIT, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                section = line
            elif section == "[Service]" and line and not line.startswith("#"):
                name = line.split("=", 1)[0]
                if name not in NOT_SANDBOX:
                    properties.append(line)
    return properties


def security():
    result = subprocess.run(["systemd-analyze", "security", "--offline=true", UNIT], capture_output=True,
                            text=True, timeout=60)
    match = re.search(r"Overall exposure level for \S+: (\d+\.\d+)", result.stdout + result.stderr)
    check(match, f"no rating from systemd-analyze: {result.stdout} {result.stderr}")
    exposure = float(match.group(1))
    check(exposure <= LIMIT, f"the service's exposure is {exposure}, above {LIMIT}:\n{result.stdout}")
    print(f"systemd-analyze security --offline=true: {exposure} (at most {LIMIT})")


def systemd_runs():
    try:
        with open("/proc/1/comm") as f:
            init = f.read().strip()
    except OSError:
        return False, "no /proc/1/comm"
    if init != "systemd":
        return False, f"the init is {init}, not systemd"
    state = subprocess.run(["systemctl", "is-system-running"], capture_output=True, text=True).stdout.strip()
    if state not in ("running", "degraded"):
        return False, f"systemd is {state}"
    if os.geteuid() != 0:
        return False, "systemd-run of a system service needs root"
    return True, ""


def sandboxed_page():
    ok, why = systemd_runs()
    if not ok:
        print(f"SKIPPED: {why}: the sandbox cannot be tried here")
        sys.exit(77)
    folder = str(Folder("sandbox"))
    os.chmod(folder, 0o755)
    settings = os.path.join(folder, "KOTOBEL2.INI")
    modem = FakeModem(FAKEMODEM, folder, time_scale=0.01)
    write_settings(settings, SETTINGS.format(link=modem.link))
    log = os.path.join(folder, "kotobel2d.log")
    unit = f"kotobel2d-sandbox-test-{os.getpid()}"
    args = ["systemd-run", "--unit", unit, "--collect", "--quiet", "-p", f"ReadWritePaths={folder}",
            "-p", f"StandardError=file:{log}"]
    for prop in service_properties():
        args += ["-p", prop]
    args += [DAEMON, "--listen", "127.0.0.1:0", "--queue", os.path.join(folder, "queue.db"), "--settings", settings,
             "--time-scale", "0.01"]
    started = subprocess.run(args, capture_output=True, text=True, timeout=60)
    check(started.returncode == 0, f"systemd-run: {started.stderr}")
    try:
        def port():
            with open(log, encoding="utf-8", errors="replace") as f:
                match = re.search(r"listening on 127\.0\.0\.1:(\d+)", f.read())
            return int(match.group(1)) if match else None
        client = Snpp("127.0.0.1", wait_until("the sandboxed daemon to listen", port))
        [page_id] = page(client, "やまだ たろう", "321")
        wait_until("the sandboxed daemon's dial",
                   lambda: any(arg.startswith("ATDT") for _, arg in modem.commands()), timeout=60)
        print(f"page {page_id} dialled by the daemon under the service's sandbox")
    finally:
        subprocess.run(["systemctl", "stop", unit], capture_output=True, timeout=60)
        modem.close()


run(security if MODE == "--security" else sandboxed_page)
