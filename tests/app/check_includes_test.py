#!/usr/bin/env python3
"""The layer check (tools/check_includes.py) against a table of includes: each rule reports the
file that breaks it and lets the files it allows through; and the tree as it stands passes.

    check_includes_test.py   (exits 1 and says what is wrong)
"""
import pathlib
import runpy
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
TOOL = ROOT / "tools" / "check_includes.py"

# (file under src/, its text, whether the check reports it)
CASES = [
    ("platform/core/world.cpp", '#include "platform/core/object.hpp"\n', False),
    ("platform/core/world.cpp", '#include "level/traffic.hpp"\n', True),
    ("platform/core/world.cpp", '#include "game_statics.hpp"\n', True),
    ("platform/ui/canvas.cpp", '#include "app/options.hpp"\n', True),
    ("app/menu_tour.cpp", '#include "app/scene_levels.hpp"\n#include "platform/core/world.hpp"\n', False),
    ("app/menu_tour.cpp", '#include "garage/body_paint.hpp"\n', True),
    ("app/desktop/mini_map.hpp", '  #  include "world/player_vehicle.hpp"\n', True),
    ("app/autopilot/route_driver.cpp", '#include "progress/modes.hpp"\n', True),
    ("app/type_registration.cpp", '#include "level/register_types.hpp"\n', False),
    ("level/traffic.cpp", '#include "progress/scene_manager.hpp"\n', False),
    ("app/desktop/sdl_window.cpp", "#include <SDL2/SDL.h>\n", False),
    ("app/desktop/sdl_audio_output.hpp", "#include <SDL.h>\n", False),
    ("app/desktop/desktop_app.cpp", "#include <SDL2/SDL.h>\n", True),
    ("app/desktop/vehicle_driver.cpp", '#include "SDL_keycode.h"\n', True),
    ("app/main.cpp", "#include <SDL.h>\n", True),
    ("app/desktop/desktop_app.cpp", "#include <string>\n// SDL_Init is called by the window\n", False),
]


def main() -> int:
    faults_of = runpy.run_path(str(TOOL))["faults_of"]
    failures = []
    for rel, text, reported in CASES:
        faults = faults_of(rel, text)
        if bool(faults) != reported:
            failures.append(f"{rel} with {text.strip()!r}: expected {'a fault' if reported else 'none'}, got {faults}")
    run = subprocess.run([sys.executable, str(TOOL)], capture_output=True, text=True)
    if run.returncode != 0:
        failures.append(f"the tree breaks a layer:\n{run.stdout}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
