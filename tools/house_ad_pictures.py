#!/usr/bin/env python3
"""Draws the house-ad pictures of the default catalogue into content/ads/<game>/<kind>.png.

Every picture is made here from simple shapes (sky, road, a bus or a boat or a truck, sun) and
the game's name and a PLAY NOW! button in DejaVu Sans Bold (Debian's fonts-dejavu-core, the
font of the game's UI), laid out so that nothing overlaps; nothing else comes from elsewhere. The catalogue in
tools/startup_records.py names these files. Commit the output:
    python3 tools/house_ad_pictures.py           # rewrite the pictures
    python3 tools/house_ad_pictures.py --check   # exit 1 if a committed picture differs
"""
import pathlib
import struct
import sys
import zlib

import startup_records  # beside this script
from truetype_text import DEJAVU_SANS_BOLD, Font  # beside this script

OUT = pathlib.Path(__file__).resolve().parent.parent / "content" / "ads"

# Slot kind -> (file name, width, height), in the order of the kind's number.
KINDS = [("icon", 128, 128), ("wide", 480, 240), ("tall", 240, 480), ("banner", 640, 100), ("interstitial", 960, 540)]

TITLE_FONT = Font(DEJAVU_SANS_BOLD)  # the game's UI font, in bold

LOOKS = [  # per promoted game: sky, ground, vehicle colour, vehicle shape
    ((92, 170, 235), (70, 70, 78), (242, 195, 24), "bus"),
    ((250, 160, 90), (40, 110, 170), (230, 230, 235), "boat"),
    ((120, 190, 120), (120, 90, 60), (216, 54, 47), "truck"),
]


class Canvas:
    def __init__(self, w, h, colour):
        self.w, self.h = w, h
        self.px = [bytearray(bytes(colour) * w) for _ in range(h)]

    def rect(self, x0, y0, x1, y1, colour):
        x0, x1 = max(0, int(x0)), min(self.w, int(x1))
        row = bytes(colour) * max(0, x1 - x0)
        for y in range(max(0, int(y0)), min(self.h, int(y1))):
            self.px[y][x0 * 3:x1 * 3] = row

    def disc(self, cx, cy, r, colour):
        for y in range(max(0, int(cy - r)), min(self.h, int(cy + r) + 1)):
            half = (r * r - (y - cy) ** 2) ** 0.5 if r * r >= (y - cy) ** 2 else -1
            if half >= 0:
                self.rect(cx - half, y, cx + half + 1, y + 1, colour)

    def png(self):
        raw = b"".join(b"\x00" + bytes(r) for r in self.px)

        def chunk(kind, data):
            c = kind + data
            return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)
        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def vehicle(c, shape, x, y, w, colour):
    """A side view of width w whose wheels stand on height y."""
    h = w * 0.42
    dark, glass = (36, 48, 62), (180, 220, 245)
    if shape == "boat":
        c.rect(x, y - h * 0.45, x + w, y, colour)
        c.rect(x + w * 0.2, y - h * 0.9, x + w * 0.75, y - h * 0.45, (245, 245, 250))
        for k in range(4):
            c.rect(x + w * (0.25 + 0.12 * k), y - h * 0.8, x + w * (0.32 + 0.12 * k), y - h * 0.6, glass)
        return
    if shape == "truck":
        c.rect(x, y - h, x + w * 0.68, y - h * 0.2, colour)
        c.rect(x + w * 0.7, y - h * 0.7, x + w, y - h * 0.2, (60, 60, 70))
        c.rect(x + w * 0.76, y - h * 0.62, x + w * 0.95, y - h * 0.42, glass)
    else:
        c.rect(x, y - h, x + w, y - h * 0.2, colour)
        for k in range(5):
            c.rect(x + w * (0.06 + 0.18 * k), y - h * 0.88, x + w * (0.18 + 0.18 * k), y - h * 0.55, glass)
    for wx in (0.2, 0.8):
        c.disc(x + w * wx, y - h * 0.2, h * 0.2, dark)


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


class Layout:
    """The boxes (x0, y0, x1, y1) drawn so far; a new box must not overlap any of them."""

    def __init__(self, name, kind):
        self.where = f"{name} {kind}"
        self.boxes = []

    def take(self, box, what):
        for other, other_what in self.boxes:
            if overlap(box, other):
                raise ValueError(f"{self.where}: {what} overlaps {other_what}")
        self.boxes.append((box, what))
        return box


def text_in(c, layout, text, box, colour, what, size=None):
    """Draws `text` centred in box (x0, y0, x1, y1), at `size` or as large as fits."""
    x0, y0, x1, y1 = box
    size = size or TITLE_FONT.fit(text, x1 - x0, (y1 - y0) * 0.8)
    width, cap = TITLE_FONT.measure(text, size), TITLE_FONT.cap_pixels(size)
    x = (x0 + x1 - width) / 2
    baseline = (y0 + y1 + cap) / 2
    layout.take((x, baseline - cap, x + width, baseline), what)
    TITLE_FONT.draw(c, text, x, baseline, size, colour)


def title_lines(name, kind):
    words = name.upper().split()
    if kind == "icon":
        return ["".join(word[0] for word in words)]
    if kind == "tall":
        return words  # a word a line: large enough to read on a narrow slot
    return [" ".join(words)]


def picture(name, look, kind, w, h):
    """One picture: the game's name on top (or beside the vehicle on a banner), the vehicle on the
    road, the sun in the sky where no letters are, and a PLAY NOW! button below the road."""
    sky, ground, colour, shape = look
    c = Canvas(w, h, sky)
    layout = Layout(name, kind)
    white = (255, 255, 255)
    c.rect(0, h * 0.68, w, h, ground)
    c.rect(0, h * 0.82, w, h * 0.84, (235, 235, 235))
    pad = max(4, w // 40)
    if kind == "banner":
        size = h * 1.4
        x = w * 0.04
        vehicle(c, shape, x, h * 0.8, size, colour)
        layout.take((x, h * 0.8 - size * 0.42, x + size, h * 0.8), "vehicle")
        text_in(c, layout, name.upper(), (x + size + pad * 2, h * 0.2, w - pad, h * 0.62), white, "name")
        return c.png()
    size = min(w * 0.5, h * 1.1)
    top = h * 0.8 - size * 0.42
    vehicle(c, shape, w * 0.5 - size / 2, h * 0.8, size, colour)
    layout.take((w * 0.5 - size / 2, top, w * 0.5 + size / 2, h * 0.8), "vehicle")
    lines = title_lines(name, kind)
    band = {"icon": h * 0.3, "tall": h * 0.1}.get(kind, h * 0.2)
    # Every line of the name at the size of the longest, so they read as one title.
    size = min(TITLE_FONT.fit(line, w - 2 * pad, band * 0.8) for line in lines)
    for i, line in enumerate(lines):
        y = pad + i * band
        text_in(c, layout, line, (pad, y, w - pad, y + band), white, f"title line {i + 1}", size)
    title_bottom = pad + len(lines) * band
    r = min(w, h) * 0.09
    sun = (w * 0.85 - r, title_bottom + pad, w * 0.85 + r, title_bottom + pad + 2 * r)
    if not any(overlap(sun, box) for box, _ in layout.boxes):
        layout.take(sun, "sun")
        c.disc((sun[0] + sun[2]) / 2, (sun[1] + sun[3]) / 2, r, (255, 236, 120))
    if kind != "icon":
        button = (w * 0.2, h * 0.87, w * 0.8, h * 0.98)
        c.rect(*button, (46, 158, 79))
        text_in(c, layout, "PLAY NOW!", (button[0] + pad, button[1] + 1, button[2] - pad, button[3] - 1), white,
                "button text")
    return c.png()


def all_pictures():
    files = {}
    for (name, _, link), look in zip(startup_records.PROMOTED, LOOKS):
        folder = link.split(".")[-1]
        for kind, w, h in KINDS:
            files[f"{folder}/{kind}.png"] = picture(name, look, kind, w, h)
    return files


def main() -> int:
    args = sys.argv[1:]
    if args not in ([], ["--check"]):
        print(__doc__)
        return 0 if args in (["--help"], ["-h"]) else 2
    stale = []
    for rel, data in all_pictures().items():
        path = OUT / rel
        if args:
            if not path.exists() or path.read_bytes() != data:
                stale.append(str(path))
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
    if stale:
        print("these pictures differ from tools/house_ad_pictures.py; run it and commit the result:\n  "
              + "\n  ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
