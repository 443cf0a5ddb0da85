"""The orderly stop and the one gateway per queue, read off the virtual
modem's log (each ATD line is one dial):

- SIGHUP, SIGINT and SIGTERM after the dial hang up, record the page as
  sent and end with exit code 0; the next start does not dial it again.
- A stop before the dial puts the page back in the queue; the next start
  dials it once.
- A second kotobel2d on the queue of one that is in the middle of a send
  is refused, naming the first one's pid, and changes nothing: the page is
  dialled once.

    stop_test.py KOTOBEL2D FAKEMODEM
"""

import os
import signal
import sys
import time

from gateway import SETTINGS, Daemon, FakeModem, Folder, check, page, queue_rows, run, wait_until, write_settings

DAEMON, FAKEMODEM = sys.argv[1], sys.argv[2]
# The dial 2 s after the init, the hang-up 33 s after the dial: at this
# scale 0.2 s and 3.3 s, long enough to act between them.
SCALE = 0.1


def dials(modem):
    return [arg for _, arg in modem.commands() if arg.upper().startswith("ATD")]


def hang_ups(modem):
    return [arg for _, arg in modem.commands() if arg.upper().startswith("ATH")]


def state(daemon, page_id):
    return queue_rows(daemon.queue)[0][page_id][3]


def setup(name):
    folder = str(Folder(name))
    settings = os.path.join(folder, "KOTOBEL2.INI")
    modem = FakeModem(FAKEMODEM, folder, time_scale=SCALE)
    write_settings(settings, SETTINGS.format(link=modem.link))
    return folder, Daemon(DAEMON, folder, settings, time_scale=SCALE), modem


def stop_after_the_dial(sig):
    folder, daemon, modem = setup("stop" + sig.name)
    try:
        daemon.start()
        [sent] = page(daemon.client(), "やまだ たろう", "111")
        wait_until("the dial", lambda: len(dials(modem)) == 1)
        daemon.process.send_signal(sig)
        code = daemon.process.wait(30)
        check(code == 0, f"{sig.name} after the dial: exit code {code}: {daemon.log_text()}")
        check(len(hang_ups(modem)) >= 1, f"{sig.name}: no hang-up: {modem.commands()}")
        check(state(daemon, sent) == "sent", f"{sig.name} after the dial: the page is {state(daemon, sent)}")
        daemon.start()
        time.sleep(40 * SCALE)
        check(len(dials(modem)) == 1, f"{sig.name}: dialled again after the restart: {dials(modem)}")
        print(f"{sig.name} after the dial: exit 0, hung up, counted as sent, not dialled again")
    finally:
        daemon.stop()
        modem.close()


def stop_before_the_dial():
    folder, daemon, modem = setup("stopearly")
    try:
        daemon.start()
        [page_id] = page(daemon.client(), "やまだ たろう", "222")
        wait_until("the init", lambda: len(modem.commands()) >= 1)
        check(not dials(modem), "dialled before the stop")
        check(daemon.stop() == 0, "the stop before the dial")
        check(state(daemon, page_id) == "queued", f"a page stopped before its dial: {state(daemon, page_id)}")
        daemon.start()
        wait_until("the page to be sent after the restart", lambda: state(daemon, page_id) == "sent", timeout=60)
        check(len(dials(modem)) == 1, f"dials of a page stopped before its dial: {dials(modem)}")
        print("a stop before the dial: sent once at the next start")
    finally:
        daemon.stop()
        modem.close()


def second_daemon():
    folder, daemon, modem = setup("second")
    try:
        daemon.start()
        [page_id] = page(daemon.client(), "やまだ たろう", "333")
        wait_until("the dial", lambda: len(dials(modem)) == 1)
        second = Daemon(DAEMON, folder, daemon.settings, queue=daemon.queue, time_scale=SCALE)
        second.starts = 10  # its logs apart from the first one's
        code = second.start(expect_running=False)
        check(code == 1, f"a second daemon on the queue: exit code {code}")
        text = second.log_text()
        check(f"pid {daemon.process.pid}" in text, f"the refusal does not name the running one: {text}")
        check(state(daemon, page_id) == "sending", f"the second daemon changed the page: {state(daemon, page_id)}")
        wait_until("the page to be sent", lambda: state(daemon, page_id) == "sent", timeout=60)
        time.sleep(5 * SCALE)
        check(len(dials(modem)) == 1, f"a page dialled {len(dials(modem))} times with a second daemon")
        print(f"a second daemon: refused ({text.strip().splitlines()[-1]}), the page dialled once")
    finally:
        daemon.stop()
        modem.close()


def steps():
    for sig in (signal.SIGHUP, signal.SIGINT, signal.SIGTERM):
        stop_after_the_dial(sig)
    stop_before_the_dial()
    second_daemon()


run(steps)
