"""One page through kotobel2d at real speed, with a wait of 0: the modem is
initialised, dials 2 s later and hangs up 30 s after the dial, as the send
window does (about 32 s).

    real_speed_test.py KOTOBEL2D FAKEMODEM
"""

import os
import sys

from gateway import SETTINGS, Daemon, FakeModem, Folder, check, page, queue_rows, run, wait_until, write_settings

DAEMON, FAKEMODEM = sys.argv[1], sys.argv[2]
# The modem may log a command up to one look (20 ms) late, and a loaded
# machine adds its own delay.
TOLERANCE_MS = 250


def steps():
    folder = str(Folder("realspeed"))
    settings = os.path.join(folder, "KOTOBEL2.INI")
    modem = FakeModem(FAKEMODEM, folder)
    write_settings(settings, SETTINGS.replace("NTT DOCOMO WAIT=03", "NTT DOCOMO WAIT=00").format(link=modem.link))
    daemon = Daemon(DAEMON, folder, settings, time_scale=1.0)
    daemon.start()
    try:
        client = daemon.client()
        [page_id] = page(client, "やまだ たろう", "123")
        client.close()
        commands = modem.wait_for_commands(3, "the whole send", timeout=60)
        (t_init, init), (t_dial, dial), (t_hang, hang) = commands[:3]
        check((init, dial, hang) == (r"ATZ\r", r"ATDT0201234567123##\r", r"ATH0Z\r"),
              f"the commands: {commands[:3]}")
        print(f"dial {t_dial - t_init} ms after the init, hang-up {t_hang - t_dial} ms after the dial")
        check(abs(t_dial - t_init - 2000) <= TOLERANCE_MS, f"the dial came {t_dial - t_init} ms after the init")
        check(abs(t_hang - t_dial - 30000) <= TOLERANCE_MS, f"the hang-up came {t_hang - t_dial} ms after the dial")
        wait_until("the page to be sent", lambda: queue_rows(daemon.queue)[0][page_id][3] == "sent")
    finally:
        daemon.stop()
        modem.close()


run(steps)
