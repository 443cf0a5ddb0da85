"""A send from the window through the software modem on its SIP line: the
settings map COM1 to the modem, which dials from a network namespace of the
test's own to baresip in another. The far end must be called at the
recipient's number and get the pager code of the message, the code that
the window sends and shows (the same message and code as the send test's
first send), as RFC 4733 telephone-events in order and as in-band tones.
Needs root for the namespaces; skipped otherwise.

Usage: sip_send_test.py KOTOBEL2 MODEM
"""

import os
import sys

import harness
from harness import Failure, Program, XServer, check, wait_until
import modem_harness
from sip_harness import (Baresip, Capture, Network, decode_inband, direct_account, heard_events,
                         require_namespaces)

NUMBER = "0301234567"
CODE = "*2*230368890#"
EVENT_CODES = {"*": 10, "#": 11, **{str(d): d for d in range(10)}}

SETTINGS = """\
[モデム情報]
初期化コマンド=AT&F E0 V1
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
登録名称01=すずき
登録番号01={number}
会社名01=TOKYO TELE-MESSAGE
[Ports]
COM1={link}
"""


def steps(folder, program_exe, modem_exe):
    net = Network()
    parts = []
    try:
        far = Baresip(net, folder, NUMBER)
        parts.append(far)
        capture = Capture(net, folder)
        account = direct_account(folder, net)
        modem = modem_harness.Modem(modem_exe, folder, ["--line", "sip", "--account", account],
                                    prefix=net.prefix(net.a))
        parts.append(modem)
        xserver = XServer("1024x768", os.path.join(folder, "xvfb.log"))
        parts.append(xserver)
        program = Program(program_exe, folder, xserver)
        parts.append(program)
        program.write_settings(SETTINGS.format(number=NUMBER, link=modem.link))
        program.start()

        program.type("ok 5")
        program.key("Return")
        wait_until("the modem to send the code", lambda: modem.events("DIALLED"), timeout=60)
        # Stop, as the user does once the pager has it: the modem hangs up.
        program.key("Return")
        wait_until("the BYE", lambda: modem.events("BYE"))
        wait_until("baresip to see the call end", lambda: "terminated" in far.text())
        program.key("Escape")
        program.wait_for_exit()
        capture.stop()

        invites = [uri for method, uri in capture.sip_methods() if method == "INVITE"]
        check(invites and invites[0].startswith(f"sip:{NUMBER}@"), f"the far end was called at {invites}")
        codes = [event["code"] for event in heard_events(capture.events())]
        check(codes == [EVENT_CODES[d] for d in CODE], f"the far end got events {codes}, the code is {CODE}")
        records = far.decoded_records()
        check(records, "baresip recorded nothing")
        inband = decode_inband(records[-1], folder)
        check(inband == CODE, f"the far end heard {inband!r} in-band, the code is {CODE}")
        print(f"called {invites[0]}; the far end got {CODE} as events and in-band")
    finally:
        for part in reversed(parts):
            part.close()
        net.close()


def main():
    program_exe, modem_exe = sys.argv[1:3]
    require_namespaces()
    import tempfile
    with tempfile.TemporaryDirectory(prefix="kotobel2-e2e-sip-") as folder:
        try:
            steps(folder, program_exe, modem_exe)
        except Failure as failure:
            print(f"e2e sip send: FAILED: {failure}")
            for name in ("modem.log", "program.log"):
                path = os.path.join(folder, name)
                if os.path.exists(path):
                    print(f"  {name}:\n" + open(path, errors="replace").read())
            sys.exit(1)
    print("e2e sip send: passed")


if __name__ == "__main__":
    main()
