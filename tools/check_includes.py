#!/usr/bin/env python3
"""Checks the layers of src/ by their #include lines: python3 tools/check_includes.py

  engine     src/platform/ includes nothing of the game (src/<subsystem>/) nor of the program
             (src/app/): the engine knows no game.
  front end  src/app/ (the headless program, the desktop and browser front ends, the autopilot)
             reads the engine and presses buttons, and includes no game header: the game's
             types are registered in one file and the decal tool wraps the game's decal builder.
             FRONT_END_PENDING lists the files still to be moved off game headers; the list
             may only shrink.
Exits 1 listing each include that breaks a rule.
"""
import argparse
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SRC = ROOT / "src"
GAME = ("ads", "garage", "level", "progress", "remote", "world", "game_statics.hpp")
FRONT_END_ALLOWED = {
    "app/type_registration.cpp": "registers every type scene files may name",
    "app/decal_command.cpp": "the decal command is a tool over the game's decal builder",
    "app/game.cpp": "resets the game's statics before the first scene, beside the registration",
    "app/scene_world.cpp": "the same for a world that loads one scene (the map command, the tests)",
}
FRONT_END_PENDING = set()
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def game_header(path):
    return path.split("/", 1)[0] in GAME or path in GAME


def main() -> int:
    argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                            epilog="The rules are in the module's text above.").parse_args()
    faults = []
    for source in sorted(SRC.rglob("*")):
        if source.suffix not in (".cpp", ".hpp"):
            continue
        rel = source.relative_to(SRC).as_posix()
        for included in INCLUDE.findall(source.read_text()):
            if rel.startswith("platform/") and (game_header(included) or included.startswith("app/")):
                faults.append(f"src/{rel}: the engine includes \"{included}\"")
            elif (rel.startswith("app/") and game_header(included) and rel not in FRONT_END_ALLOWED
                  and rel not in FRONT_END_PENDING):
                faults.append(f"src/{rel}: the front end includes the game's \"{included}\"")
    for rel in sorted(FRONT_END_PENDING):
        if (SRC / rel).exists() and not any(game_header(i) for i in INCLUDE.findall((SRC / rel).read_text())):
            faults.append(f"src/{rel} includes no game header any more: take it off FRONT_END_PENDING")
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_includes: {len(faults)} includes cross a layer", file=sys.stderr)
        return 1
    print("check_includes: the engine includes no game code and the front end no game header")
    return 0


if __name__ == "__main__":
    sys.exit(main())
