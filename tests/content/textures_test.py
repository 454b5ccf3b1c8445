#!/usr/bin/env python3
"""The textures the build draws (tools/textures.py) against the scenes that name them:

- two runs into two folders give the same bytes, file for file (fixed seeds, no clock);
- every file is a PNG whose sides are powers of two, as its header says;
- every texture and emission map a material of content/scenes/ names is made, and no texture
  is made that no scene names (a typo on either side shows as both).

    textures_test.py   (exits 1 and says what is wrong)
"""
import json
import pathlib
import struct
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
TOOL = ROOT / "tools" / "textures.py"


def named_by_scenes():
    """Texture name to the scene files whose materials name it."""
    names = {}

    def visit(node, scene):
        if isinstance(node, dict):
            if node.get("type") == "MaterialSet":
                for m in node.get("materials", []):
                    for key in ("texture", "emission_map"):
                        if m.get(key):
                            names.setdefault(m[key], set()).add(scene)
            for v in node.values():
                visit(v, scene)
        elif isinstance(node, list):
            for v in node:
                visit(v, scene)

    for path in sorted((ROOT / "content" / "scenes").glob("*.json")):
        visit(json.loads(path.read_text()), path.name)
    return names


def main() -> int:
    faults = []
    with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
        for folder in (a, b):
            subprocess.run([sys.executable, str(TOOL), folder], check=True, capture_output=True)
        first = {p.name: p.read_bytes() for p in pathlib.Path(a).glob("*.png")}
        second = {p.name: p.read_bytes() for p in pathlib.Path(b).glob("*.png")}
    if first.keys() != second.keys():
        faults.append(f"the two runs made different files: {sorted(first.keys() ^ second.keys())}")
    faults += [f"{name} differs between two runs" for name in sorted(first) if first[name] != second.get(name)]
    for name, data in sorted(first.items()):
        if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
            faults.append(f"{name} is not a PNG")
            continue
        w, h = struct.unpack(">II", data[16:24])
        if w & (w - 1) or h & (h - 1):
            faults.append(f"{name} is {w}x{h}: sides must be powers of two")
    made = {name[:-4] for name in first}
    named = named_by_scenes()
    faults += [f"texture {n!r} named in {', '.join(sorted(named[n]))} is not made by tools/textures.py"
               for n in sorted(named.keys() - made)]
    faults += [f"texture {n!r} is made but no scene's material names it" for n in sorted(made - named.keys())]
    if not named:
        faults.append("no scene names a texture")
    for f in faults:
        print(f"textures_test: {f}", file=sys.stderr)
    print(f"textures_test: {len(made)} textures made, {len(named)} named by the scenes, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
