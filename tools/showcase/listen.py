#!/usr/bin/env python3
"""Listens to a mission: plays it in a window under Xvfb with OpenAL Soft's wave writer as the
sound device, then finds each of the game's sounds in the recording and prints when it was heard
and how loud. Each sound is looked for by its shape in four frequency bands over time (the
envelopes of the file against those of the recording, normalised cross-correlation at 100 Hz),
so a shot, an impact, a call, the fanfare or the sting is found even under the wind.

    python3 tools/showcase/listen.py [path/to/tundra] [--keep DIR] [--analyse] [--only RUN...]

Needs xvfb-run. Standard library only.
"""

import array
import math
import os
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SOUNDS = os.path.join(ROOT, "content", "sounds")
FRAME_HZ = 100  # envelope frames a second
BANDS = [(40, 300), (300, 1500), (1500, 4500)]

ACCEPT = "wait 0.5\ntap Canvas/Objective/Accept\nwait 2\n"
FIRE = "tap Canvas/Controls/FireButtonSlot/FireButton\nwait 1\n"
# Ordinary mission 1 with the rifle: a shot into the snow at the hunter's feet, then the three deer
# (the drags of tools/showcase/screens.py), the last by the bullet camera, then the reward screen.
CLEAR = (ACCEPT + "drag 900 400 0 -200 0.5\nwait 0.3\n" + FIRE + "drag 900 400 0 200 0.5\nwait 0.3\n" +
         "wait 4\n" + "drag 900 400 -107 46 0.5\nwait 0.3\n" + FIRE * 2 +
         "drag 900 400 -37 -1 0.5\nwait 0.3\n" + FIRE * 2 + "drag 900 400 -34 3 0.5\nwait 0.3\n" +
         "tap Canvas/Controls/CameraShotButtonSlot/CameraShotButton\nwait 14\nquit\n")
# Ordinary mission 5: the tiger reaches the camp while the hunter waits.
FAIL = ACCEPT + "wait 26\nquit\n"
RUNS = [("clear", ["--mission", "ordinary:0", "--gun", "1"], CLEAR,
         ["shot_rifle", "impact_snow", "bullet_impact", "deer_call", "level_clear", "coins",
          "wind_loop", "gun_reload"]),
        ("fail", ["--mission", "ordinary:4"], FAIL,
         ["tiger_roar", "deer_call", "mission_failed", "wind_loop"])]


def read_mono(path):
    """The samples of a WAV file as one channel of floats in [-1, 1]: 16-bit PCM or 32-bit float,
    plain or extensible. A recording cut off before its header was finished is read to its end."""
    with open(path, "rb") as f:
        data = f.read()
    pos, fmt, channels, rate, bits, pcm = 12, 1, 1, 44100, 16, b""
    while pos + 8 <= len(data):
        tag, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + size]
        if tag == b"fmt ":
            fmt, channels, rate = struct.unpack("<HHI", body[:8])
            bits = struct.unpack("<H", body[14:16])[0]
            if fmt == 0xFFFE:
                fmt = struct.unpack("<H", body[24:26])[0]
        elif tag == b"data":
            pcm = body
            break
        pos += 8 + size + (size & 1)
    usable = len(pcm) - len(pcm) % (bits // 8 * channels)
    if fmt == 3:
        samples = array.array("f", pcm[:usable])
    else:
        samples = [v / 32768.0 for v in array.array("h", pcm[:usable])]
    return rate, [sum(samples[i:i + channels]) / channels for i in range(0, len(samples), channels)]


def decimated(x, rate, factor=4):
    """Block means of `factor` samples: the bands looked at lie well below the new Nyquist."""
    return rate // factor, [sum(x[i:i + factor]) / factor for i in range(0, len(x) - factor + 1, factor)]


def biquad_band(x, rate, lo, hi):
    """A band-pass (RBJ, constant peak gain) from lo to hi Hz."""
    f0 = math.sqrt(lo * hi)
    q = f0 / (hi - lo)
    w0 = 2 * math.pi * f0 / rate
    alpha = math.sin(w0) / (2 * q)
    a0 = 1 + alpha
    b0, b2, a1, a2 = alpha / a0, -alpha / a0, -2 * math.cos(w0) / a0, (1 - alpha) / a0
    y = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        out = b0 * v + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, out
        y[i] = out
    return y


def envelopes(x, rate):
    """Per band, the energy of each 10 ms frame in dB (floored at -100 dB)."""
    hop = rate // FRAME_HZ
    out = []
    for lo, hi in BANDS:
        y = biquad_band(x, rate, lo, min(hi, rate * 0.45))
        frames = []
        for i in range(0, len(y) - hop + 1, hop):
            e = sum(v * v for v in y[i:i + hop]) / hop
            frames.append(max(0.0, 100 + 10 * math.log10(e + 1e-10)))
        out.append(frames)
    return out


def levels(x, rate, start_s, length_s):
    seg = x[int(start_s * rate):int((start_s + length_s) * rate)] or [0.0]
    peak = max(abs(v) for v in seg)
    rms = math.sqrt(sum(v * v for v in seg) / len(seg))
    db = lambda v: 20 * math.log10(v) if v > 0 else -120
    return db(peak), db(rms)


def onsets(rec, rise_db=6):
    """Frames where the loudest band jumps by `rise_db` over the frame before: where a sound may
    start. Matching only there keeps the search short."""
    loud = [max(band[i] for band in rec) for i in range(len(rec[0]))]
    return [i for i in range(2, len(loud)) if loud[i] - min(loud[i - 2:i]) >= rise_db]


def ncc(rec, dt, nt, s, n):
    win = [v for band in rec for v in band[s:s + n]]
    mw = sum(win) / len(win)
    num = sum((w - mw) * t for w, t in zip(win, dt))
    den = math.sqrt(sum((w - mw) ** 2 for w in win)) * nt
    return num / den if den else 0


def matches(rec, starts, tmpl, threshold=0.75, min_gap_s=0.3, every=False):
    """Times (s) and scores where the template's band envelopes match the recording: near each
    onset, or at every frame (`every`, for a loop like the wind that never starts)."""
    n = min(len(tmpl[0]), 150)
    flat_t = [v for band in tmpl for v in band[:n]]
    mt = sum(flat_t) / len(flat_t)
    dt = [v - mt for v in flat_t]
    nt = math.sqrt(sum(v * v for v in dt)) or 1
    frames = range(0, len(rec[0]) - n, 50) if every else \
        sorted({f for o in starts for f in range(o - 3, o + 4) if 0 <= f < len(rec[0]) - n})
    found = []
    for s in frames:
        score = ncc(rec, dt, nt, s, n)
        if score < threshold:
            continue
        t = s / FRAME_HZ
        if found and t - found[-1][0] < min_gap_s:
            if score > found[-1][1]:
                found[-1] = (t, score)
        else:
            found.append((t, score))
    return found


def record(tundra, name, args, script, folder):
    wav = os.path.join(folder, name + ".wav")
    conf = os.path.join(folder, name + ".conf")
    with open(conf, "w") as f:
        f.write(f"drivers = wave\n[wave]\nfile = {wav}\n")
    path = os.path.join(folder, name + ".txt")
    with open(path, "w") as f:
        f.write(script)
    prefs = os.path.join(folder, name + ".prefs")
    with open(prefs, "w") as f:
        f.write("{}")
    env = dict(os.environ, ALSOFT_CONF=conf, XDG_STATE_HOME=folder, XDG_DATA_HOME=folder,
               XDG_CACHE_HOME=folder)
    # The fixed frame time keeps the aim of the drags; the sound plays in real time whatever pace
    # the frames keep.
    subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", tundra, "--width", "1280",
                    "--height", "720", "--frame-dt", "0.0166667", "--seed", "1", "--prefs", prefs,
                    "--script", path] + args,
                   env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return wav


def template(sound, rate):
    """The band envelopes of a sound's first 1.5 s, resampled to `rate`."""
    srate, s = read_mono(os.path.join(SOUNDS, sound + ".wav"))
    s = s[:int(1.5 * srate)]
    step = srate / rate
    return envelopes([s[int(i * step)] for i in range(int(len(s) / step))], rate)


def timeline(rec, starts, tmpls, threshold=0.75, also=0.85, echo_s=1.6):
    """Each onset labelled with the sounds that match it: the best one (at `threshold` or above)
    and any other at `also` or above (two sounds that start together, a shot and its impact).
    An onset within `echo_s` of the same sound's last one is its echo and is not counted again.
    Returns (time s, [(sound, score), best first])."""
    prepared = {}
    for sound, t in tmpls.items():
        n = min(len(t[0]), 150)
        flat = [v for band in t for v in band[:n]]
        mt = sum(flat) / len(flat)
        dt = [v - mt for v in flat]
        prepared[sound] = (n, dt, math.sqrt(sum(v * v for v in dt)) or 1)
    events, last = [], {}
    for o in starts:
        scores = []
        for sound, (n, dt, nt) in prepared.items():
            frames = range(max(0, o - 3), min(o + 4, len(rec[0]) - n))
            scores.append((max((ncc(rec, dt, nt, f, n) for f in frames), default=0), sound))
        scores.sort(reverse=True)
        t = o / FRAME_HZ
        heard = [(sound, score) for k, (score, sound) in enumerate(scores)
                 if score >= (threshold if k == 0 else also) and
                 t - last.get(sound, -1e9) >= echo_s]
        if not heard or scores[0][0] < threshold:
            continue
        for sound, _ in heard:
            last[sound] = t
        if events and t - events[-1][0] < 0.25:
            continue
        events.append((t, heard))
    return events


def report(name, wav, expected):
    rate, x = read_mono(wav)
    print(f"{name}: {len(x) / rate:.1f} s recorded at {rate} Hz")
    peak, rms = levels(x, rate, 0, len(x) / rate)
    print(f"  whole recording: peak {peak:.1f} dBFS, rms {rms:.1f} dBFS")
    low_rate, low = decimated(x, rate)
    rec = envelopes(low, low_rate)
    starts = onsets(rec)
    tmpls = {sound: template(sound, low_rate) for sound in expected if sound != "wind_loop"}
    events = timeline(rec, starts, tmpls)
    for t, heard in events:
        peak, rms = levels(x, rate, t, 0.3)
        names = " + ".join(f"{sound} {score:.2f}" for sound, score in heard)
        print(f"  {t:7.2f} s  peak {peak:6.1f} dBFS  rms {rms:6.1f} dBFS  {names}")
    for sound in expected:
        if sound == "wind_loop":
            # A loop has no onset to find: what shows it is the floor under everything else.
            windows = sorted(levels(x, rate, k * 0.5, 0.5)[1] for k in range(int(len(x) / rate / 0.5)))
            floor = windows[len(windows) // 10] if windows else -120
            print(f"  {sound}: the quietest tenth of the recording's half seconds lies at "
                  f"{floor:.1f} dBFS rms (digital silence would be -120)")
        else:
            n = sum(1 for _, heard in events for s, _ in heard if s == sound)
            print(f"  {sound}: {n}x" if n else f"  {sound}: NOT HEARD")


def main():
    tundra = sys.argv[1] if len(sys.argv) > 1 and not sys.argv[1].startswith("--") else \
        os.path.join(ROOT, "build/release/app/tundra")
    keep = sys.argv[sys.argv.index("--keep") + 1] if "--keep" in sys.argv else None
    # --analyse: only listen again to the recordings kept in the --keep folder.
    again = "--analyse" in sys.argv
    with tempfile.TemporaryDirectory() as tmp:
        folder = keep or tmp
        os.makedirs(folder, exist_ok=True)
        for name, args, script, expected in RUNS:
            if "--only" in sys.argv and name not in sys.argv[sys.argv.index("--only") + 1:]:
                continue
            wav = os.path.join(folder, name + ".wav") if again else \
                record(tundra, name, args, script, folder)
            report(name, wav, expected)


if __name__ == "__main__":
    main()
