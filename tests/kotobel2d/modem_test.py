"""kotobel2d end to end with the virtual modem on a pseudo-terminal: pages
accepted over SNPP reach the modem with the same bytes as the send
window's, a group reaches each member in turn, and a modem that is not
there makes the tries visible in the queue's rows until it comes.

    modem_test.py KOTOBEL2D FAKEMODEM
"""

import os
import sys

from gateway import (SETTINGS, Daemon, FakeModem, Folder, check, page, queue_rows, run, wait_until,
                     write_settings)

DAEMON, FAKEMODEM = sys.argv[1], sys.argv[2]
SCALE = 0.05
# The modem looks at a port that no program holds every 20 ms, so a first
# command may be logged that much after it was written.
SLACK_MS = 25
INIT = r"ATZ\r"
HANG_UP = r"ATH0Z\r"
# The dial commands of the send window's end-to-end test for the same
# settings (end codes ## and #, waits 3 and 2).
WINDOW_TOKYO = r"ATDT0301234567,,*2*230368890#\r"
WINDOW_DOCOMO = r"ATDT0201234567,,,03*21234*25678##\r"


def history(events, page_id):
    return [state for state, _, _ in events.get(page_id, [])]


def wait_state(daemon, page_id, state, timeout=60):
    def probe():
        pages, _ = queue_rows(daemon.queue)
        return page_id in pages and pages[page_id][3] == state
    wait_until(f"page {page_id} to be {state}", probe, timeout)


def check_sends(modem, first, dials, waits):
    """Each send as init, dial, hang-up, in that order, one after the other,
    with the window's periods (scaled)."""
    commands = modem.wait_for_commands(first + 3 * len(dials), f"{len(dials)} sends")
    for n, (dial, wait) in enumerate(zip(dials, waits)):
        (t_init, init), (t_dial, dialled), (t_hang, hang) = commands[first + 3 * n:first + 3 * n + 3]
        check((init, dialled, hang) == (INIT, dial, HANG_UP), f"send {n}: {init} {dialled} {hang}, expected {dial}")
        dial_gap, hang_gap = t_dial - t_init, t_hang - t_dial
        check(dial_gap >= 2000 * SCALE - SLACK_MS, f"send {n}: dialled {dial_gap} ms after the init")
        check(hang_gap >= (30 + wait) * 1000 * SCALE - SLACK_MS, f"send {n}: hung up {hang_gap} ms after the dial")
        print(f"send {n}: {dialled}: dial after {dial_gap} ms, hang-up after {hang_gap} ms (scale {SCALE})")


def steps():
    folder = str(Folder("modem"))
    settings = os.path.join(folder, "KOTOBEL2.INI")
    modem = FakeModem(FAKEMODEM, folder, time_scale=SCALE, start=False)
    write_settings(settings, SETTINGS.format(link=modem.link))
    daemon = Daemon(DAEMON, folder, settings, args=["--retries", "2"], time_scale=SCALE)
    daemon.start()
    client = daemon.client()
    try:
        # No modem yet: three tries, then failed; each try is a row.
        [lost] = page(client, "やまだ たろう", "123")
        wait_state(daemon, lost, "failed")
        pages, events = queue_rows(daemon.queue)
        check(history(events, lost) == ["queued", "sending", "retrying", "sending", "retrying", "sending", "failed"],
              f"the rows of a page without a modem: {history(events, lost)}")
        check(pages[lost][4] == 3 and "3 tries" in pages[lost][5], f"the failed page: {pages[lost]}")
        reasons = [reason for state, reason, _ in events[lost] if state == "retrying"]
        check(all(reasons), f"a retry without its reason: {events[lost]}")
        print(f"the reason of a retry: {reasons[0]}")
        times = [at for state, _, at in events[lost]]
        # The second retry waits four times as long as the first (2 min vs 30 s).
        first_wait, second_wait = times[3] - times[2], times[5] - times[4]
        check(first_wait >= 30000 * SCALE - 5 and second_wait >= 120000 * SCALE - 5,
              f"the waits before the retries: {first_wait} ms, {second_wait} ms")

        # The modem comes after the first failure of the next page.
        [late] = page(client, "すずき はなこ", "ok 5")
        wait_until("the first retry", lambda: "retrying" in history(queue_rows(daemon.queue)[1], late))
        modem.start()
        wait_state(daemon, late, "sent")
        check(history(queue_rows(daemon.queue)[1], late) == ["queued", "sending", "retrying", "sending", "sent"],
              f"the rows of the late page: {history(queue_rows(daemon.queue)[1], late)}")
        check_sends(modem, 0, [WINDOW_TOKYO], [2])

        # The window's other send, by phone-book name and entry number.
        [docomo] = page(client, "1", "03-1234-5678")
        wait_state(daemon, docomo, "sent")
        check_sends(modem, 3, [WINDOW_DOCOMO], [3])

        # A group: one page per member, each sent in turn.
        ids = page(client, "全員", "123")
        check(len(ids) == 3, f"the group's pages: {ids}")
        for page_id in ids:
            wait_state(daemon, page_id, "sent")
        pages, _ = queue_rows(daemon.queue)
        check([pages[i][1] for i in ids] == ["やまだ たろう", "すずき はなこ", "たなか じろう"]
              and all(pages[i][2] == "全員" for i in ids), f"the group's rows: {[pages[i] for i in ids]}")
        check_sends(modem, 6, [r"ATDT0201234567,,,123##\r", r"ATDT0301234567,,123#\r",
                               r"ATDT0207654321,,,123##\r"], [3, 2, 3])
    finally:
        client.close()
        daemon.stop()
        modem.close()
    log = daemon.log_text()
    for line in (f"page {lost} to やまだ たろう: failed after 3 tries", f"page {late} to すずき はなこ: sent",
                 f"page {ids[0]} to やまだ たろう: queued (group 全員)"):
        check(line in log, f"the log lacks {line!r}")


run(steps)
