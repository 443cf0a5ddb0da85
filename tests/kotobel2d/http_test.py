"""The gateway's HTTP API driven by curl: every endpoint and its errors,
groups and holds, a slow client beside a quick one, logins when remote
clients are allowed, and TLS with a certificate made for the test.

    http_test.py KOTOBEL2D FAKEMODEM
"""

import json
import os
import re
import socket
import subprocess
import sys
import time

from gateway import (SETTINGS, Daemon, FakeModem, Folder, check, queue_rows, run, wait_until, write_settings)

DAEMON, FAKEMODEM = sys.argv[1], sys.argv[2]
TOKYO = "すずき はなこ"   # a Tokyo Telemessage entry: 20 units
DOCOMO = "やまだ たろう"  # an NTT DOCOMO entry: 12 units


class Http:
    """curl against the daemon's HTTP listener."""

    def __init__(self, daemon, scheme="http", extra=()):
        match = wait_until("the HTTP listener",
                           lambda: re.search(r"HTTP API on (\S+):(\d+)", daemon.log_text()))
        self.base = f"{scheme}://127.0.0.1:{match.group(2)}"
        self.port = int(match.group(2))
        self.extra = list(extra)

    def request(self, method, path, body=None, extra=()):
        cmd = ["curl", "-sS", "--max-time", "20", "-X", method, "-o", "-", "-w", "\n%{http_code}",
               *self.extra, *extra, self.base + path]
        if body is not None:
            data = body if isinstance(body, (str, bytes)) else json.dumps(body, ensure_ascii=False)
            cmd[1:1] = ["-H", "Content-Type: application/json", "--data-binary", "@-"]
            result = subprocess.run(cmd, input=data.encode() if isinstance(data, str) else data,
                                    capture_output=True, timeout=30)
        else:
            result = subprocess.run(cmd, capture_output=True, timeout=30)
        out = result.stdout.decode("utf-8", "replace")
        text, _, status = out.rpartition("\n")
        check(status.isdigit(), f"curl {method} {path}: {result.stderr!r}")
        try:
            doc = json.loads(text) if text.strip() else None
        except json.JSONDecodeError:
            doc = text
        return int(status), doc


def start(folder, extra_args=(), time_scale=0.01):
    modem = FakeModem(FAKEMODEM, str(folder))
    settings = os.path.join(str(folder), "KOTOBEL2.INI")
    write_settings(settings, SETTINGS.format(link=modem.link))
    daemon = Daemon(DAEMON, str(folder), settings, args=["--http", "127.0.0.1:0", *extra_args],
                    time_scale=time_scale)
    daemon.start()
    return modem, daemon


def endpoints():
    folder = Folder("http")
    modem, daemon = start(folder, time_scale=0.05)
    try:
        http = Http(daemon)
        status, doc = http.request("POST", "/v1/pages", {"to": [TOKYO], "text": "ｻｰﾊﾞ ﾀﾞｳﾝ"})
        check(status == 201 and len(doc["ids"]) == 1, f"POST a page: {status} {doc}")
        first = doc["ids"][0]
        status, doc = http.request("POST", "/v1/pages", {"to": "当番", "text": "ﾃｽﾄ"})
        check(status == 201 and len(doc["ids"]) == 2, f"POST to a group: {status} {doc}")
        later = time.strftime("%Y-%m-%dT%H:%M:%S+00:00", time.gmtime(time.time() + 3600))
        status, doc = http.request("POST", "/v1/pages", {"to": [TOKYO], "text": "ｱﾄﾃﾞ", "hold_until": later})
        check(status == 201, f"POST with a hold: {status} {doc}")
        held = doc["ids"][0]

        pages, _ = queue_rows(daemon.queue)
        check(pages[first][7] == "ｻｰﾊﾞ ﾀﾞｳﾝ".encode("cp932"), f"the queued text: {pages[first]}")
        status, doc = http.request("GET", f"/v1/pages/{held}")
        check(status == 200 and doc["state"] == "queued" and doc["text"] == "ｱﾄﾃﾞ" and doc["to"] == TOKYO
              and doc["submitter"].startswith("http ") and doc["not_before"], f"GET a page: {status} {doc}")
        status, doc = http.request("GET", "/v1/pages?state=waiting")
        check(status == 200 and held in [p["id"] for p in doc["pages"]], f"the waiting pages: {status} {doc}")
        check(all(p["state"] in ("queued", "retrying") for p in doc["pages"]), f"only waiting pages: {doc}")
        status, doc = http.request("DELETE", f"/v1/pages/{held}")
        check(status == 200 and doc["state"] == "cancelled", f"DELETE: {status} {doc}")
        status, doc = http.request("DELETE", f"/v1/pages/{held}")
        check(status == 409, f"DELETE again: {status} {doc}")

        # The first page is dialled once, with its code.
        wait_until("the first page to be sent",
                   lambda: http.request("GET", f"/v1/pages/{first}")[1]["state"] == "sent", timeout=60)
        dials = [c for _, c in modem.commands() if c.upper().startswith("ATD")]
        check(len([d for d in dials if "0301234567" in d]) >= 1, f"the dials: {dials}")

        rows = [
            ("POST", "/v1/pages", {"to": ["nobody"], "text": "x"}, 422, "nobody"),
            ("POST", "/v1/pages", {"to": [DOCOMO], "text": "ｻｰﾊﾞ ﾀﾞｳﾝ ﾏﾀﾞ ﾅｵﾗﾅｲ"}, 422, DOCOMO),
            ("POST", "/v1/pages", {"to": [TOKYO], "text": "漢字"}, 422, TOKYO),
            ("POST", "/v1/pages", "{not json", 400, None),
            ("POST", "/v1/pages", {"text": "x"}, 400, None),
            ("POST", "/v1/pages", {"to": [TOKYO]}, 400, None),
            ("POST", "/v1/pages", {"to": [TOKYO], "text": "x", "hold_until": "tomorrow"}, 400, None),
            ("GET", "/v1/pages/999999", None, 404, None),
            ("GET", "/v1/pages/abc", None, 404, None),
            ("GET", "/v1/pages?state=nonsense", None, 400, None),
            ("PUT", "/v1/pages", None, 405, None),
            ("GET", "/v1/alertmanager", None, 405, None),
            ("POST", "/v1/alertmanager", "{}", 400, None),
            ("GET", "/nothing", None, 404, None),
        ]
        for method, path, body, expected, recipient in rows:
            status, doc = http.request(method, path, body)
            check(status == expected, f"{method} {path} {body!r}: {status} {doc}, expected {expected}")
            check(isinstance(doc, dict) and doc.get("error"), f"{method} {path}: no reason in {doc!r}")
            if recipient:
                check(doc.get("recipient") == recipient, f"{method} {path}: the recipient in {doc}")
        status, doc = http.request("POST", "/v1/pages", "x" * (5 * 1024 * 1024))
        check(status == 413, f"a body of 5 MB: {status}")
    finally:
        daemon.stop()
        modem.close()


def slow_client():
    """A client that sends half a request and waits does not delay another."""
    folder = Folder("http-slow")
    modem, daemon = start(folder)
    try:
        http = Http(daemon)
        slow = [socket.create_connection(("127.0.0.1", http.port), timeout=10) for _ in range(4)]
        for s in slow:
            s.sendall(b"POST /v1/pages HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{\"to\":")
        began = time.monotonic()
        status, doc = http.request("GET", "/v1/pages")
        check(status == 200, f"GET beside slow clients: {status} {doc}")
        check(time.monotonic() - began < 5, "a slow client delayed another")
        for s in slow:
            s.close()
    finally:
        daemon.stop()
        modem.close()


def logins_and_tls():
    folder = Folder("http-login")
    users = os.path.join(str(folder), "users")
    add = subprocess.run([DAEMON, "--users", users, "--add-user", "ops"], input=b"s3cret-pass\ns3cret-pass\n",
                         capture_output=True, timeout=60)
    check(add.returncode == 0, f"--add-user: {add.stderr!r}")
    key, cert = os.path.join(str(folder), "key.pem"), os.path.join(str(folder), "cert.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                    "-days", "1", "-subj", "/CN=localhost", "-addext", "subjectAltName=IP:127.0.0.1"],
                   check=True, capture_output=True, timeout=60)
    os.chmod(key, 0o600)
    modem, daemon = start(folder, ["--allow-remote", "--users", users, "--http-cert", cert, "--http-key", key])
    try:
        http = Http(daemon, scheme="https", extra=["--cacert", cert])
        status, doc = http.request("GET", "/v1/pages")
        check(status == 401, f"no login: {status} {doc}")
        status, doc = http.request("GET", "/v1/pages", extra=["-u", "ops:wrong"])
        check(status == 401, f"a wrong password: {status} {doc}")
        status, doc = http.request("GET", "/v1/pages", extra=["-u", "ops:s3cret-pass"])
        check(status == 200, f"HTTP Basic: {status} {doc}")
        status, doc = http.request("POST", "/v1/pages", {"to": [TOKYO], "text": "ﾃｽﾄ"},
                                   extra=["-H", "Authorization: Bearer ops:s3cret-pass"])
        check(status == 201, f"a bearer token: {status} {doc}")
        status, doc = http.request("GET", f"/v1/pages/{doc['ids'][0]}", extra=["-u", "ops:s3cret-pass"])
        check(doc["submitter"].startswith("http ops@"), f"the submitter: {doc}")
        check("s3cret" not in daemon.log_text(), "the password is in the log")
        plain = subprocess.run(["curl", "-sS", "--max-time", "10", f"http://127.0.0.1:{http.port}/v1/pages"],
                               capture_output=True, timeout=30)
        check(b"\"pages\"" not in plain.stdout, "plain HTTP answered on the TLS listener")
    finally:
        daemon.stop()
        modem.close()


def merge_window():
    """With --merge-window, a monitoring system's repeated page, while the
    first still waits, is that page: one id, one dial."""
    folder = Folder("http-merge")
    modem, daemon = start(folder, ["--merge-window", "600"], time_scale=0.05)
    try:
        http = Http(daemon)
        ids = [http.request("POST", "/v1/pages", {"to": [TOKYO], "text": "ﾃﾞｨｽｸ"})[1]["ids"][0] for _ in range(4)]
        check(len(set(ids[1:])) == 1, f"the repeated pages got ids {ids}")
        wait_until("the pages to be sent", lambda: all(
            http.request("GET", f"/v1/pages/{i}")[1]["state"] == "sent" for i in set(ids)), timeout=60)
        dials = [c for _, c in modem.commands() if c.upper().startswith("ATD")]
        check(len(dials) == len(set(ids)), f"{len(set(ids))} pages, dialled {len(dials)} times: {dials}")
        check("the same page already waits" in daemon.log_text(), "the merge is not in the log")
    finally:
        daemon.stop()
        modem.close()


def steps():
    merge_window()
    endpoints()
    slow_client()
    logins_and_tls()


run(steps)
