"""The SIP line against real peers in network namespaces of the test's own:
baresip answers (or lets the call ring) and kamailio registers with digest
authentication (or refuses the calls). The far end's view is recorded by
dumpcap and read with tshark: the called number, the RTP telephone-events
with their timestamps and durations against the dial plan, and the SIP
requests that end a call; the in-band tones are decoded by multimon-ng from
what baresip heard.

Usage: sip_line_test.py MODEM CASE
  CASE: digits, linphone, dtr, farbye, refused, noanswer, abort, register,
        silentregistrar, nocomma, cutoff
"""

import os
import subprocess
import tempfile
import time

from modem_harness import Modem, check, run_main, wait_until
from sip_harness import (BARESIP_PORT, NUMBER, Capture, Kamailio, Linphone, Setup, check_end_spacing, decode_inband,
                         direct_account, heard_events, registrar_account, run_cases, silent_peer, write_account)

TONE_MS = 80    # S11
COMMA_MS = 1000  # S8
AFTER = ",12,3#"
RATE = 8000
EVENT_CODES = {"*": 10, "#": 11, **{str(d): d for d in range(10)}}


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
        account = registrar_account(sub, net, registrar, given, transport)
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


CASES = {
    "digits": case_digits,
    "linphone": case_digits_linphone,
    "dtr": case_dtr,
    "farbye": case_farbye,
    "refused": case_refused,
    "noanswer": case_noanswer,
    "abort": case_abort,
    "register": case_register,
    "silentregistrar": case_silent_registrar,
    "nocomma": case_no_comma,
    "cutoff": case_cutoff,
}


if __name__ == "__main__":
    run_main(lambda: run_cases(CASES))
