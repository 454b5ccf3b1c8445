#!/usr/bin/env python3
"""Draws the house-ad pictures of the default catalogue into content/ads/<game>/<kind>.png.

Every picture is made here from simple shapes (sky, road, a bus or a boat or a truck, sun) and
the game's name in a 5x7 block font; nothing comes from elsewhere. The catalogue in
tools/startup_records.py names these files. Commit the output:
    python3 tools/house_ad_pictures.py           # rewrite the pictures
    python3 tools/house_ad_pictures.py --check   # exit 1 if a committed picture differs
"""
import pathlib
import struct
import sys
import zlib

import startup_records  # beside this script

OUT = pathlib.Path(__file__).resolve().parent.parent / "content" / "ads"

# Slot kind -> (file name, width, height), in the order of the kind's number.
KINDS = [("icon", 128, 128), ("wide", 480, 240), ("tall", 240, 480), ("banner", 640, 100), ("interstitial", 960, 540)]

FONT = {  # 5x7 glyphs, one string of five bits per row
    "A": "01110 10001 10001 11111 10001 10001 10001", "B": "11110 10001 10001 11110 10001 10001 11110",
    "C": "01111 10000 10000 10000 10000 10000 01111", "D": "11110 10001 10001 10001 10001 10001 11110",
    "E": "11111 10000 10000 11110 10000 10000 11111", "F": "11111 10000 10000 11110 10000 10000 10000",
    "G": "01111 10000 10000 10111 10001 10001 01111", "H": "10001 10001 10001 11111 10001 10001 10001",
    "I": "11111 00100 00100 00100 00100 00100 11111", "J": "00111 00010 00010 00010 00010 10010 01100",
    "K": "10001 10010 10100 11000 10100 10010 10001", "L": "10000 10000 10000 10000 10000 10000 11111",
    "M": "10001 11011 10101 10101 10001 10001 10001", "N": "10001 11001 10101 10011 10001 10001 10001",
    "O": "01110 10001 10001 10001 10001 10001 01110", "P": "11110 10001 10001 11110 10000 10000 10000",
    "Q": "01110 10001 10001 10001 10101 10010 01101", "R": "11110 10001 10001 11110 10100 10010 10001",
    "S": "01111 10000 10000 01110 00001 00001 11110", "T": "11111 00100 00100 00100 00100 00100 00100",
    "U": "10001 10001 10001 10001 10001 10001 01110", "V": "10001 10001 10001 10001 10001 01010 00100",
    "W": "10001 10001 10001 10101 10101 10101 01010", "X": "10001 10001 01010 00100 01010 10001 10001",
    "Y": "10001 10001 01010 00100 00100 00100 00100", "Z": "11111 00001 00010 00100 01000 10000 11111",
    "!": "00100 00100 00100 00100 00100 00000 00100", " ": "00000 00000 00000 00000 00000 00000 00000",
}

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

    def text(self, s, cx, cy, scale, colour):
        width = len(s) * 6 * scale - scale
        x = cx - width // 2
        for ch in s.upper():
            rows = FONT.get(ch, FONT[" "]).split()
            for j, bits in enumerate(rows):
                for i, b in enumerate(bits):
                    if b == "1":
                        self.rect(x + i * scale, cy + j * scale, x + (i + 1) * scale, cy + (j + 1) * scale, colour)
            x += 6 * scale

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


def picture(name, look, kind, w, h):
    sky, ground, colour, shape = look
    c = Canvas(w, h, sky)
    c.rect(0, h * 0.68, w, h, ground)
    c.rect(0, h * 0.82, w, h * 0.84, (235, 235, 235))
    c.disc(w * 0.85, h * 0.2, min(w, h) * 0.09, (255, 236, 120))
    size = min(w * 0.5, h * 1.1) if kind != "banner" else h * 1.4
    vehicle(c, shape, w * 0.5 - size / 2 if kind != "banner" else w * 0.04, h * 0.8, size, colour)
    words = name.split()
    if kind == "icon":
        c.text("".join(word[0] for word in words), w // 2, 8, 5, (255, 255, 255))
    elif kind == "banner":
        c.text(name, w * 0.58, h // 2 - 14, 4, (255, 255, 255))
    else:
        lines = [" ".join(words[:2]), " ".join(words[2:])] if kind == "tall" else [name]
        scale = max(2, int(w / (len(max(lines, key=len)) * 6 + 4)))
        for i, line in enumerate(lines):
            c.text(line, w // 2, int(h * 0.06) + i * 9 * scale, scale, (255, 255, 255))
        c.rect(w * 0.3, h * 0.88, w * 0.7, h * 0.98, (46, 158, 79))
        c.text("PLAY NOW!", w // 2, int(h * 0.93) - int(3.5 * max(1, h // 160)), max(1, h // 160), (255, 255, 255))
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
