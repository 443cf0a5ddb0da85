"""However a send ends, the line is hung up. In each row a send to the
virtual modem is under way, dialled, when the program is ended from
outside: by SIGTERM, SIGINT or SIGHUP, by another client destroying its
window, by the X server dropping its connection, or by the X server's end.
The modem must get ATH0Z after the dial; a signal also saves the settings
(the recipient chosen for the send) and ends the program with 128 plus the
signal's number. Afterwards the port is free for the next program, also
after SIGKILL, when the virtual modem clears the exclusive mode that the
killed program left on its pseudo-terminal.

Usage: line_test.py KOTOBEL2 FAKEMODEM
"""

import os
import signal
import sys

import harness
import send_test
from harness import check, read_settings, settings_value

DIAL = r"ATDT0201234567,,,48380950##\r"


def end_by_signal(number):
    def end(session):
        session.program.process.send_signal(number)
        return 128 + number, True
    return end


def end_by_destroyed_window(session):
    harness.destroy_window(session.xserver.display, session.program.window)
    return 0, False


def end_by_killed_client(session):
    # xdotool's windowkill asks the server to drop the window's client.
    session.program.xdotool("windowkill", str(session.program.window))
    return None, False


def end_by_lost_display(session):
    session.xserver.process.kill()
    return None, False


ROWS = [
    ("SIGTERM", end_by_signal(signal.SIGTERM)),
    ("SIGINT", end_by_signal(signal.SIGINT)),
    ("SIGHUP", end_by_signal(signal.SIGHUP)),
    ("the window destroyed by another client", end_by_destroyed_window),
    ("the connection dropped by the X server", end_by_killed_client),
    ("the X server gone", end_by_lost_display),
]


def row_steps(name, end):
    def steps(session):
        program, modem = session.program, session.modem
        program.write_settings(send_test.SETTINGS.format(link=modem.link))
        program.start()
        # Alt+W: the recipient list; Up: やまだ, who is saved only by an end
        # that saves. Alt+M: back to the message field.
        program.key("alt+w", "Up", "alt+m")
        program.type("ok 5")
        program.key("Return")
        send_test.check_send(modem, 0, DIAL, name)

        expected_status, saves = end(session)
        status = program.wait_for_exit(f"the program to end after {name}")
        # Qt itself ends the program when the display is lost; its exit
        # code is Qt's.
        if expected_status is not None:
            check(status == expected_status, f"{name}: exit code {status}, expected {expected_status}")
        send_test.check_hang_up(modem, 2, name)
        check(len(modem.commands()) == 3, f"{name}: commands after the hang-up: {modem.commands()[3:]}")
        chosen = settings_value(read_settings(program.ini), "登録情報", "最終コール番号")
        check(chosen == ("01" if saves else "02"), f"{name}: 最終コール番号={chosen}")

        # The port is free again: a program of the test's own opens it, and
        # the modem still answers.
        fd = os.open(modem.link, os.O_RDWR | os.O_NOCTTY | os.O_NONBLOCK)
        os.write(fd, b"ATI3\r")
        os.close(fd)
        harness.wait_until(f"the modem to answer after {name}", lambda: len(modem.commands()) == 4)
        print(f"{name}: hung up, exit code {status}")
    return steps


def signal_over_a_box(session):
    """A signal while a box of the send is open (an initialisation command
    without AT): the box's own loop does not hold the program, which saves
    and ends at once."""
    program, modem = session.program, session.modem
    settings = send_test.SETTINGS.format(link=modem.link).replace("初期化コマンド=AT&F E0 V1", "初期化コマンド=&F E0 V1")
    program.write_settings(settings)
    program.start()
    program.key("alt+w", "Up", "alt+m")
    program.type("ok 5")
    program.key("Return")
    program.wait_for_window("the box of the initialisation command", besides=[program.window])
    program.process.send_signal(signal.SIGTERM)
    status = program.wait_for_exit("the program to end on SIGTERM over the box")
    check(status == 128 + signal.SIGTERM, f"exit code {status}")
    check(modem.commands() == [], f"commands: {modem.commands()}")
    chosen = settings_value(read_settings(program.ini), "登録情報", "最終コール番号")
    check(chosen == "01", f"最終コール番号={chosen}")


def signal_while_idle(session):
    """SIGTERM with no send: the settings are saved and the program ends
    with 143; nothing reaches the modem."""
    program, modem = session.program, session.modem
    program.write_settings(send_test.SETTINGS.format(link=modem.link))
    program.start()
    program.key("alt+w", "Up")
    # The setup menu, opened and closed again, shows that the keys before
    # it have been taken.
    program.key("alt+s")
    menu = program.wait_for_window("the setup menu", besides=[program.window])
    program.key("Escape")
    program.wait_for_window_gone(menu, "the setup menu to close")
    program.process.send_signal(signal.SIGTERM)
    status = program.wait_for_exit("the program to end on SIGTERM")
    check(status == 128 + signal.SIGTERM, f"exit code {status}")
    check(modem.commands() == [], f"commands: {modem.commands()}")
    chosen = settings_value(read_settings(program.ini), "登録情報", "最終コール番号")
    check(chosen == "01", f"最終コール番号={chosen}")


def killed_then_started_again(session):
    """SIGKILL during a send: nothing of the program runs, so the system's
    close of the port is all that happens (HUPCL lowers DTR). The next
    start finds the port free and sends."""
    program, modem = session.program, session.modem
    program.write_settings(send_test.SETTINGS.format(link=modem.link))
    program.start()
    program.type("ok 5")
    program.key("Return")
    send_test.check_send(modem, 0, r"ATDT0301234567,,*2*230368890#\r", "the send that is killed")
    program.process.kill()
    program.process.wait(harness.WAIT_SECONDS)

    program.start()
    program.type("ok 5")
    program.key("Return")
    send_test.check_send(modem, 2, r"ATDT0301234567,,*2*230368890#\r", "the send after the restart")
    program.key("Escape")
    check(program.wait_for_exit() == 0, "exit code 0 after the restart")
    send_test.check_hang_up(modem, 4, "Escape after the restart")


def main(args):
    failed = 0
    for name, end in ROWS:
        failed |= harness.run_steps(f"e2e line, {name}", row_steps(name, end), args)
    failed |= harness.run_steps("e2e line, SIGTERM while idle", signal_while_idle, args)
    failed |= harness.run_steps("e2e line, SIGTERM over a box", signal_over_a_box, args)
    failed |= harness.run_steps("e2e line, SIGKILL and a new start", killed_then_started_again, args)
    return failed


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:3]))
