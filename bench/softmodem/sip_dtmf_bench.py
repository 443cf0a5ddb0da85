"""Benchmark of the software modem's SIP line: the time from the dial
command to the first telephone-event at the far end, and the jitter of the
event starts against the dial plan, as the far end's side of the veth pair
sees them (dumpcap's timestamps). baresip answers in a network namespace
of the benchmark's own; the modem dials from another. Prints figures only;
goal: jitter p99 at most 2 ms.

Usage (as root): sip_dtmf_bench.py MODEM [CALLS]
"""

import os
import statistics
import sys
import tempfile
import time

from modem_harness import Modem, run_main, wait_until
from sip_harness import BARESIP_PORT, Baresip, Capture, Network, require_namespaces

NUMBER = "100"
DIGITS = "0123456789*#0123456789*#"
TONE_MS = 50  # S11, the shortest a Hayes modem sounds


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(p / 100 * (len(ordered) - 1))))]


def one_call(exe, folder, net, far):
    capture = Capture(net, folder, name=f"call{len(os.listdir(folder))}.pcap")
    account = os.path.join(folder, "account")
    modem = Modem(exe, tempfile.mkdtemp(dir=folder), ["--line", "sip", "--account", account],
                  prefix=net.prefix(net.a))
    try:
        modem.open_port()
        modem.command("ATZ")
        dialled_at = time.time()
        modem.send(f"ATS8=0S11={TONE_MS}DT{NUMBER},{DIGITS};\r")
        modem.read_until("OK", seconds=30)
        modem.command("ATH")
        wait_until("the BYE", lambda: modem.events("BYE"))
    finally:
        modem.close()
        capture.stop()
    starts = {}
    for arrival, ts, code, end, duration, marker in capture.events():
        starts.setdefault(ts, arrival)
    arrivals = sorted(starts.values())
    first = arrivals[0]
    # Event k starts 2 * S11 after event k - 1; its first packet follows
    # 20 ms after its start, for every event alike.
    jitter = [(a - first) * 1000 - k * 2 * TONE_MS for k, a in enumerate(arrivals)]
    return (first - dialled_at) * 1000, jitter, len(arrivals)


def main():
    exe = sys.argv[1]
    calls = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    require_namespaces()
    with tempfile.TemporaryDirectory() as folder:
        net = Network()
        try:
            far = Baresip(net, folder, NUMBER)
            with open(os.path.join(folder, "account"), "w") as f:
                f.write(f"user = modem\ndomain = {net.modem_ip}\n"
                        f"uri = sip:{{number}}@{net.far_ip}:{BARESIP_PORT}\n")
            os.chmod(os.path.join(folder, "account"), 0o600)
            firsts, jitters = [], []
            for _ in range(calls):
                first, jitter, count = one_call(exe, folder, net, far)
                if count != len(DIGITS):
                    print(f"a call sent {count} events, not {len(DIGITS)}")
                firsts.append(first)
                jitters.extend(abs(j) for j in jitter[1:])
                if os.environ.get("BENCH_VERBOSE"):
                    print(" ".join(f"{j:+.2f}" for j in jitter))
            far.close()
        finally:
            net.close()
    print(f"{calls} calls of {len(DIGITS)} digits, S11 = {TONE_MS} ms, S8 = 0")
    print(f"dial command to the first telephone-event packet: median {statistics.median(firsts):.1f} ms, "
          f"max {max(firsts):.1f} ms (the first packet reports the event's first 20 ms)")
    print(f"jitter of event starts against the plan: p50 {percentile(jitters, 50):.3f} ms, "
          f"p99 {percentile(jitters, 99):.3f} ms, max {max(jitters):.3f} ms "
          f"(goal p99 <= 2 ms: {percentile(jitters, 99) / 2.0:.2f} of it)")


if __name__ == "__main__":
    run_main(main)
