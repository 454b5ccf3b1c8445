#!/usr/bin/env python3
"""Checks the layers of src/ by their #include lines: python3 tools/check_includes.py

  engine     src/platform/ includes nothing of the game (src/<subsystem>/) nor of the program
             (src/app/): the engine knows no game.
  front end  src/app/ (the headless program, the desktop and browser front ends, the autopilot)
             reads the engine and presses buttons, and includes no game header: the game's
             types are registered in one file and the decal tool wraps the game's decal builder.
  SDL        only the SDL backend files of the desktop front end (src/app/desktop/sdl_*)
             include SDL headers: the rest of the front end is shared with the browser.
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
SDL_BACKEND = re.compile(r"^app/desktop/sdl_[a-z_]+\.(cpp|hpp)$")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
ANY_INCLUDE = re.compile(r'^\s*#\s*include\s+[<"]([^>"]+)[>"]', re.M)


def game_header(path):
    return path.split("/", 1)[0] in GAME or path in GAME


def sdl_header(path):
    return path.split("/", 1)[0] in ("SDL2", "SDL") or re.fullmatch(r"SDL(_\w+)?\.h", path) is not None


def faults_of(rel, text):
    faults = []
    for included in INCLUDE.findall(text):
        if rel.startswith("platform/") and (game_header(included) or included.startswith("app/")):
            faults.append(f"src/{rel}: the engine includes \"{included}\"")
        elif rel.startswith("app/") and game_header(included) and rel not in FRONT_END_ALLOWED:
            faults.append(f"src/{rel}: the front end includes the game's \"{included}\"")
    for included in ANY_INCLUDE.findall(text):
        if sdl_header(included) and not SDL_BACKEND.match(rel):
            faults.append(f"src/{rel}: includes <{included}> outside the SDL backend files (app/desktop/sdl_*)")
    return faults


def main() -> int:
    argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                            epilog="The rules are in the module's text above.").parse_args()
    faults = []
    for source in sorted(SRC.rglob("*")):
        if source.suffix in (".cpp", ".hpp"):
            faults += faults_of(source.relative_to(SRC).as_posix(), source.read_text())
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_includes: {len(faults)} includes cross a layer", file=sys.stderr)
        return 1
    print("check_includes: the engine includes no game code, the front end no game header, and only the"
          " SDL backend includes SDL")
    return 0


if __name__ == "__main__":
    sys.exit(main())
