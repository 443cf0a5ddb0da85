"""Prometheus Alertmanager (Debian's) pages through the gateway's HTTP API:
an alert firing is paged once, a notification that regroups it with a new
alert does not page it again, the new alert resolved while its page still
waits for the line cancels that page instead of paging a recovery, and the
first alert resolved after its page went out pages its recovery. What the
virtual modem dialled is read back with pagercode --decode.

    alertmanager_test.py PAGERCODE KOTOBEL2D FAKEMODEM
"""

import json
import os
import re
import shutil
import socket
import subprocess
import sys
import time
import urllib.parse
import urllib.request

from gateway import (SETTINGS, Daemon, FakeModem, Folder, check, queue_rows, run, stop_process, wait_until,
                     write_settings)

PAGERCODE, DAEMON, FAKEMODEM = sys.argv[1], sys.argv[2], sys.argv[3]
TOKYO = "すずき はなこ"
NUMBER = "0301234567"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def post_alerts(port, alerts):
    request = urllib.request.Request(f"http://127.0.0.1:{port}/api/v2/alerts", data=json.dumps(alerts).encode(),
                                     headers={"Content-Type": "application/json"}, method="POST")
    with urllib.request.urlopen(request, timeout=10) as response:
        check(response.status == 200, f"Alertmanager took no alerts: {response.status}")


def alert(name, instance, pager, resolved=False):
    a = {"labels": {"alertname": name, "instance": instance, "severity": "page"},
         "annotations": {"pager": pager}}
    if resolved:
        a["endsAt"] = time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime(time.time() - 1))
    return a


def decoded_dials(modem):
    """The text of every page the modem dialled, as the decoder reads its code."""
    texts = []
    for _, command in modem.commands():
        if not command.upper().startswith("ATD") or NUMBER not in command:
            continue
        # The code follows the last pause; the modem's log writes the
        # command's CR as \r.
        code = re.match(r"[0-9*#]*", command.split(",")[-1]).group(0)
        result = subprocess.run([PAGERCODE, "--decode", "--tokyo", "--end", "#", "--", code],
                                capture_output=True, timeout=30)
        texts.append(result.stdout.decode("utf-8").splitlines()[0] if result.returncode == 0 else f"? {code}")
    return texts


def steps():
    if not shutil.which("prometheus-alertmanager"):
        print("SKIPPED: prometheus-alertmanager is not installed")
        sys.exit(77)
    folder = Folder("alertmanager")
    modem = FakeModem(FAKEMODEM, str(folder))
    settings = os.path.join(str(folder), "KOTOBEL2.INI")
    write_settings(settings, SETTINGS.format(link=modem.link))
    # A send takes about 7 s here: long enough for a page to wait behind it.
    daemon = Daemon(DAEMON, str(folder), settings, args=["--http", "127.0.0.1:0"], time_scale=0.2)
    daemon.start()
    am = None
    try:
        http_port = int(wait_until("the HTTP listener", lambda: (
            re.search(r"HTTP API on 127\.0\.0\.1:(\d+)", daemon.log_text()) or [None, None])[1]))
        am_port = free_port()
        config = os.path.join(str(folder), "alertmanager.yml")
        with open(config, "w", encoding="utf-8") as f:
            f.write(f"""route:
  receiver: pager
  group_by: ['severity']
  group_wait: 1s
  group_interval: 1s
  repeat_interval: 1h
receivers:
- name: pager
  webhook_configs:
  - url: 'http://127.0.0.1:{http_port}/v1/alertmanager?to={urllib.parse.quote(TOKYO)}'
    send_resolved: true
""")
        am_log = open(os.path.join(str(folder), "alertmanager.log"), "wb")
        am = subprocess.Popen(["prometheus-alertmanager", f"--config.file={config}",
                               f"--storage.path={folder}/am-data", f"--web.listen-address=127.0.0.1:{am_port}",
                               "--cluster.listen-address="], stdout=am_log, stderr=subprocess.STDOUT)

        def am_ready():
            try:
                with urllib.request.urlopen(f"http://127.0.0.1:{am_port}/-/ready", timeout=2) as r:
                    return r.status == 200
            except OSError:
                return False
        wait_until("Alertmanager to start", am_ready, timeout=60)

        post_alerts(am_port, [alert("InstanceDown", "web01", "ｻｰﾊﾞ")])
        wait_until("the first alert's page", lambda: len(queue_rows(daemon.queue)[0]) == 1, timeout=30)
        # A second alert of the same group: the notification holds both.
        post_alerts(am_port, [alert("DiskFull", "db01", "ﾃﾞｨｽｸ")])
        wait_until("the second alert's page", lambda: len(queue_rows(daemon.queue)[0]) == 2, timeout=30)
        pages, _ = queue_rows(daemon.queue)
        disk = max(pages)
        check(pages[disk][3] in ("queued", "retrying"), f"the second page should wait for the line: {pages[disk]}")
        # Resolved while its page waits: the page is cancelled, no recovery.
        post_alerts(am_port, [alert("DiskFull", "db01", "ﾃﾞｨｽｸ", resolved=True)])
        wait_until("the waiting page to be cancelled",
                   lambda: queue_rows(daemon.queue)[0][disk][3] == "cancelled", timeout=30)
        # The first alert resolved once its page went out: its recovery
        # (the decoder reads the long sound mark back as the hyphen that
        # the encoder sends for it).
        wait_until("the first page to be sent", lambda: queue_rows(daemon.queue)[0][min(pages)][3] == "sent",
                   timeout=60)
        post_alerts(am_port, [alert("InstanceDown", "web01", "ｻｰﾊﾞ", resolved=True)])
        wait_until("the recovery page", lambda: len(queue_rows(daemon.queue)[0]) == 3, timeout=30)
        recovery = max(queue_rows(daemon.queue)[0])
        wait_until("the recovery to be sent", lambda: queue_rows(daemon.queue)[0][recovery][3] == "sent",
                   timeout=60)
        # Alertmanager goes on notifying the group meanwhile; nothing more
        # is paged.
        time.sleep(3)
        pages, _ = queue_rows(daemon.queue)
        check(len(pages) == 3, f"pages beyond the three expected: {pages}")
        texts = decoded_dials(modem)
        check(texts == ["ｻ-ﾊﾞ", "OK ｻ-ﾊﾞ"], f"the pages dialled: {texts}")
        check("cancelled by http" in daemon.log_text(), "the cancellation is not in the log")
    finally:
        if am:
            stop_process(am)
        daemon.stop()
        modem.close()


run(steps)
