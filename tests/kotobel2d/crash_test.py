"""kill -9 of kotobel2d at random moments while 10 clients submit 200
pages, the daemon restarted each time: every page that was answered 250
is in the queue and ends sent, and its digits reach the modem.

    crash_test.py KOTOBEL2D FAKEMODEM
"""

import os
import random
import sys
import threading
import time

from gateway import (SETTINGS, Daemon, FakeModem, Failure, Folder, Snpp, check, queue_rows, run, wait_until,
                     write_settings)

DAEMON, FAKEMODEM = sys.argv[1], sys.argv[2]
SCALE = 0.002
CLIENTS = 10
PAGES = 200


def submitter(daemon, numbers, accepted, lock, errors, pause):
    """Submits each number as a page until it is answered 250 once; a
    connection that breaks is tried again on the daemon's new port."""
    for number in numbers:
        # Spread over the kills; each client pauses a little between pages.
        time.sleep(pause())
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline:
            try:
                client = Snpp("127.0.0.1", daemon.port, timeout=10)
                if client.greeting[0] != 220:
                    client.close()
                    time.sleep(0.05)
                    continue
                client.cmd("PAGE やまだ たろう")
                client.cmd(f"MESS {number}")
                code, text = client.cmd("SEND")
                client.close()
                if code == 250:
                    with lock:
                        accepted[number] = int(text.split()[1])
                    break
            except (OSError, Failure, ValueError, IndexError):
                time.sleep(0.05)
        else:
            errors.append(f"page {number} was never accepted")


def restart(daemon, modem):
    daemon.kill()
    modem.release_exclusive()
    daemon.start()


def steps():
    seed = int(os.environ.get("CRASH_SEED", time.time()))
    print(f"seed {seed} (CRASH_SEED={seed} repeats this run)")
    rng = random.Random(seed)
    folder = str(Folder("crash"))
    settings = os.path.join(folder, "KOTOBEL2.INI")
    modem = FakeModem(FAKEMODEM, folder, time_scale=SCALE)
    write_settings(settings, SETTINGS.format(link=modem.link))
    daemon = Daemon(DAEMON, folder, settings, time_scale=SCALE)
    daemon.start()

    numbers = [f"{100000 + n}" for n in range(PAGES)]
    accepted, lock, errors = {}, threading.Lock(), []
    # The submitters are daemon threads, so that a failure of the test
    # ends it at once instead of waiting for their retries.
    threads = [threading.Thread(target=submitter, args=(daemon, numbers[i::CLIENTS], accepted, lock, errors,
                                                           lambda: rng.uniform(0, 0.1)),
                                daemon=True)
               for i in range(CLIENTS)]
    for t in threads:
        t.start()
    kills = 0
    try:
        while any(t.is_alive() for t in threads) and kills < 40:
            time.sleep(rng.uniform(0.02, 0.3))
            if not any(t.is_alive() for t in threads):
                break
            restart(daemon, modem)
            kills += 1
        for t in threads:
            t.join(150)
        check(not errors, "; ".join(errors[:5]))
        check(len(accepted) == PAGES, f"{len(accepted)} of {PAGES} pages answered 250")
        print(f"{kills} kills during the submissions")

        def all_sent():
            pages, _ = queue_rows(daemon.queue)
            return all(pages.get(i, (None,) * 4)[3] == "sent" for i in accepted.values())
        # One more kill while the queue is being sent.
        time.sleep(rng.uniform(0.1, 0.5))
        restart(daemon, modem)
        wait_until("every accepted page to be sent", all_sent, timeout=120)
    finally:
        daemon.stop()
        modem.close()

    pages, events = queue_rows(daemon.queue)
    for number, page_id in accepted.items():
        check(pages[page_id][7] == number.encode("ascii"), f"page {page_id} holds {pages[page_id][7]!r}, not {number}")
    dialled = " ".join(arg for _, arg in modem.commands())
    missing = [n for n in accepted if f",,,{n}##" not in dialled]
    check(not missing, f"pages never dialled: {missing[:10]}")
    again = sum(1 for page_id in accepted.values()
                if [s for s, _, _ in events[page_id]].count("sending") > 1)
    # Each page found in sending at a start says so in the log.
    logged = daemon.all_logs().count("queued again, since the gateway stopped during its send")
    requeued = sum(1 for rows in events.values() for state, reason, _ in rows
                   if state == "queued" and reason.startswith("sent again"))
    # A kill that falls between the commit and the log line takes the line
    # with it, so at most one line a kill may be missing.
    check(logged <= requeued and requeued - logged <= kills + 1,
          f"{requeued} pages queued again in the rows, {logged} log lines of it")
    print(f"{len(accepted)} pages sent, {again} of them sent again after a kill; "
          f"{len(pages) - len(accepted)} pages queued without an answer the client saw")


run(steps)
