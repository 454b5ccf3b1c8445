#!/usr/bin/env python3
"""Makes the game's textures into PNG files: python3 tools/textures.py OUT_DIR

Every picture the 3D scenes draw is made here from arithmetic (noise, shapes, our TrueType text
drawer): no image comes from elsewhere. Each module of tools/texturegen/ (its helpers start with
an underscore) exports TEXTURES, a dict of texture name to a function that returns
(width, height, RGBA bytes, top row first); the tool writes each as OUT_DIR/<name>.png. Sizes
are powers of two. The output is the same on every run: every random choice has a fixed seed.
The build runs it into the build tree, as it does the sound synthesizer.
"""
import argparse
import importlib
import pathlib
import pkgutil
import struct
import sys
import time
import zlib

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import texturegen  # noqa: E402


def all_textures():
    """Name to maker, from every module of the package; a name made twice is an error."""
    makers = {}
    for info in sorted(pkgutil.iter_modules(texturegen.__path__), key=lambda m: m.name):
        if info.name.startswith("_"):
            continue
        module = importlib.import_module(f"texturegen.{info.name}")
        for name, make in module.TEXTURES.items():
            if name in makers:
                raise ValueError(f"texture {name!r} is made by two modules")
            makers[name] = make
    return makers


def png(width, height, rgba):
    """An RGBA PNG, 8 bits a channel, no filtering."""
    if len(rgba) != width * height * 4:
        raise ValueError(f"{width}x{height} RGBA needs {width * height * 4} bytes, got {len(rgba)}")
    stride = width * 4
    raw = b"".join(b"\x00" + rgba[y * stride:(y + 1) * stride] for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b"")


def power_of_two(n):
    return n > 0 and n & (n - 1) == 0


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("out_dir", type=pathlib.Path, nargs="?",
                        help="folder the PNG files are written to (made if absent)")
    parser.add_argument("--only", nargs="*", metavar="NAME", help="make only these textures")
    parser.add_argument("--list", action="store_true", help="print the texture names and exit")
    args = parser.parse_args()
    makers = all_textures()
    if args.list:
        print("\n".join(sorted(makers)))
        return 0
    if args.out_dir is None:
        parser.error("the folder to write to is missing")
    names = sorted(makers) if not args.only else args.only
    unknown = [n for n in names if n not in makers]
    if unknown:
        print(f"textures.py: no texture named {', '.join(unknown)}", file=sys.stderr)
        return 1
    args.out_dir.mkdir(parents=True, exist_ok=True)
    started = time.monotonic()
    for name in names:
        width, height, rgba = makers[name]()
        if not (power_of_two(width) and power_of_two(height)):
            raise ValueError(f"texture {name!r} is {width}x{height}: sides must be powers of two")
        data = png(width, height, rgba)
        (args.out_dir / f"{name}.png").write_bytes(data)
    print(f"textures.py: {len(names)} textures in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
