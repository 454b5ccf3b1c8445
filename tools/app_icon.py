#!/usr/bin/env python3
"""Draws the program's icon: python3 tools/app_icon.py OUT.png [--size N]

A yellow bus seen from the side on a blue rounded square, drawn from shapes with 3x3
supersampling so its edges are smooth. The desktop entry names it; the install puts it in
share/icons/hicolor/<N>x<N>/apps/busgame.png.
"""
import argparse
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from textures import png  # noqa: E402

SKY_TOP, SKY_BOTTOM = (0.16, 0.47, 0.85), (0.45, 0.75, 0.98)
ROAD = (0.22, 0.23, 0.26)
BODY, BODY_SHADE = (1.0, 0.77, 0.10), (0.90, 0.58, 0.05)
GLASS = (0.13, 0.22, 0.36)
TYRE, HUB = (0.08, 0.08, 0.09), (0.72, 0.74, 0.78)
LAMP = (1.0, 0.97, 0.80)


def rounded_box(x, y, x0, y0, x1, y1, r):
    """Inside the box (x0, y0)-(x1, y1) with corners rounded by r."""
    if not (x0 <= x <= x1 and y0 <= y <= y1):
        return False
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def circle(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def colour_at(x, y):
    """The picture in unit coordinates (0..1, y down); None outside the rounded square."""
    if not rounded_box(x, y, 0.02, 0.02, 0.98, 0.98, 0.2):
        return None
    for cx in (0.30, 0.72):
        if circle(x, y, cx, 0.70, 0.045):
            return HUB
        if circle(x, y, cx, 0.70, 0.095):
            return TYRE
    if rounded_box(x, y, 0.80, 0.26, 0.88, 0.56, 0.02):
        return GLASS  # the door
    if rounded_box(x, y, 0.10, 0.20, 0.90, 0.74, 0.08):
        if 0.26 <= y <= 0.46 and 0.14 <= x <= 0.78:
            pillar = any(abs(x - p) < 0.014 for p in (0.35, 0.56))
            return BODY if pillar else GLASS
        if circle(x, y, 0.875, 0.63, 0.025):
            return LAMP
        return BODY_SHADE if y > 0.58 else BODY
    if y > 0.74:
        return ROAD if y < 0.92 else SKY_BOTTOM
    t = y / 0.74
    return tuple(a + (b - a) * t for a, b in zip(SKY_TOP, SKY_BOTTOM))


def draw(size, samples=3):
    out = bytearray()
    step = 1.0 / (size * samples)
    for py in range(size):
        for px in range(size):
            r = g = b = a = 0.0
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((px * samples + sx + 0.5) * step, (py * samples + sy + 0.5) * step)
                    if c is not None:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            n = samples * samples
            if a:
                out += bytes((round(255 * r / a), round(255 * g / a), round(255 * b / a), round(255 * a / n)))
            else:
                out += b"\0\0\0\0"
    return bytes(out)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("out", type=pathlib.Path, help="PNG file to write")
    parser.add_argument("--size", type=int, default=256, help="pixels on a side (default 256)")
    args = parser.parse_args()
    if not 16 <= args.size <= 1024:
        parser.error("the size is 16 to 1024 pixels")
    args.out.parent.mkdir(parents=True, exist_ok=True)
    args.out.write_bytes(png(args.size, args.size, draw(args.size)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
