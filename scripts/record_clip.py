#!/usr/bin/env python3
"""Records a short animated picture of the autopilot playing a level, for the README.

Runs busgame in its window under xvfb-run (Mesa's software renderer) with the autopilot at the
controls, has it write a frame every 1/FPS seconds of the level (busgame --capture-every), and
encodes the frames into an animated PNG with the small encoder below: one palette of up to 255
colours for the whole clip, each frame stored as the rectangle that changed since the one
before, with unchanged pixels transparent so the frame underneath shows through.

  scripts/record_clip.py --play city:1 --out docs/screenshots/autopilot.png
"""
import argparse
import os
import pathlib
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
TRANSPARENT = 255  # the palette index of "as the frame before"


def read_frame(path):
    """Width, height and the red, green and blue planes of a PNG busgame wrote with unfiltered
    rows (8-bit RGBA)."""
    data = path.read_bytes()
    at, idat, width, height = 8, [], 0, 0
    while at < len(data):
        size, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + size]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour != 6:
                raise ValueError(f"{path}: not 8-bit RGBA")
        elif kind == b"IDAT":
            idat.append(body)
        at += 12 + size
    raw = zlib.decompress(b"".join(idat))
    stride = width * 4 + 1
    if any(raw[y * stride] != 0 for y in range(height)):
        raise ValueError(f"{path}: filtered rows (was it written by --capture-every?)")
    rgba = b"".join(raw[y * stride + 1:(y + 1) * stride] for y in range(height))
    return width, height, (rgba[0::4], rgba[1::4], rgba[2::4])


def median_cut(colours, count):
    """Up to `count` palette colours from (colour, weight) pairs of 15-bit colours."""
    boxes = [colours]
    while len(boxes) < count:
        boxes.sort(key=lambda b: -sum(w for _, w in b) * (len(b) > 1))
        box = boxes.pop(0)
        if len(box) < 2:
            boxes.append(box)
            break
        spans = [max(c[k] for c, _ in box) - min(c[k] for c, _ in box) for k in range(3)]
        axis = spans.index(max(spans))
        box.sort(key=lambda cw: cw[0][axis])
        total, half, cut = sum(w for _, w in box), 0, 0
        for cut, (_, w) in enumerate(box):
            half += w
            if half * 2 >= total:
                break
        cut = max(1, min(cut, len(box) - 1))
        boxes += [box[:cut], box[cut:]]
    palette = []
    for box in boxes:
        total = sum(w for _, w in box)
        palette.append(tuple(int(sum(c[k] * w for c, w in box) / total) * 8 + 4 for k in range(3)))
    return palette


class Nearest(dict):
    """15-bit colour -> index of the nearest palette colour, worked out the first time it is asked."""

    def __init__(self, palette):
        super().__init__()
        self.palette = palette

    def __missing__(self, key):
        r, g, b = (key >> 10) * 8 + 4, ((key >> 5) & 31) * 8 + 4, (key & 31) * 8 + 4
        best = min(range(len(self.palette)),
                   key=lambda k: (self.palette[k][0] - r) ** 2 + (self.palette[k][1] - g) ** 2 + (self.palette[k][2] - b) ** 2)
        self[key] = best
        return best


def build_palette(frames):
    """A palette for the whole clip, from every seventh pixel of every frame."""
    counts = {}
    for _, _, (r, g, b) in frames:
        for key in zip(r[::7], g[::7], b[::7]):
            key = (key[0] >> 3, key[1] >> 3, key[2] >> 3)
            counts[key] = counts.get(key, 0) + 1
    palette = median_cut(list(counts.items()), 255)
    return palette, Nearest(palette)


def indexed(planes, nearest):
    r, g, b = planes
    return bytes(nearest[((x >> 3) << 10) | ((y >> 3) << 5) | (z >> 3)] for x, y, z in zip(r, g, b))


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def encode_apng(frames, fps, table, palette):
    width, height = frames[0][0], frames[0][1]
    out = [b"\x89PNG\r\n\x1a\n", chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0))]
    out.append(chunk(b"acTL", struct.pack(">II", len(frames), 0)))
    plte = b"".join(bytes(c) for c in palette) + b"\0\0\0" * (256 - len(palette))
    out.append(chunk(b"PLTE", plte))
    out.append(chunk(b"tRNS", b"\xff" * TRANSPARENT + b"\0"))
    sequence, previous = 0, None
    for n, (_, _, planes) in enumerate(frames):
        pixels = indexed(planes, table)
        x0, y0, x1, y1 = 0, 0, width, height
        if previous is not None:
            # Only the rectangle that changed, its unchanged pixels transparent.
            changed = [y for y in range(height) if pixels[y * width:(y + 1) * width] != previous[y * width:(y + 1) * width]]
            if changed:
                y0, y1 = changed[0], changed[-1] + 1
                cols = [x for x in range(width) if any(pixels[y * width + x] != previous[y * width + x] for y in range(y0, y1, 3))]
                x0, x1 = (cols[0], cols[-1] + 1) if cols else (0, 1)
            else:
                x0, y0, x1, y1 = 0, 0, 1, 1
        rows = []
        for y in range(y0, y1):
            now = pixels[y * width + x0:y * width + x1]
            if previous is None:
                rows.append(b"\0" + now)
            else:
                before = previous[y * width + x0:y * width + x1]
                rows.append(b"\0" + bytes(TRANSPARENT if a == b else a for a, b in zip(now, before)))
        data = zlib.compress(b"".join(rows), 9)
        blend = 0 if previous is None else 1  # the first frame replaces, the rest lie over
        out.append(chunk(b"fcTL", struct.pack(">IIIIIHHBB", sequence, x1 - x0, y1 - y0, x0, y0, 1, fps, 0, blend)))
        sequence += 1
        if n == 0:
            out.append(chunk(b"IDAT", data))
        else:
            out.append(chunk(b"fdAT", struct.pack(">I", sequence) + data))
            sequence += 1
        previous = pixels
    out.append(chunk(b"IEND", b""))
    return b"".join(out)


def record(args, folder):
    busgame = pathlib.Path(args.busgame)
    data_dir = tempfile.mkdtemp(prefix="record-clip-data-")
    env = dict(os.environ, LIBGL_ALWAYS_SOFTWARE="1", SDL_AUDIODRIVER="dummy")
    command = ["xvfb-run", "-a", "-s", f"-screen 0 {args.width}x{args.height}x24", str(busgame),
               "--play", args.play, "--width", str(args.width), "--height", str(args.height),
               "--data-dir", data_dir, "--log-level", "warning",
               "--capture-every", str(1 / args.fps), str(folder), "--after", str(args.skip + args.seconds)]
    print("record_clip:", " ".join(command), file=sys.stderr)
    subprocess.run(command, env=env, check=True, timeout=args.skip + args.seconds + 600)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--play", default="city:1", help="the level the autopilot plays (busgame --play; a fresh save has only the first levels open)")
    parser.add_argument("--out", default=str(ROOT / "docs/screenshots/autopilot.png"), help="the animated PNG")
    parser.add_argument("--busgame", default=str(ROOT / "build/release/src/app/busgame"), help="the game to run")
    parser.add_argument("--width", type=int, default=640, help="window width in pixels")
    parser.add_argument("--height", type=int, default=360, help="window height in pixels")
    parser.add_argument("--fps", type=int, default=10, help="frames per second of the clip")
    parser.add_argument("--skip", type=float, default=6, help="seconds of the level before the clip starts")
    parser.add_argument("--seconds", type=float, default=7, help="length of the clip")
    parser.add_argument("--frames", help="keep the frames in this folder: recorded into it when it has none, "
                        "else encoded as they are (to try other settings without playing again)")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="record-clip-") as tmp:
        folder = pathlib.Path(args.frames or tmp)
        if not any(folder.glob("frame-*.png")):
            record(args, folder)
        files = sorted(folder.glob("frame-*.png"))
        first = int(args.skip * args.fps)
        files = files[first:first + int(args.seconds * args.fps)]
        if not files:
            sys.exit(f"record_clip: no frames in {folder}")
        frames = [read_frame(f) for f in files]
        palette, table = build_palette(frames)
        picture = encode_apng(frames, args.fps, table, palette)
    out = pathlib.Path(args.out)
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_bytes(picture)
    print(f"record_clip: {out}: {len(frames)} frames of {frames[0][0]}x{frames[0][1]} at {args.fps} fps, "
          f"{len(picture) / 1e6:.1f} MB")


if __name__ == "__main__":
    main()
