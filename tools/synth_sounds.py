#!/usr/bin/env python3
"""Synthesizes the game's sound clips into small WAV files (22050 Hz, 16-bit mono).

Every sound the game plays is made here from arithmetic: no recording comes from elsewhere.
The build runs it into the build tree:  python3 tools/synth_sounds.py OUT_DIR
Loops are cut at whole periods, or cross-faded end into start, so they repeat without a seam;
a loop's file carries its loop points in a sampler ("smpl") chunk, and a loop with a lead-in
(the bus horn's attack) repeats only the stretch after it.
"""
import math
import pathlib
import random
import struct
import sys

RATE = 22050


class Loop:
    """A clip that repeats: the stretch from `start` (a sample index) to its end."""

    def __init__(self, samples, start=0):
        self.samples, self.start = samples, start


def sampler_chunk(start, end):
    # 36 bytes of sampler header (only the loop count set), then one forward loop whose end is
    # its last sample.
    header = struct.pack("<9I", 0, 0, int(1e9 / RATE), 60, 0, 0, 0, 1, 0)
    return b"smpl" + struct.pack("<I", 60) + header + struct.pack("<6I", 0, 0, start, end - 1, 0, 0)


def check_seam(name, clip):
    # Going round, the loop's last sample meets its first: that step must be no bigger than the
    # biggest step inside the loop, or the loop clicks once a round.
    body = clip.samples[clip.start:]
    inside = max(abs(body[i + 1] - body[i]) for i in range(len(body) - 1))
    seam = abs(body[0] - body[-1])
    if seam > inside * 1.05 + 1e-6:
        sys.exit(f"synth_sounds: the loop {name} has a seam: a step of {seam:.3f} where its steps reach {inside:.3f}")


def write(folder, name, clip):
    if isinstance(clip, Loop):
        check_seam(name, clip)
    samples = clip.samples if isinstance(clip, Loop) else clip
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = 0.9 / peak if peak > 0.9 else 1.0
    data = struct.pack(f"<{len(samples)}h", *(int(max(-1, min(1, s * gain)) * 32767) for s in samples))
    fmt = b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    body = fmt + b"data" + struct.pack("<I", len(data)) + data
    if isinstance(clip, Loop):
        body += sampler_chunk(clip.start, len(samples))
    (folder / f"{name}.wav").write_bytes(b"RIFF" + struct.pack("<I", 4 + len(body)) + b"WAVE" + body)


def envelope(i, n, attack=0.005, release=0.05):
    t, end = i / RATE, n / RATE
    return min(1.0, t / attack if attack else 1.0, (end - t) / release if release else 1.0)


def lowpass(samples, amount):
    out, y = [], 0.0
    for s in samples:
        y += amount * (s - y)
        out.append(y)
    return out


def tone(freqs, seconds, shape=math.sin, volume=0.5, attack=0.01, release=0.08):
    n = int(seconds * RATE)
    return [volume * envelope(i, n, attack, release) * sum(shape(2 * math.pi * f * i / RATE) for f in freqs) / len(freqs)
            for i in range(n)]


def square(x):
    return 1.0 if math.sin(x) >= 0 else -1.0


def engine():
    # A diesel idle: 40 Hz firing pulses with a few harmonics, one second exactly (40 periods).
    n = RATE
    out = []
    for i in range(n):
        t = i / RATE
        p = (t * 40) % 1.0
        pulse = math.exp(-p * 6) - 0.3
        out.append(0.6 * pulse + 0.25 * math.sin(2 * math.pi * 80 * t) + 0.1 * math.sin(2 * math.pi * 120 * t))
    # Filtered over two rounds and the second kept, so the filter has settled at the seam.
    return lowpass(out * 2, 0.35)[n:]


def horn():
    # Two slightly detuned square tones, as a bus horn's pair of trumpets.
    return lowpass(tone([311, 370], 0.7, square, 0.5, 0.01, 0.06), 0.25)


def tick(freq, seconds):
    n = int(seconds * RATE)
    return [math.sin(2 * math.pi * freq * i / RATE) * math.exp(-i / (RATE * seconds / 6)) for i in range(n)]


def noise_loop(seconds, smooth, seed):
    rng = random.Random(seed)
    n = int(seconds * RATE)
    raw = lowpass([rng.uniform(-1, 1) for _ in range(n)], smooth)
    # Cross-fade the end into the start so the loop has no seam.
    fade = int(0.1 * RATE)
    for i in range(fade):
        a = i / fade
        raw[i] = raw[i] * a + raw[n - fade + i] * (1 - a)
    return raw[: n - fade]


def brake_hiss():
    # Air let out of the brake chambers: a burst of bright noise, loud at once, dying away.
    rng = random.Random(5)
    n = int(0.9 * RATE)
    raw = [rng.uniform(-1, 1) for _ in range(n)]
    dull = lowpass(raw, 0.15)
    return [(r - d) * min(1.0, i / (RATE * 0.01)) * math.exp(-i / (RATE * 0.3)) for i, (r, d) in enumerate(zip(raw, dull))]


def squeal():
    # Rubber sliding on tarmac: a shrill tone that wavers, one second of whole periods (the
    # 1000 Hz carrier and its 7 Hz waver both fit it exactly) so it loops without a seam.
    n = RATE
    out = []
    for i in range(n):
        t = i / RATE
        phase = 2 * math.pi * 1000 * t + 4 * math.sin(2 * math.pi * 7 * t)
        swell = 0.8 + 0.2 * math.sin(2 * math.pi * 3 * t)
        out.append(swell * (0.6 * math.sin(phase) + 0.25 * math.sin(2 * phase) + 0.1 * math.sin(3 * phase)))
    return out


def thump():
    # The body knocking into something solid: a short low boom under a dull crack.
    rng = random.Random(13)
    n = int(0.4 * RATE)
    crack = lowpass([rng.uniform(-1, 1) for _ in range(n)], 0.2)
    return [(math.sin(2 * math.pi * 58 * i / RATE) * math.exp(-i / (RATE * 0.09)) +
             0.5 * crack[i] * math.exp(-i / (RATE * 0.02))) * min(1.0, i / (RATE * 0.002)) for i in range(n)]


def crowd():
    base = noise_loop(3.0, 0.08, 7)
    # Murmur: the noise swells at speech-like rates.
    return [s * (0.6 + 0.4 * math.sin(2 * math.pi * 3 * i / RATE) * math.sin(2 * math.pi * 0.7 * i / RATE))
            for i, s in enumerate(base)]


def thunder(seed=11, seconds=3.0, smooth=0.03):
    rng = random.Random(seed)
    n = int(seconds * RATE)
    raw = lowpass([rng.uniform(-1, 1) for _ in range(n)], smooth)
    return [s * (1 - math.exp(-i / (RATE * 0.05))) * math.exp(-i / (RATE * 0.9)) * 3 for i, s in enumerate(raw)]


def jingle(notes, step):
    out = []
    for k, f in enumerate(notes):
        last = k == len(notes) - 1
        out += tone([f, f * 2], step * (3 if last else 1), math.sin, 0.5, 0.005, step * (1.5 if last else 0.3))
    return out


def periodic(make, n, smooth):
    # A loop of n samples through a low-pass filter: the same samples twice over, the second
    # round kept, so the filter has settled when the loop's end meets its start.
    raw = make(n)
    return lowpass(raw * 2, smooth)[n:]


def engine_load():
    # The same engine pulling: sharper firing pulses, more harmonics and combustion roughness
    # that comes and goes with each firing. Made at the same 40 Hz so both loops share a pitch.
    rng = random.Random(17)
    grit = [rng.uniform(-1, 1) for _ in range(RATE)]

    def make(n):
        out = []
        for i in range(n):
            t = i / RATE
            p = (t * 40) % 1.0
            pulse = math.exp(-p * 14) - 0.15
            harmonics = sum(math.sin(2 * math.pi * 40 * k * t) / k for k in (2, 3, 4, 6))
            out.append(0.55 * pulse + 0.25 * harmonics + 0.35 * grit[i] * math.exp(-p * 5))
        return out

    return periodic(make, RATE, 0.45)


def car_engine():
    # A passing car: a four-cylinder petrol engine, 30 Hz firing with its upper harmonics.
    def make(n):
        out = []
        for i in range(n):
            t = i / RATE
            p = (t * 30) % 1.0
            out.append(0.5 * (math.exp(-p * 10) - 0.1) + sum(0.2 / k * math.sin(2 * math.pi * 30 * k * t) for k in (2, 4, 5)))
        return out

    return periodic(make, RATE, 0.3)


def reverse_beeper():
    # A reversing alarm: 0.45 s of 1 kHz with soft edges, then quiet, once a second.
    n, on = RATE, int(0.45 * RATE)
    edge = int(0.006 * RATE)
    return [0.7 * math.sin(2 * math.pi * 1000 * i / RATE) * min(1.0, i / edge, (on - i) / edge) if i < on else 0.0
            for i in range(n)]


def bus_horn():
    # Two air trumpets a major third apart (294 and 370 Hz), reedy (sawtooth harmonics falling
    # away), with a short attack; after the attack it repeats every half second, a whole number
    # of periods of both.
    attack, body = int(0.05 * RATE), RATE // 2
    out = []
    for i in range(attack + body):
        t = i / RATE
        swell = min(1.0, t / 0.04)
        reed = sum(sum(math.sin(2 * math.pi * f * k * t) / k for k in range(1, 7)) for f in (294, 370))
        out.append(0.35 * swell * reed)
    return Loop(lowpass(out, 0.3), attack)


def air(seconds, seed, rise, hold, fall):
    # Compressed air let out through a valve: bright noise, up within `rise`, held, dying in `fall`.
    rng = random.Random(seed)
    n = int(seconds * RATE)
    raw = [rng.uniform(-1, 1) for _ in range(n)]
    dull = lowpass(raw, 0.12)
    out = []
    for i in range(n):
        t = i / RATE
        level = min(1.0, t / rise) if t < rise + hold else math.exp(-(t - rise - hold) / fall)
        out.append((raw[i] - dull[i]) * level)
    return out


def clunk(n, at, freq=90, weight=1.0):
    # A door leaf reaching its stop: a dull knock at sample `at`.
    return [weight * math.sin(2 * math.pi * freq * (i - at) / RATE) * math.exp(-(i - at) / (RATE * 0.04))
            if i >= at else 0.0 for i in range(n)]


def door(opening):
    # The passenger doors: an air hiss as the rams move, and the leaves knocking home at the end.
    seconds = 1.0 if opening else 0.8
    hiss = air(seconds, 29 if opening else 31, 0.01, 0.35 if opening else 0.2, 0.15)
    knock = clunk(len(hiss), int((0.55 if opening else 0.45) * RATE), 80 if opening else 110)
    return [0.6 * h + 0.7 * k for h, k in zip(hiss, knock)]


def relay(freq, seconds, body):
    # The indicator relay: a sharp click with a short ring.
    n = int(seconds * RATE)
    rng = random.Random(int(freq))
    return [(body * math.sin(2 * math.pi * freq * i / RATE) + rng.uniform(-1, 1) * 0.6) * math.exp(-i / (RATE * 0.004))
            for i in range(n)]


def boom_motor():
    # A gate's boom moving: two short warning beeps, then a geared motor whirring for as long as
    # the boom swings (1.8 s), its pitch easing off as it slows at the end.
    n = int(2.1 * RATE)
    beep, gap = int(0.12 * RATE), int(0.1 * RATE)
    rng = random.Random(61)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        k = i % (beep + gap)
        v = 0.5 * math.sin(2 * math.pi * 1400 * t) if i < 2 * (beep + gap) and k < beep else 0.0
        if t > 0.25:
            u = (t - 0.25) / 1.85
            freq = 110 * (1 - 0.25 * u * u)
            phase += 2 * math.pi * freq / RATE
            whirr = sum(math.sin(phase * k) / k for k in (1, 2, 3, 5)) + 0.3 * rng.uniform(-1, 1)
            v += 0.25 * whirr * min(1.0, (t - 0.25) / 0.05, (2.1 - t) / 0.1)
        out.append(v)
    return lowpass(out, 0.5)


def explosion():
    # A blast: a sharp crack, a deep boom falling in pitch and a long rumble of debris.
    n = int(3.0 * RATE)
    rng = random.Random(67)
    raw = [rng.uniform(-1, 1) for _ in range(n)]
    deep = lowpass(raw, 0.02)
    mid = lowpass(raw, 0.15)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        phase += 2 * math.pi * (70 * math.exp(-t * 2) + 30) / RATE
        boom = math.sin(phase) * math.exp(-t * 2.2)
        crack = (raw[i] - mid[i]) * math.exp(-t * 30)
        rumble = deep[i] * 14 * math.exp(-t * 1.1) * min(1.0, t / 0.02)
        out.append(0.8 * boom + 0.9 * crack + 0.8 * mid[i] * math.exp(-t * 4) + rumble)
    return out


def city():
    # Distant traffic: a low rumble that swells as far-off vehicles come and go, over a faint
    # brighter wash of tyres; four seconds, every swell a whole number of times round.
    seconds = 4.0
    rumble = noise_loop(seconds + 0.1, 0.02, 41)
    wash = noise_loop(seconds + 0.1, 0.3, 43)
    out = []
    for i, (r, w) in enumerate(zip(rumble, wash)):
        t = i / RATE
        swell = 0.7 + 0.3 * math.sin(2 * math.pi * t / seconds) * math.sin(2 * math.pi * 2 * t / seconds + 1)
        hum = 0.15 * math.sin(2 * math.pi * 55 * t) * (0.6 + 0.4 * math.sin(2 * math.pi * 3 * t / seconds))
        out.append(swell * (2.5 * r + hum) + 0.08 * w * (0.5 + 0.5 * math.sin(2 * math.pi * t / 2)))
    return out


def countryside():
    # Wind in gusts with birds calling now and then; six seconds, the calls inside the loop.
    seconds = 6.0
    wind = noise_loop(seconds + 0.1, 0.03, 47)
    out = [3 * w * (0.55 + 0.45 * math.sin(2 * math.pi * t / seconds) ** 2) for w, t in
           ((w, i / RATE) for i, w in enumerate(wind))]
    rng = random.Random(53)
    for call in range(7):
        start = rng.uniform(0.2, seconds - 1.0)
        base = rng.uniform(2600, 4200)
        for chirp in range(rng.randint(2, 4)):
            at = int((start + chirp * 0.12) * RATE)
            n = int(0.07 * RATE)
            phase = 0.0
            for i in range(n):
                u = i / n
                phase += 2 * math.pi * base * (1 + 0.35 * math.sin(math.pi * u)) / RATE
                out[at + i] += 0.25 * math.sin(phase) * math.sin(math.pi * u) ** 2
    return out


def main():
    folder = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "sounds")
    folder.mkdir(parents=True, exist_ok=True)
    clips = {
        "engine": Loop(engine()),
        "engine_load": Loop(engine_load()),
        "car_engine": Loop(car_engine()),
        "reverse_beeper": Loop(reverse_beeper()),
        "bus_horn": bus_horn(),
        "horn": horn(),
        "door_open": door(True),
        "door_close": door(False),
        "indicator": relay(2200, 0.03, 0.8),
        "indicator_off": relay(1500, 0.03, 0.5),
        "click": tick(1200, 0.02),
        "brake_hiss": brake_hiss(),
        "squeal": Loop(squeal()),
        "thump": thump(),
        "impact": lowpass(tone([55, 82], 0.6, square, 0.6, 0.005, 0.4), 0.2),
        "crowd": Loop(crowd()),
        "rain": Loop(noise_loop(2.0, 0.5, 3)),
        "city": Loop(city()),
        "countryside": Loop(countryside()),
        "thunder": thunder(),
        "thunder2": thunder(23, 4.0, 0.02),  # a longer, deeper roll
        "boom_motor": boom_motor(),
        "explosion": explosion(),
        "success": jingle([523.25, 659.25, 783.99, 1046.5], 0.12),
        "failure": jingle([392.0, 349.23, 311.13, 261.63], 0.18),
        "coin": jingle([987.77, 1318.51], 0.07),  # a coin picked up: two quick bright notes
    }
    for name, samples in clips.items():
        write(folder, name, samples)


if __name__ == "__main__":
    main()
