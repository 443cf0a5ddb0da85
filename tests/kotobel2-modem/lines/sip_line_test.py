"""The SIP line against real peers in network namespaces of the test's own:
baresip answers (or lets the call ring) and kamailio registers with digest
authentication (or refuses the calls). The far end's view is recorded by
dumpcap and read with tshark: the called number, the RTP telephone-events
with their timestamps and durations against the dial plan, and the SIP
requests that end a call; the in-band tones are decoded by multimon-ng from
what baresip heard.

Usage: sip_line_test.py MODEM CASE
  CASE: digits, linphone, dtr, farbye, refused, noanswer, abort, register,
        silentregistrar, tls, nocomma, cutoff, linkdown, silentfar, noroute,
        address, secrets
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from modem_harness import Failure, Modem, check, run_main, wait_until
from sip_harness import (BARESIP_PORT, Baresip, Capture, Kamailio, Linphone, Network,
                         require_namespaces)

NUMBER = "0312345678"
TONE_MS = 80    # S11
COMMA_MS = 1000  # S8
AFTER = ",12,3#"
RATE = 8000
EVENT_CODES = {"*": 10, "#": 11, **{str(d): d for d in range(10)}}


def write_account(folder, text):
    path = os.path.join(folder, "account")
    with open(path, "w") as f:
        f.write(text)
    os.chmod(path, 0o600)
    return path


def direct_account(folder, net):
    return write_account(folder, f"""# calls straight to the far end, no registrar
user = modem
domain = {net.modem_ip}
uri = sip:{{number}}@{net.far_ip}:{BARESIP_PORT}
""")


def plan():
    """(digit, start ms after the answer) of every event, from the dial
    string and the registers alone, and where the last step ends."""
    events = []
    at = 0
    for ch in AFTER:
        if ch == ",":
            at += COMMA_MS
        else:
            events.append((ch, at))
            at += 2 * TONE_MS
    return events, at


def decode_inband(wav, folder):
    wide = os.path.join(folder, "heard22k.raw")
    subprocess.run(["sox", wav, "-t", "raw", "-r", "22050", "-e", "signed", "-b", "16", "-c", "1", wide],
                   check=True, timeout=60)
    out = subprocess.run(["multimon-ng", "-q", "-c", "-a", "DTMF", "-t", "raw", wide],
                         capture_output=True, text=True, timeout=60).stdout
    return "".join(line.split(":", 1)[1].strip() for line in out.splitlines() if line.startswith("DTMF:"))


def check_wav_is_sent_audio(wav, capture, net, folder):
    """The PCMU payloads that reached the far end, in order, begin with the
    WAV file's samples as sox encodes them in G.711 u-law (no dither)."""
    ulaw = os.path.join(folder, "call.ul")
    subprocess.run(["sox", "-D", wav, "-t", "raw", "-e", "u-law", "-b", "8", ulaw], check=True, timeout=60)
    with open(ulaw, "rb") as f:
        expected = f.read()
    rows = capture.fields(f"rtp && rtp.p_type == 0 && ip.src == {net.modem_ip}", "rtp.payload")
    sent = b"".join(bytes.fromhex(row[0].replace(":", "")) for row in rows)
    check(len(expected) > 0 and len(sent) >= len(expected),
          f"the WAV has {len(expected)} samples, {len(sent)} bytes of audio were sent")
    # sox and spandsp round apart at the edge of a step: a code apart, at
    # a few samples; another rendering of the tones differs everywhere.
    apart = [abs(a - b) for a, b in zip(expected, sent) if a != b]
    check(all(d == 1 for d in apart) and len(apart) <= len(expected) // 100,
          f"the WAV's G.711 differs from the audio sent at {len(apart)} of {len(expected)} samples")
    digits = decode_inband(wav, folder)
    check(digits == AFTER.replace(",", ""), f"multimon-ng hears {digits!r} in the WAV")


def heard_events(packets):
    """The telephone-events of the capture, one dict per event: its
    timestamp, code, first arrival, end duration, end packets and their
    arrivals."""
    heard = []
    for arrival, ts, code, end, duration, marker in packets:
        if not heard or heard[-1]["ts"] != ts:
            heard.append({"ts": ts, "code": code, "arrival": arrival, "duration": 0, "ends": 0,
                          "end_arrivals": [], "marker": marker})
        if end:
            heard[-1]["ends"] += 1
            heard[-1]["duration"] = duration
            heard[-1]["end_arrivals"].append(arrival)
    return heard


def check_end_spacing(digit, event):
    """RFC 4733 sends the end packet three times at the interval of the
    updates: 20 ms apart, not in one burst."""
    arrivals = event["end_arrivals"]
    gaps = [(b - a) * 1000 for a, b in zip(arrivals, arrivals[1:])]
    check(all(12 <= gap <= 30 for gap in gaps), f"event {digit}: end packets {gaps} ms apart, not 20 ms")


class Setup:
    def __init__(self, exe, folder, net, account, answer="auto", far=None, extra=()):
        self.far = far or (Baresip(net, folder, NUMBER, answer=answer) if answer else None)
        self.capture = Capture(net, folder)
        self.modem = Modem(exe, folder, ["--line", "sip", "--account", account, *extra], prefix=net.prefix(net.a))
        self.modem.open_port()
        self.modem.command("ATZ")

    def stop(self):
        self.modem.close()
        self.capture.stop()
        if self.far:
            self.far.close()

    def log_events(self, kind):
        return [a for _, e, a in self.modem.lines() if e == kind]


def case_digits(exe, folder, net, far=None):
    """The number called, the events, their order, durations and gaps, the
    in-band tones, and BYE on ATH. The WAV file (--wav) holds the audio
    that went out: sox's G.711 of its samples is the PCMU that the far end
    received."""
    wav = os.path.join(folder, "call.wav")
    s = Setup(exe, folder, net, direct_account(folder, net), far=far, extra=("--wav", wav))
    try:
        s.modem.command(f"ATS8={COMMA_MS // 1000}S11={TONE_MS}DT{NUMBER}{AFTER};", "OK", seconds=30)
        s.modem.command("ATH")
        wait_until("BYE in the log", lambda: s.log_events("BYE"))
        if not far:
            wait_until("baresip to see the call end", lambda: "terminated" in s.far.text())
    finally:
        s.stop()
    calls = s.log_events("CALL")
    check(calls == [f"sip:{NUMBER}@{net.far_ip}:{BARESIP_PORT}"], f"the log's CALL: {calls}")
    check(s.log_events("ANSWERED") and s.log_events("ANSWERED")[0].startswith("200"),
          f"the log's ANSWERED: {s.log_events('ANSWERED')}")
    events, end_ms = plan()
    want_dtmf = [f"{d} {TONE_MS}ms" for d, _ in events]
    check(s.log_events("DTMF") == want_dtmf, f"the log's DTMF {s.log_events('DTMF')}, expected {want_dtmf}")

    sip = s.capture.sip_methods()
    invites = [uri for method, uri in sip if method == "INVITE"]
    check(invites and invites[0].startswith(f"sip:{NUMBER}@"), f"INVITE to {invites}")
    check(any(method == "BYE" for method, _ in sip), f"no BYE after ATH: {sip}")
    check(any(method == "200" and what == "BYE" for method, what in sip), f"the far end did not take the BYE: {sip}")
    if not far:
        check("received event" in s.far.text(), "baresip logged no telephone-event")

    audio = s.capture.fields(f"rtp && rtp.p_type == 0 && ip.src == {net.modem_ip}", "frame.time_epoch",
                             "rtp.timestamp")
    check(audio, "no G.711 audio reached the far end")
    first_time, first_ts = float(audio[0][0]), int(audio[0][1])
    packets = s.capture.events()
    heard = heard_events(packets)
    codes = [h["code"] for h in heard]
    check(codes == [EVENT_CODES[d] for d, _ in events], f"events {codes}, dialled {[d for d, _ in events]}")
    jitter = []
    for (digit, start_ms), h in zip(events, heard):
        start = ((h["ts"] - first_ts) & 0xFFFFFFFF) * 1000 / RATE
        check(abs(start - start_ms) <= 5, f"event {digit} starts at {start} ms, plan {start_ms} ms")
        check(abs(h["duration"] * 1000 / RATE - TONE_MS) <= 5,
              f"event {digit} lasts {h['duration'] * 1000 / RATE} ms, S11 is {TONE_MS} ms")
        check(h["ends"] == 3, f"event {digit}: {h['ends']} end packets, RFC 4733 asks for 3")
        check_end_spacing(digit, h)
        # The first packet of an event reports its first 20 ms.
        jitter.append((h["arrival"] - first_time) * 1000 - (start_ms + 20))
    print("arrival of each event against the plan (ms):", " ".join(f"{j:+.2f}" for j in jitter))

    check_wav_is_sent_audio(wav, s.capture, net, folder)
    if far:
        print(f"called {invites[0]}, events {codes}")
        return
    records = s.far.decoded_records()
    check(records, "baresip recorded nothing")
    inband = decode_inband(records[-1], folder)
    want = AFTER.replace(",", "")
    check(inband == want, f"multimon-ng heard {inband!r} in the far end's audio, sent {want!r}")
    print(f"called {invites[0]}, events {codes}, in-band {inband!r}")


def case_cutoff(exe, folder, net):
    """A hang-up in the middle of an event (a character aborts the call
    while a tone of 250 ms sounds): the event still gets its three end
    packets, 20 ms apart, with the duration that it had, before the BYE."""
    s = Setup(exe, folder, net, direct_account(folder, net))
    try:
        s.modem.send(f"ATS8=1S11=250DT{NUMBER},12;\r")
        wait_until("the second digit", lambda: len(s.log_events("DTMF")) >= 2)
        s.modem.send("x")
        s.modem.read_until("OK")
        wait_until("BYE in the log", lambda: s.log_events("BYE"))
        wait_until("baresip to see the call end", lambda: "terminated" in s.far.text())
    finally:
        s.stop()
    heard = heard_events(s.capture.events())
    check([h["code"] for h in heard] == [1, 2], f"events {[h['code'] for h in heard]}")
    cut = heard[-1]
    check(cut["ends"] == 3, f"the cut-off event has {cut['ends']} end packets")
    check(0 < cut["duration"] < 250 * RATE // 1000, f"the cut-off event lasts {cut['duration']} samples")
    check_end_spacing("2", cut)
    bye = [float(r[0]) for r in s.capture.fields("sip.Method == \"BYE\"", "frame.time_epoch")]
    check(bye and bye[0] > cut["end_arrivals"][-1], "the BYE went before the end packets")
    print(f"cut off after {cut['duration'] * 1000 / RATE:.0f} ms: {cut['ends']} end packets, then BYE")


def case_link_down(exe, folder, net):
    """The network goes down while the digits are sent (the modem's link is
    taken down: sendto fails with ENETUNREACH): the call ends at once with
    NO CARRIER, the log names the error and the digit where the sending
    stopped, and logs no digit after it, nor DIALLED."""
    s = Setup(exe, folder, net, direct_account(folder, net))
    try:
        s.modem.send(f"ATS8=1S11=100DT{NUMBER},1,2,3,4,5,6\r")
        wait_until("the second digit", lambda: len(s.log_events("DTMF")) >= 2)
        run_in(net.a, "ip", "link", "set", net.veth_a, "down")
        started = time.monotonic()
        s.modem.read_until("NO CARRIER", seconds=10)
        waited = time.monotonic() - started
    finally:
        s.stop()
    failed = s.log_events("FAILED")
    check(failed and "sending stopped" in failed[0] and "unreachable" in failed[0].lower(),
          f"the log's FAILED {failed}")
    check(waited < 3, f"NO CARRIER {waited:.1f} s after the link went down")
    check(not s.log_events("DIALLED"), "the modem logged DIALLED for digits that never left")
    events = [(e, a) for _, e, a in s.modem.lines()]
    after = events[[e for e, _ in events].index("FAILED"):]
    check(not [a for e, a in after if e == "DTMF"], f"digits logged after the failure: {after}")
    digits = [a.split()[0] for a in s.log_events("DTMF")]
    check(digits == list("123456")[:len(digits)] and len(digits) < 6, f"the log's digits {digits}")
    check(f"digit {int(digits[-1]) + 1}" in failed[0] or f"digit {digits[-1]}" in failed[0],
          f"{failed[0]!r} does not name where the sending stopped (logged {digits})")
    print(f"NO CARRIER {waited:.2f} s after the link went down: {failed[0]!r}")


def case_no_route(exe, folder, net):
    """No route at the start (the modem's link is down): the modem starts
    all the same, without a word of libre's on its standard error, and a
    dial answers NO CARRIER at once with the reason in the log; once the
    link is up, a dial reaches the far end."""
    run_in(net.a, "ip", "link", "set", net.veth_a, "down")
    s = Setup(exe, folder, net, direct_account(folder, net))
    try:
        started = time.monotonic()
        s.modem.command(f"ATDT{NUMBER},1", "NO CARRIER")
        waited = time.monotonic() - started
        run_in(net.a, "ip", "link", "set", net.veth_a, "up")
        wait_until("the route", lambda: "10.199" in subprocess.run(
            [*net.prefix(net.a), "ip", "route"], capture_output=True, text=True).stdout)
        s.modem.command(f"ATDT{NUMBER},1;", "OK", seconds=30)
        s.modem.command("ATH")
    finally:
        s.stop()
    errors = s.modem.error_text()
    check("\x1b" not in errors and "sa_set_port" not in errors, f"the modem's standard error: {errors!r}")
    check(waited < 2, f"NO CARRIER after {waited:.1f} s without a route")
    failed = s.log_events("FAILED")
    check(failed and "no network" in failed[0] and "unreachable" in failed[0].lower(), f"the log's FAILED {failed}")
    check(s.log_events("ANSWERED"), "no call once the link was up")
    print(f"without a route: NO CARRIER, {failed[0]!r}; then answered")


def case_address(exe, folder, net):
    """The modem's address changes under it (as with DHCP or a VPN): the
    next dial sends from the new address, registers from there again, and
    reaches the far end (kamailio refuses the call with 486: BUSY) instead
    of failing with "Cannot assign requested address"."""
    password = "s3cret-Pa55"
    registrar = Kamailio(net, folder, "modem", password)
    account = write_account(folder, f"""registrar = sip:{net.far_ip}:{registrar.port}
user = modem
password = {password}
uri = sip:{{number}}@{net.far_ip}:{registrar.port}
""")
    capture = Capture(net, folder)
    moved = net.modem_ip.rsplit(".", 1)[0] + ".3"
    modem = Modem(exe, folder, ["--line", "sip", "--account", account], prefix=net.prefix(net.a))
    try:
        modem.wait_for_event("REGISTERED", seconds=20)
        modem.open_port()
        modem.command(f"ATDT{NUMBER},1", "BUSY", seconds=15)
        run_in(net.a, "ip", "addr", "del", f"{net.modem_ip}/24", "dev", net.veth_a)
        run_in(net.a, "ip", "addr", "add", f"{moved}/24", "dev", net.veth_a)
        modem.command(f"ATDT{NUMBER},1", "BUSY", seconds=15)
    finally:
        modem.close()
        capture.stop()
        registrar.close()
    check(moved in [a for _, e, a in modem.lines() if e == "ADDRESS"][0], f"the log: {modem.lines()}")
    check(len(modem.events("REGISTERED")) == 2, f"the log's REGISTERED {modem.events('REGISTERED')}")
    sources = [row[0] for row in capture.fields("sip.Method == \"INVITE\"", "ip.src")]
    check(sources and sources[0] == net.modem_ip and sources[-1] == moved, f"INVITEs from {sources}")
    registers = [row[0] for row in capture.fields("sip.Method == \"REGISTER\"", "ip.src")]
    check(moved in registers, f"REGISTERs from {registers}")
    print(f"moved from {net.modem_ip} to {moved}: registered again and called from there")


def copies_in_memory(pid, secret):
    """How many times secret is in the writable memory of process pid, read
    through /proc (as root, which the modem's non-dumpable state allows) in
    pieces that overlap by the secret's length. The sanitizers' shadow
    memory (regions of gigabytes, holding no data) is left out."""
    found = 0
    piece = 16 << 20
    with open(f"/proc/{pid}/maps") as maps, open(f"/proc/{pid}/mem", "rb", 0) as mem:
        for line in maps:
            fields = line.split()
            start, end = (int(x, 16) for x in fields[0].split("-"))
            if "w" not in fields[1] or end - start > 1 << 30:
                continue
            at = start
            while at < end:
                try:
                    mem.seek(at)
                    data = mem.read(min(piece + len(secret) - 1, end - at))
                except (OSError, ValueError, OverflowError):
                    break
                found += data.count(secret)
                at += piece
    return found


def case_secrets(exe, folder, net):
    """The password once the stack has it: registered at kamailio and after
    a call, the modem's memory holds it in clear at most once (the answer to
    the challenge that libre keeps for the registration's refreshes), beside
    the digest text that libre frees without clearing; the file's text, the
    account's copies and the stack's own are gone or masked."""
    password = "s3cret-Pa55-in-memory"
    registrar = Kamailio(net, folder, "modem", password)
    account = write_account(folder, f"""registrar = sip:{net.far_ip}:{registrar.port}
user = modem
password = {password}
uri = sip:{{number}}@{net.far_ip}:{registrar.port}
""")
    modem = Modem(exe, folder, ["--line", "sip", "--account", account], prefix=net.prefix(net.a))
    try:
        modem.wait_for_event("REGISTERED", seconds=20)
        modem.open_port()
        modem.command(f"ATDT{NUMBER},1", "BUSY", seconds=15)
        pid = modem.process.pid
        copies = copies_in_memory(pid, password.encode())
        in_file_text = copies_in_memory(pid, f"password = {password}".encode())
        # libre frees the text of the digest that it hashes without clearing
        # it; with the sanitizers' quarantine that memory stays as it was.
        in_digest = copies_in_memory(pid, f"modem:{net.far_ip}:{password}".encode())
    finally:
        modem.close()
        registrar.close()
    check(in_file_text == 0, f"the account file's text is {in_file_text} times in the modem's memory")
    check(copies - in_digest <= 1, f"the password is {copies} times in the modem's memory "
          f"({in_digest} in libre's freed digest text)")
    print(f"the password is {copies} time(s) in the modem's memory, {in_digest} in libre's freed digest text")


def run_in(ns, *command):
    subprocess.run(["ip", "netns", "exec", ns, *command], check=True, capture_output=True, timeout=30)


def case_digits_linphone(exe, folder, net):
    """The main case against a second SIP stack, liblinphone's: the number,
    the events, their durations and gaps, BYE (it records no audio)."""
    case_digits(exe, folder, net, far=Linphone(net, folder))


def case_dtr(exe, folder, net):
    """The program closes the port during the call: as with DTR dropped,
    the modem hangs up with BYE."""
    s = Setup(exe, folder, net, direct_account(folder, net))
    try:
        s.modem.command(f"ATS8=1DT{NUMBER},1;", "OK", seconds=30)
        s.modem.close_port()
        wait_until("BYE in the log", lambda: s.log_events("BYE"))
        wait_until("baresip to see the call end", lambda: "terminated" in s.far.text())
    finally:
        s.stop()
    check(s.log_events("DTR") == ["down"], f"the log's DTR: {s.log_events('DTR')}")
    check(any(m == "BYE" for m, _ in s.capture.sip_methods()), "no BYE when the port closed")


def case_farbye(exe, folder, net):
    """The far end hangs up (baresip ends its calls when it stops): the
    modem says NO CARRIER, during a dial's wait for the carrier and after a
    dial ended by ";" alike; a pulse digit after the number is refused."""
    for dial in (f"ATS7=20DT{NUMBER},1", f"ATDT{NUMBER},1;"):
        sub = tempfile.mkdtemp(dir=folder)
        s = Setup(exe, sub, net, direct_account(sub, net))
        try:
            s.modem.send(dial + "\r")
            wait_until("the digit", lambda: s.modem.events("DIALLED"))
            s.far.close()
            answer = s.modem.read_until("NO CARRIER")
            check(s.log_events("ENDED"), f"{dial}: the log has no ENDED")
            check(not s.log_events("BYE"), f"{dial}: the modem sent a BYE of its own")
            if dial.endswith(";"):
                refused = s.modem.command(f"ATDT{NUMBER},P1", "ERROR")
                check("pulse" in " ".join(s.log_events("NOTE")), f"no reason for the refused pulse digit: {refused!r}")
        finally:
            s.stop()
        print(f"{dial}: NO CARRIER when the far end hung up")


def case_refused(exe, folder, net):
    """A peer that refuses: 486 and 600 give BUSY, 404 NO CARRIER, each
    logged with its status."""
    rows = [((486, "Busy Here"), "BUSY"), ((600, "Busy Everywhere"), "BUSY"), ((404, "Not Found"), "NO CARRIER")]
    for refuse, result in rows:
        sub = tempfile.mkdtemp(dir=folder)
        registrar = Kamailio(net, sub, "modem", "unused", refuse=refuse)
        account = write_account(sub, f"""user = modem
domain = {net.modem_ip}
uri = sip:{{number}}@{net.far_ip}:{registrar.port}
""")
        modem = Modem(exe, sub, ["--line", "sip", "--account", account], prefix=net.prefix(net.a))
        try:
            modem.open_port()
            answer = modem.command(f"ATDT{NUMBER},1", result, seconds=15)
        finally:
            modem.close()
            registrar.close()
        logged = [f"{e} {a}" for _, e, a in modem.lines() if e in ("BUSY", "FAILED")]
        check(logged and f"{refuse[0]} {refuse[1]}" in logged[0], f"{refuse}: logged {logged}")
        check("OK" not in answer.split(f"ATDT{NUMBER},1")[-1], f"{refuse}: answered {answer!r}")
        print(f"{refuse[0]}: {result}, logged {logged[0]!r}")


def case_noanswer(exe, folder, net):
    """A far end that rings and never answers: NO ANSWER after S7, and the
    call is cancelled."""
    s = Setup(exe, folder, net, direct_account(folder, net), answer="manual")
    try:
        started = time.monotonic()
        s.modem.command(f"ATS7=2DT{NUMBER},1;", "NO ANSWER", seconds=15)
        waited = time.monotonic() - started
        wait_until("CANCEL in the log", lambda: s.log_events("CANCEL"))
        wait_until("baresip to see the call end", lambda: "terminated" in s.far.text()
                   or "closed" in s.far.text(), seconds=10)
    finally:
        s.stop()
    check(1.9 <= waited <= 6, f"NO ANSWER after {waited:.2f} s, S7 was 2 s")
    methods = [m for m, _ in s.capture.sip_methods()]
    check("CANCEL" in methods and "BYE" not in methods, f"the far end saw {methods}")
    check(s.log_events("PROGRESS") and s.log_events("PROGRESS")[0].startswith("180"),
          f"the log's PROGRESS {s.log_events('PROGRESS')}")
    check(s.log_events("NOANSWER") and "no response" not in s.log_events("NOANSWER")[0],
          f"a phone that rang is logged as silent: {s.log_events('NOANSWER')}")
    print(f"NO ANSWER after {waited:.2f} s, then CANCEL")


def silent_peer(net, port):
    """A UDP socket on the far side that takes every datagram and answers
    none, for two minutes at most."""
    return subprocess.Popen([*net.prefix(net.b), sys.executable, "-c",
                             "import socket, time\n"
                             "s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)\n"
                             f"s.bind(('{net.far_ip}', {port}))\n"
                             "time.sleep(120)\n"])


def case_silent_far_end(exe, folder, net):
    """A far end that never responds (a socket that reads and says
    nothing): NO ANSWER after S7, and the log says that no response came at
    all, which a phone that rings (the noanswer case) never gives."""
    port = 5098
    silent = silent_peer(net, port)
    try:
        account = write_account(folder, f"""user = modem
domain = {net.modem_ip}
uri = sip:{{number}}@{net.far_ip}:{port}
""")
        modem = Modem(exe, folder, ["--line", "sip", "--account", account], prefix=net.prefix(net.a))
        try:
            modem.open_port()
            modem.command(f"ATS7=2DT{NUMBER},1", "NO ANSWER", seconds=15)
        finally:
            modem.close()
    finally:
        silent.kill()
        silent.wait()
    noanswer = [a for _, e, a in modem.lines() if e == "NOANSWER"]
    check(noanswer and "no response at all" in noanswer[0], f"the log's NOANSWER {noanswer}")
    check(not [a for _, e, a in modem.lines() if e == "PROGRESS"], "a PROGRESS from a silent far end")
    print(f"NOANSWER {noanswer[0]}")


def case_abort(exe, folder, net):
    """A character before the answer stops the call: CANCEL, NO CARRIER."""
    s = Setup(exe, folder, net, direct_account(folder, net), answer="manual")
    try:
        s.modem.send(f"ATDT{NUMBER},1\r")
        wait_until("the far end to ring", lambda: s.log_events("PROGRESS"))
        # A character within 125 ms of the dial command is only dropped.
        time.sleep(0.3)
        s.modem.send("x")
        s.modem.read_until("NO CARRIER")
        wait_until("CANCEL in the log", lambda: s.log_events("CANCEL"))
        wait_until("baresip to see the call end", lambda: "closed" in s.far.text()
                   or "terminated" in s.far.text(), seconds=10)
    finally:
        s.stop()
    methods = [m for m, _ in s.capture.sip_methods()]
    check("CANCEL" in methods and "BYE" not in methods, f"the far end saw {methods}")


def case_no_comma(exe, folder, net):
    """A dial without a comma (a carrier's wait of 0) would call the whole
    code as the number: it is refused with ERROR and the missing pause
    named, and no INVITE goes out; the same number with a comma is called."""
    s = Setup(exe, folder, net, direct_account(folder, net))
    try:
        for dial in (f"ATDT{NUMBER}*2*2#", f"ATDT{NUMBER};"):
            answer = s.modem.command(dial, "ERROR")
            check("OK" not in answer.split(dial)[-1], f"{dial}: answered {answer!r}")
        s.modem.command(f"ATDT{NUMBER},1;", "OK", seconds=30)
        s.modem.command("ATH")
    finally:
        s.stop()
    notes = [n for n in s.log_events("NOTE") if "no pause (comma) after the number" in n]
    check(len(notes) == 2, f"the log's NOTEs {s.log_events('NOTE')}")
    invites = [uri for method, uri in s.capture.sip_methods() if method == "INVITE"]
    check(len(invites) == 1 and invites[0].startswith(f"sip:{NUMBER}@"), f"INVITEs {invites}")
    print(f"refused without a comma: {notes[0]!r}")


def case_register(exe, folder, net):
    """Digest authentication against kamailio: the right password
    registers, a wrong one does not, and a dial then answers ERROR with the
    status; the password is in no log."""
    password = "s3cret-Pa55"
    for given, registered, transport in ((password, True, "udp"), ("wrong-one", False, "udp"),
                                         (password, True, "tcp")):
        sub = tempfile.mkdtemp(dir=folder)
        registrar = Kamailio(net, sub, "modem", password)
        capture = Capture(net, sub)
        account = write_account(sub, f"""registrar = sip:{net.far_ip}:{registrar.port}
transport = {transport}
user = modem
password = {given}
uri = sip:{{number}}@{net.far_ip}:{registrar.port}
""")
        modem = Modem(exe, sub, ["--line", "sip", "--account", account], prefix=net.prefix(net.a))
        try:
            if registered:
                modem.wait_for_event("REGISTERED", seconds=40)
            else:
                wait_until("the failed registration", lambda: any(
                    a.startswith("failed") for _, e, a in modem.lines() if e == "REGISTER"), seconds=40)
                modem.open_port()
                modem.command(f"ATDT{NUMBER},1", "ERROR", seconds=15)
        finally:
            modem.close()
            capture.stop()
            registrar.close()
        log = open(modem.log).read()
        check(given not in log and given not in modem.error_text(), "the password was logged")
        auth = capture.fields("sip.Method == \"REGISTER\"", "sip.auth.username", "sip.auth.realm")
        check(any(row[0].strip('"') == "modem" for row in auth), f"no digest answer in the REGISTERs: {auth}")
        if registered:
            check("AUTHENTICATED modem" in registrar.text(), "kamailio did not authenticate the modem")
            print(f"registered over {transport}:", [a for _, e, a in modem.lines() if e == "REGISTERED"])
        else:
            refused = [a for _, e, a in modem.lines() if e == "REFUSED"]
            check(refused and "401" in refused[0] or refused and "403" in refused[0],
                  f"the dial's refusal: {refused}")
            print("refused:", refused)


def make_certificate(folder, named, expired):
    """A self-signed certificate for the IP address named, valid for a day
    from now, or (expired) only for a day of 2020, through openssl ca."""
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    if not expired:
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                        "-days", "1", "-subj", "/CN=registrar", "-addext", f"subjectAltName=IP:{named}"],
                       check=True, capture_output=True, timeout=60)
        return cert, key
    ca = os.path.join(folder, "ca")
    os.makedirs(ca)
    open(os.path.join(ca, "index.txt"), "w").close()
    with open(os.path.join(ca, "serial"), "w") as f:
        f.write("01\n")
    config = os.path.join(ca, "ca.cnf")
    with open(config, "w") as f:
        f.write(f"[ca]\ndefault_ca = old\n[old]\ndatabase = {ca}/index.txt\nnew_certs_dir = {ca}\n"
                f"serial = {ca}/serial\ndefault_md = sha256\npolicy = any\ncopy_extensions = copy\n"
                "[any]\ncommonName = supplied\n")
    request = os.path.join(ca, "request.pem")
    subprocess.run(["openssl", "req", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", request,
                    "-subj", "/CN=registrar", "-addext", f"subjectAltName=IP:{named}"],
                   check=True, capture_output=True, timeout=60)
    subprocess.run(["openssl", "ca", "-batch", "-config", config, "-selfsign", "-keyfile", key, "-in", request,
                    "-out", cert, "-startdate", "20200101000000Z", "-enddate", "20200102000000Z"],
                   check=True, capture_output=True, timeout=60)
    return cert, key


def case_tls(exe, folder, net):
    """TLS: the registrar's certificate must lead to a trusted certificate
    (here the test's own, through OpenSSL's SSL_CERT_FILE) and name the
    registrar; openssl s_server plays the registrar and shows what it
    receives once the handshake has passed. A refusal says which check
    failed and for which host."""
    rows = [("trusted, naming the registrar", net.far_ip, True, False, None),
            ("not trusted", net.far_ip, False, False, "is not trusted (unknown issuer)"),
            ("trusted, naming another host", "10.199.0.99", True, False, "names another host (name mismatch)"),
            ("trusted, expired", net.far_ip, True, True, "has expired")]
    for what, named, trusted, expired, says in rows:
        reaches = says is None
        sub = tempfile.mkdtemp(dir=folder)
        cert, key = make_certificate(sub, named, expired)
        out_path = os.path.join(sub, "s_server.out")
        with open(out_path, "wb") as out:
            server = subprocess.Popen([*net.prefix(net.b), "openssl", "s_server", "-quiet", "-accept", "5061",
                                       "-cert", cert, "-key", key], stdin=subprocess.PIPE, stdout=out,
                                      stderr=subprocess.STDOUT)
        try:
            wait_until("s_server to listen", lambda: ":5061" in subprocess.run(
                [*net.prefix(net.b), "ss", "-ltn"], capture_output=True, text=True).stdout)
            account = write_account(sub, f"""registrar = sip:{net.far_ip}:5061
transport = tls
user = modem
password = secret
uri = sip:{{number}}@{net.far_ip}:5061
""")
            env = dict(os.environ)
            env.pop("SSL_CERT_DIR", None)
            if trusted:
                env["SSL_CERT_FILE"] = cert
            else:
                env.pop("SSL_CERT_FILE", None)
            modem = Modem(exe, sub, ["--line", "sip", "--account", account], env=env, prefix=net.prefix(net.a))
            try:
                if reaches:
                    wait_until("the REGISTER through TLS", lambda: b"REGISTER sip:" in open(out_path, "rb").read())
                else:
                    failed = wait_until("the refused handshake", lambda: [
                        a for _, e, a in modem.lines() if e == "REGISTER" and a.startswith("failed")])
                    check(b"REGISTER" not in open(out_path, "rb").read(),
                          f"{what}: the REGISTER went to an unchecked server")
                    want = f"the certificate of {net.far_ip} {says}"
                    check(want in failed[0], f"{what}: {failed[0]!r} does not say {want!r}")
            finally:
                modem.close()
        finally:
            server.kill()
            server.wait()
        print(f"{what}: {'registers' if reaches else 'refused: ' + failed[0]}")


def case_silent_registrar(exe, folder, net):
    """A registrar that never answers: a dial waits for the registration at
    most S7 seconds, then answers ERROR, not NO ANSWER, as no call went out."""
    silent = silent_peer(net, 5099)
    try:
        account = write_account(folder, f"""registrar = sip:{net.far_ip}:5099
user = modem
password = secret
uri = sip:{{number}}@{net.far_ip}:5099
""")
        modem = Modem(exe, folder, ["--line", "sip", "--account", account], prefix=net.prefix(net.a))
        try:
            modem.open_port()
            started = time.monotonic()
            answer = modem.command(f"ATS7=2DT{NUMBER},1", "ERROR", seconds=15)
            waited = time.monotonic() - started
        finally:
            modem.close()
    finally:
        silent.kill()
        silent.wait()
    check("NO ANSWER" not in answer, f"answered {answer!r}")
    check(1.9 <= waited <= 6, f"ERROR after {waited:.2f} s, S7 was 2 s")
    events = [e for _, e, _ in modem.lines()]
    check("WAITING" in events and "CALL" not in events, f"the log's events: {events}")
    print(f"ERROR after {waited:.2f} s without a registration")


CASES = {"secrets": case_secrets, "noroute": case_no_route, "address": case_address, "silentfar": case_silent_far_end, "cutoff": case_cutoff, "linkdown": case_link_down, "nocomma": case_no_comma, "tls": case_tls, "silentregistrar": case_silent_registrar, "farbye": case_farbye, "linphone": case_digits_linphone, "digits": case_digits, "dtr": case_dtr, "refused": case_refused, "noanswer": case_noanswer,
         "abort": case_abort, "register": case_register}


def main():
    exe, case = sys.argv[1], sys.argv[2]
    require_namespaces()
    with tempfile.TemporaryDirectory() as folder:
        net = Network()
        try:
            CASES[case](exe, folder, net)
        except Failure:
            # The logs of the modem and of its peers are kept for a look.
            keep = f"{folder}-{case}-failed"
            shutil.rmtree(keep, ignore_errors=True)
            shutil.copytree(folder, keep, symlinks=True, ignore=shutil.ignore_patterns("modem", "*.pcap"))
            print(f"logs kept in {keep}")
            raise
        finally:
            net.close()


if __name__ == "__main__":
    run_main(main)
