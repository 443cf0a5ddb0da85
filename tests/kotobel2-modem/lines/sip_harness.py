"""Test support for the SIP line: two network namespaces joined by a veth
pair, made by the test and removed after it; Debian's baresip as the far
end and kamailio as a registrar (or a peer that refuses calls) on one side,
the software modem on the other; dumpcap records the far end's view, and
tshark reads it back. Nothing listens or sends outside the namespaces."""

import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

from modem_harness import Failure, Modem, check, skip, stop_process, wait_until

MODEM_SIDE = "10.199.{n}.1"
FAR_SIDE = "10.199.{n}.2"
BARESIP_PORT = 5060
KAMAILIO_PORT = 5070
# The number that the tests call.
NUMBER = "0312345678"


def require_namespaces():
    if os.geteuid() != 0:
        skip("the SIP tests need root to make network namespaces")
    for tool in ("ip", "baresip", "kamailio", "dumpcap", "tshark", "multimon-ng", "sox"):
        if not shutil.which(tool):
            skip(f"{tool} is not installed")
    probe = f"kb2m-probe-{os.getpid()}"
    made = subprocess.run(["ip", "netns", "add", probe], capture_output=True)
    if made.returncode != 0:
        skip(f"network namespaces cannot be made here: {made.stderr.decode().strip()}")
    subprocess.run(["ip", "netns", "del", probe], capture_output=True)


def run(*command, check_rc=True):
    result = subprocess.run(command, capture_output=True, text=True, timeout=30)
    if check_rc and result.returncode != 0:
        raise Failure(f"{' '.join(command)}: {result.stderr.strip()}")
    return result


class Network:
    """Namespaces a (the modem's) and b (the far end's) with a veth pair."""

    def __init__(self):
        self.n = os.getpid() % 250 + 1
        tag = f"kb2m{os.getpid()}"
        self.a = f"{tag}a"
        self.b = f"{tag}b"
        self.modem_ip = MODEM_SIDE.format(n=self.n)
        self.far_ip = FAR_SIDE.format(n=self.n)
        self.veth_a = f"{tag}va"[:15]
        self.veth_b = f"{tag}vb"[:15]
        run("ip", "netns", "add", self.a)
        run("ip", "netns", "add", self.b)
        try:
            run("ip", "link", "add", self.veth_a, "netns", self.a, "type", "veth",
                "peer", "name", self.veth_b, "netns", self.b)
            for ns, veth, ip in ((self.a, self.veth_a, self.modem_ip), (self.b, self.veth_b, self.far_ip)):
                run("ip", "-n", ns, "addr", "add", f"{ip}/24", "dev", veth)
                run("ip", "-n", ns, "link", "set", veth, "up")
                run("ip", "-n", ns, "link", "set", "lo", "up")
        except Failure:
            self.close()
            raise

    def prefix(self, ns):
        return ["ip", "netns", "exec", ns]

    def close(self):
        for ns in (self.a, self.b):
            subprocess.run(["ip", "netns", "del", ns], capture_output=True)


class Baresip:
    """baresip in namespace b: answers by itself (answermode auto) or lets
    the call ring (manual); writes what it hears to WAV files (sndfile)."""

    def __init__(self, network, folder, user, answer="auto", name="baresip", port=BARESIP_PORT, max_calls=4):
        self.folder = os.path.join(folder, name)
        self.records = os.path.join(self.folder, "records")
        os.makedirs(self.records)
        ip = network.far_ip
        # What the far end says: a minute of silence.
        silence = os.path.join(self.folder, "silence.wav")
        run("sox", "-n", "-r", "8000", "-c", "1", "-b", "16", silence, "trim", "0", "60")
        with open(os.path.join(self.folder, "config"), "w") as f:
            f.write(f"""poll_method epoll
sip_listen {ip}:{port}
call_max_calls {max_calls}
audio_player alsa,default
audio_source aufile,{silence}
audio_alert alsa,default
module_path /usr/lib/baresip/modules
module g711.so
module alsa.so
module aufile.so
module sndfile.so
snd_path {self.records}
module_app account.so
module_app menu.so
""")
        with open(os.path.join(self.folder, "accounts"), "w") as f:
            f.write(f"<sip:{user}@{ip}:{port}>;answermode={answer};regint=0;audio_codecs=pcmu\n")
        # The far end's sound card is a null device: nothing is played.
        conf = os.path.join(self.folder, "asound.conf")
        with open(conf, "w") as f:
            f.write("pcm.!default { type null }\n")
        self.output = os.path.join(self.folder, "output")
        self.out = open(self.output, "wb")
        env = dict(os.environ, ALSA_CONFIG_PATH=conf)
        self.process = subprocess.Popen([*network.prefix(network.b), "baresip", "-f", self.folder],
                                        stdin=subprocess.DEVNULL, stdout=self.out, stderr=subprocess.STDOUT,
                                        env=env)
        wait_until("baresip to be ready", lambda: "baresip is ready" in self.text()
                   or self.process.poll() is not None)
        check(self.process.poll() is None, f"baresip did not start: {self.text()}")

    def text(self):
        with open(self.output, "rb") as f:
            return f.read().decode(errors="replace")

    def decoded_records(self):
        return sorted(os.path.join(self.records, name) for name in os.listdir(self.records)
                      if name.endswith("-dec.wav"))

    def close(self):
        stop_process(self.process, signal.SIGINT)
        self.out.close()


class Loopback:
    """This machine's loopback as the far end's network: no namespace, and
    nothing outside the machine."""

    far_ip = modem_ip = "127.0.0.1"
    b = None

    def prefix(self, ns):
        return []


def free_udp_port():
    """A port of the loopback that nothing uses now for UDP nor TCP, with
    the next one free too: baresip's sip_listen takes UDP and TCP on the
    port, and TLS on the next."""
    for _ in range(50):
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
            s.bind(("127.0.0.1", 0))
            port = s.getsockname()[1]
        if port < 65535 and all(_free(kind, p) for p in (port, port + 1)
                                for kind in (socket.SOCK_DGRAM, socket.SOCK_STREAM)):
            return port
    raise Failure("no free pair of ports on the loopback")


def _free(kind, port):
    with socket.socket(socket.AF_INET, kind) as s:
        try:
            s.bind(("127.0.0.1", port))
            return True
        except OSError:
            return False


class Linphone:
    """linphonec (liblinphone, another SIP stack: belle-sip and
    mediastreamer) in namespace b, answering by itself (-a). It records
    nothing: its sound card is a null device."""

    def __init__(self, network, folder):
        self.folder = os.path.join(folder, "linphone")
        for sub in (".local/share/linphone", ".config"):
            os.makedirs(os.path.join(self.folder, sub))
        rc = os.path.join(self.folder, "linphonerc")
        with open(rc, "w") as f:
            f.write(f"[sip]\nsip_port={BARESIP_PORT}\n[rtp]\naudio_rtp_port=7078\n[sound]\necho_cancellation=0\n")
        conf = os.path.join(self.folder, "asound.conf")
        with open(conf, "w") as f:
            f.write("pcm.!default { type null }\n")
        self.log = os.path.join(self.folder, "linphone.log")
        self.out = open(os.path.join(self.folder, "output"), "wb")
        env = dict(os.environ, ALSA_CONFIG_PATH=conf, HOME=self.folder)
        # Its console reads commands from standard input, which stays open.
        self.process = subprocess.Popen(
            [*network.prefix(network.b), "linphonec", "-c", rc, "-a", "-d", "5", "-l", self.log],
            stdin=subprocess.PIPE, stdout=self.out, stderr=subprocess.STDOUT, env=env)
        wait_until("linphonec to listen", lambda: f":{BARESIP_PORT}" in run(
            *network.prefix(network.b), "ss", "-lun", check_rc=False).stdout or self.process.poll() is not None)
        check(self.process.poll() is None, "linphonec did not start")

    def text(self):
        with open(self.log, "rb") as f:
            return f.read().decode(errors="replace")

    def close(self):
        stop_process(self.process)
        if self.process.stdin:
            self.process.stdin.close()
        self.out.close()


KAMAILIO_CONFIG = """#!KAMAILIO
debug=2
log_stderror=yes
children=1
tcp_children=1
disable_tcp=no
auto_aliases=no
listen=udp:{ip}:{port}
listen=tcp:{ip}:{port}
mpath="/usr/lib/x86_64-linux-gnu/kamailio/modules/"
loadmodule "sl.so"
loadmodule "pv.so"
loadmodule "xlog.so"
loadmodule "textops.so"
loadmodule "auth.so"
loadmodule "usrloc.so"
loadmodule "registrar.so"
modparam("usrloc", "db_mode", 0)
request_route {{
    xlog("L_NOTICE", "REQUEST $rm $ru\\n");
    if (is_method("REGISTER")) {{
        if (!pv_www_authenticate("$td", "{password}", "0")) {{
            xlog("L_NOTICE", "CHALLENGE $au\\n");
            www_challenge("$td", "0");
            exit;
        }}
        if ($au != "{user}") {{
            sl_send_reply("403", "Forbidden");
            exit;
        }}
        xlog("L_NOTICE", "AUTHENTICATED $au\\n");
        save("location");
        exit;
    }}
    if (is_method("INVITE")) {{
        sl_send_reply("{refuse_code}", "{refuse_reason}");
        exit;
    }}
    if (!is_method("ACK")) {{
        sl_send_reply("200", "OK");
    }}
}}
"""


class Kamailio:
    """kamailio in namespace b as a registrar that asks for digest
    authentication, and that refuses every INVITE with refuse."""

    # Each registrar of a test takes a port of its own: the workers of the
    # last one may still hold its port for a moment after it was stopped.
    started = 0

    def __init__(self, network, folder, user, password, refuse=(486, "Busy Here")):
        self.port = KAMAILIO_PORT + Kamailio.started
        Kamailio.started += 1
        self.folder = os.path.join(folder, "kamailio")
        os.makedirs(self.folder)
        cfg = os.path.join(self.folder, "kamailio.cfg")
        with open(cfg, "w") as f:
            f.write(KAMAILIO_CONFIG.format(ip=network.far_ip, port=self.port, user=user,
                                           password=password, refuse_code=refuse[0],
                                           refuse_reason=refuse[1]))
        self.output = os.path.join(self.folder, "output")
        self.out = open(self.output, "wb")
        self.network = network
        self.process = subprocess.Popen(
            [*network.prefix(network.b), "kamailio", "-f", cfg, "-DD", "-E", "-w", self.folder,
             "-P", os.path.join(self.folder, "kamailio.pid"), "-Y", self.folder],
            stdin=subprocess.DEVNULL, stdout=self.out, stderr=subprocess.STDOUT, start_new_session=True)
        # Ready once it listens on both transports.
        wait_until("kamailio to listen", lambda: self.listeners() >= 2 or self.process.poll() is not None)
        check(self.process.poll() is None, f"kamailio did not start: {self.text()}")

    def text(self):
        with open(self.output, "rb") as f:
            return f.read().decode(errors="replace")

    def listeners(self):
        return run(*self.network.prefix(self.network.b), "ss", "-lnut",
                   check_rc=False).stdout.count(f":{self.port} ")

    def close(self):
        stop_process(self.process)
        # Its workers are in its process group; none outlives the test.
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.out.close()


class Capture:
    """What reaches the far end's side of the veth pair, recorded by dumpcap
    and read back with tshark."""

    def __init__(self, network, folder, name="far.pcap"):
        self.network = network
        self.path = os.path.join(folder, name)
        self.log = open(os.path.join(folder, name + ".log"), "wb")
        self.process = subprocess.Popen(
            [*network.prefix(network.b), "dumpcap", "-q", "-i", network.veth_b, "-w", self.path],
            stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log)
        wait_until("dumpcap to start", lambda: os.path.exists(self.path) and os.path.getsize(self.path) > 0
                   or self.process.poll() is not None)
        check(self.process.poll() is None, "dumpcap did not start")

    def stop(self):
        # dumpcap writes what it has when it is told to stop.
        time.sleep(0.3)
        stop_process(self.process, signal.SIGINT)
        self.log.close()

    def fields(self, display_filter, *fields):
        # RTP is known by its look, and the telephone-events by the payload
        # type that the modem offers, whatever the far end's SDP says.
        command = ["tshark", "-o", "rtp.heuristic_rtp:TRUE", "-o", "rtpevent.event_payload_type_value:101",
                   "-r", self.path, "-Y", display_filter, "-T", "fields", "-E", "separator=|"]
        for field in fields:
            command += ["-e", field]
        out = subprocess.run(command, capture_output=True, text=True, timeout=60).stdout
        return [line.split("|") for line in out.splitlines() if line.strip()]

    def sip_methods(self):
        """(method or status, request URI or reason) of the SIP messages, in order."""
        rows = self.fields("sip", "sip.Method", "sip.r-uri", "sip.Status-Code", "sip.CSeq.method")
        return [(row[0] or row[2], row[1] or row[3]) for row in rows]

    def events(self):
        """(arrival s, RTP timestamp, event code, end, duration, marker) of
        every telephone-event packet."""
        rows = self.fields(f"rtpevent && ip.src == {self.network.modem_ip}", "frame.time_epoch", "rtp.timestamp", "rtpevent.event_id",
                           "rtpevent.end_of_event", "rtpevent.duration", "rtp.marker")
        return [(float(r[0]), int(r[1]), int(r[2]), r[3] in ("1", "True"), int(r[4]), r[5] in ("1", "True"))
                for r in rows]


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


def registrar_account(folder, net, registrar, password, transport="udp"):
    """An account that registers at kamailio as modem and calls through it."""
    return write_account(folder, f"""registrar = sip:{net.far_ip}:{registrar.port}
transport = {transport}
user = modem
password = {password}
uri = sip:{{number}}@{net.far_ip}:{registrar.port}
""")


def decode_inband(wav, folder):
    wide = os.path.join(folder, "heard22k.raw")
    subprocess.run(["sox", wav, "-t", "raw", "-r", "22050", "-e", "signed", "-b", "16", "-c", "1", wide],
                   check=True, timeout=60)
    out = subprocess.run(["multimon-ng", "-q", "-c", "-a", "DTMF", "-t", "raw", wide],
                         capture_output=True, text=True, timeout=60).stdout
    return "".join(line.split(":", 1)[1].strip() for line in out.splitlines() if line.startswith("DTMF:"))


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
    # A busy machine may send one late and the next on time; a burst is
    # microseconds apart.
    check(all(5 <= gap <= 60 for gap in gaps), f"event {digit}: end packets {gaps} ms apart, not 20 ms")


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


def run_in(ns, *command):
    subprocess.run(["ip", "netns", "exec", ns, *command], check=True, capture_output=True, timeout=30)


def silent_peer(net, port):
    """A UDP socket on the far side that takes every datagram and answers
    none, for two minutes at most."""
    return subprocess.Popen([*net.prefix(net.b), sys.executable, "-c",
                             "import socket, time\n"
                             "s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)\n"
                             f"s.bind(('{net.far_ip}', {port}))\n"
                             "time.sleep(120)\n"])


def run_cases(cases):
    """The main of a test of SIP cases: MODEM CASE from the command line,
    run in namespaces of its own; a failed case keeps its logs."""
    exe, case = sys.argv[1], sys.argv[2]
    require_namespaces()
    with tempfile.TemporaryDirectory() as folder:
        net = Network()
        try:
            cases[case](exe, folder, net)
        except Failure:
            # The logs of the modem and of its peers are kept for a look.
            keep = f"{folder}-{case}-failed"
            shutil.rmtree(keep, ignore_errors=True)
            shutil.copytree(folder, keep, symlinks=True, ignore=shutil.ignore_patterns("modem", "*.pcap"))
            print(f"logs kept in {keep}")
            raise
        finally:
            net.close()
