#!/usr/bin/env python3
"""Synthesizes the game's sound clips into small WAV files (22050 Hz, 16-bit mono).

Every sound the game plays is made here from arithmetic: no recording comes from elsewhere.
The build runs it into the build tree:  python3 tools/synth_sounds.py OUT_DIR
Loops (engine, squeal, rain, crowd) are cut at whole periods so they repeat without a seam.
"""
import math
import pathlib
import random
import struct
import sys
import wave

RATE = 22050


def write(folder, name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = 0.9 / peak if peak > 0.9 else 1.0
    with wave.open(str(folder / f"{name}.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s * gain)) * 32767)) for s in samples))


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


def main():
    folder = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "sounds")
    folder.mkdir(parents=True, exist_ok=True)
    clips = {
        "engine": engine(),
        "horn": horn(),
        "indicator": tick(1800, 0.03),
        "click": tick(1200, 0.02),
        "brake_hiss": brake_hiss(),
        "squeal": squeal(),
        "thump": thump(),
        "impact": lowpass(tone([55, 82], 0.6, square, 0.6, 0.005, 0.4), 0.2),
        "crowd": crowd(),
        "rain": noise_loop(2.0, 0.5, 3),
        "thunder": thunder(),
        "thunder2": thunder(23, 4.0, 0.02),  # a longer, deeper roll
        "success": jingle([523.25, 659.25, 783.99, 1046.5], 0.12),
        "failure": jingle([392.0, 349.23, 311.13, 261.63], 0.18),
    }
    for name, samples in clips.items():
        write(folder, name, samples)


if __name__ == "__main__":
    main()
