"""The sound card line: the software modem plays a dial through ALSA's
default device, which the test's own ALSA configuration makes a file
plugin over a null device. multimon-ng decodes the digits from the file;
the tones and pauses are measured from the samples with a plain level
detector against the dial plan (5 ms each, 1 % for the whole), and the
level of both tones of a digit with the Goertzel filter against G.711's
0 dBm0. A pulse dial is refused with ERROR and its reason in the log.
The WAV file of the same dial (--wav) holds the very samples that the sound
card played, after the silence of the wait for the dial tone, and its twist
is the same 2 dB.

Usage: audio_line_test.py MODEM
"""

import math
import os
import struct
import subprocess
import sys
import tempfile

from modem_harness import Modem, check, run_main, skip, wait_until

RATE = 8000
DIAL = "0312,34#"
TONE_MS = 70       # S11
COMMA_MS = 2000    # S8
DIAL_TONE_MS = 2000  # S6
DTMF = {"1": (697, 1209), "2": (697, 1336), "3": (697, 1477), "4": (770, 1209),
        "5": (770, 1336), "6": (770, 1477), "7": (852, 1209), "8": (852, 1336),
        "9": (852, 1477), "*": (941, 1209), "0": (941, 1336), "#": (941, 1477)}
# G.711: a sine of 0 dBm0 peaks 3.17 dB below the full scale of 16 bits.
ZERO_DBM0_PEAK = 32767 * 10 ** (-3.17 / 20)


def plan():
    """(digit or None, start ms, end ms) of every tone and pause, and the
    total, from the dial string and the registers alone."""
    parts = []
    at = DIAL_TONE_MS
    for ch in DIAL:
        if ch == ",":
            parts.append((None, at, at + COMMA_MS))
            at += COMMA_MS
        else:
            parts.append((ch, at, at + TONE_MS))
            at += 2 * TONE_MS
    return parts, at


def tone_runs(samples):
    """(start, end) sample of each stretch of sound: a sample is sounding
    when the largest level within 1 ms around it is above a floor."""
    floor = 300
    window = RATE // 1000
    loud = [abs(s) > floor for s in samples]
    runs = []
    start = None
    quiet = 0
    for i, flag in enumerate(loud):
        if flag:
            if start is None:
                start = i
            quiet = 0
        elif start is not None:
            quiet += 1
            if quiet > window:
                runs.append((start, i - quiet + 1))
                start = None
    if start is not None:
        runs.append((start, len(samples)))
    return runs


def goertzel_amplitude(samples, freq):
    k = 2 * math.cos(2 * math.pi * freq / RATE)
    s1 = s2 = 0.0
    for x in samples:
        s1, s2 = x + k * s1 - s2, s1
    power = s1 * s1 + s2 * s2 - k * s1 * s2
    return 2 * math.sqrt(max(power, 0)) / len(samples)


def decode_digits(raw, folder):
    wide = os.path.join(folder, "tones22k.raw")
    subprocess.run(["sox", "-t", "raw", "-r", str(RATE), "-e", "signed", "-b", "16", "-c", "1", raw,
                    "-t", "raw", "-r", "22050", "-e", "signed", "-b", "16", "-c", "1", wide],
                   check=True, timeout=60)
    out = subprocess.run(["multimon-ng", "-q", "-c", "-a", "DTMF", "-t", "raw", wide],
                         capture_output=True, text=True, timeout=60).stdout
    return "".join(line.split(":", 1)[1].strip() for line in out.splitlines()
                   if line.startswith("DTMF:"))


def decode_digits_of(samples, folder):
    raw = os.path.join(folder, "wav.raw")
    with open(raw, "wb") as f:
        f.write(struct.pack(f"<{len(samples)}h", *samples))
    return decode_digits(raw, folder)


def main():
    modem_exe = sys.argv[1]
    for tool in ("sox", "multimon-ng"):
        if subprocess.run(["sh", "-c", f"command -v {tool}"], capture_output=True).returncode:
            skip(f"{tool} is not installed")
    with tempfile.TemporaryDirectory() as folder:
        raw = os.path.join(folder, "played.raw")
        conf = os.path.join(folder, "asound.conf")
        with open(conf, "w") as f:
            f.write('pcm.!default { type file slave.pcm { type null } file "%s" format "raw" }\n' % raw)
        env = dict(os.environ, ALSA_CONFIG_PATH=conf)
        wav = os.path.join(folder, "dial.wav")
        modem = Modem(modem_exe, folder, ["--line", "audio", "--wav", wav], env=env)
        try:
            modem.open_port()
            modem.command("ATZ")
            modem.command(f"ATDT{DIAL};", "OK", seconds=30)
            check(modem.events("DIALLED"), "the modem did not log the end of the dial")
            modem.command("ATH")
            # A pulse dial cannot be played.
            answer = modem.command("ATDP123", "ERROR")
            check("OK" not in answer, f"pulse dial answered {answer!r}")
            notes = [a for _, e, a in modem.lines() if e == "NOTE"]
            check(any("pulse" in n for n in notes), f"no reason for the refused pulse dial in {notes}")
        finally:
            modem.close()

        parts, total_ms = plan()
        wait_until("the played file", lambda: os.path.exists(raw)
                   and os.path.getsize(raw) >= total_ms * RATE // 1000 * 2 * 0.99)
        with open(raw, "rb") as f:
            data = f.read()
        samples = list(struct.unpack(f"<{len(data) // 2}h", data))

        digits = decode_digits(raw, folder)
        expected = DIAL.replace(",", "")
        check(digits == expected, f"multimon-ng heard {digits!r}, dialled {expected!r}")

        played_ms = len(samples) * 1000 / RATE
        check(abs(played_ms - total_ms) <= total_ms * 0.01,
              f"the dial played {played_ms:.1f} ms, the plan {total_ms} ms")
        runs = tone_runs(samples)
        tones = [p for p in parts if p[0]]
        check(len(runs) == len(tones), f"{len(runs)} tones sounded, {len(tones)} dialled")
        worst = 0.0
        for (digit, start, end), (s, e) in zip(tones, runs):
            for want, got in ((start, s * 1000 / RATE), (end, e * 1000 / RATE)):
                worst = max(worst, abs(want - got))
                check(abs(want - got) <= 5, f"tone {digit}: edge at {got:.1f} ms, plan {want} ms")
        print(f"{len(runs)} tones, worst edge {worst:.1f} ms from the plan; {played_ms:.1f} ms in all")

        # Level and twist: the low tone at -10 dBm0, the high one 2 dB above,
        # on the sound card and in the WAV file alike.
        s, e = runs[0]
        low, high = DTMF[DIAL[0]]
        with open(wav, "rb") as f:
            riff = f.read()
        wav_samples = list(struct.unpack(f"<{(len(riff) - 44) // 2}h", riff[44:]))
        wait_samples = DIAL_TONE_MS * RATE // 1000
        for what, tone in (("sound card", samples[s + 80:e - 80]),
                           ("WAV file", wav_samples[s - wait_samples + 80:e - wait_samples - 80])):
            levels = []
            for freq, want_dbm0 in ((low, -10), (high, -8)):
                dbm0 = 20 * math.log10(goertzel_amplitude(tone, freq) / ZERO_DBM0_PEAK)
                check(abs(dbm0 - want_dbm0) <= 1.0, f"{what}: {freq} Hz at {dbm0:.1f} dBm0, expected {want_dbm0}")
                levels.append(dbm0)
            twist = levels[1] - levels[0]
            check(abs(twist - 2) <= 0.3, f"{what}: the twist is {twist:.2f} dB, not 2 dB")
            print(f"{what}: {low} Hz at {levels[0]:.1f} dBm0, {high} Hz at {levels[1]:.1f} dBm0, twist {twist:.2f} dB")
        # One source of tones: the WAV holds what the sound card played.
        check(len(wav_samples) > 0 and wav_samples == samples[wait_samples:wait_samples + len(wav_samples)],
              f"the WAV's {len(wav_samples)} samples are not those the sound card played")
        check(decode_digits_of(wav_samples, folder) == expected, "multimon-ng hears another dial in the WAV")


if __name__ == "__main__":
    run_main(main)
