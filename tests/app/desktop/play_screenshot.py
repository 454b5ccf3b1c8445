#!/usr/bin/env python3
"""A level pictured by command in the window: `busgame --play city:3 --screenshot PNG --after N`.

City Parking level 3 opens once levels 1 and 2 are won, so a headless run wins them first in the
same data directory. The window run's autopilot then works the menus and drives level 3, and N
seconds after that level starts the game writes the picture and exits 0. Checks: the log says the
level ran and where the bus is in the picture; the PNG is the window's size, not blank, and the
bus's colour differs from the sky's; the menus did not draw faster than the display shows.

    play_screenshot.py BUSGAME WORK_DIR
"""
import os
import pathlib
import re
import shutil
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
from desktop_tour import check, differs, distinct_colours, pixel, read_png  # noqa: E402

W, H = 1280, 720
SOURCES = pathlib.Path(__file__).resolve().parents[3] / "src"
AFTER = 6


def ended_well(run):
    """Exit 0, or only the leak checker's report at exit on leaks that no frame of our own sources
    made (Mesa, SDL and D-Bus keep memory to the end, and how far their stacks unwind differs from
    machine to machine, so the suppression list cannot name every one of them)."""
    if run.returncode == 0:
        return True
    err = run.stderr
    if "LeakSanitizer" not in err or "ERROR: AddressSanitizer" in err or "runtime error:" in err:
        return False
    if str(SOURCES) in err:
        return False
    print(f"note: exit {run.returncode} for leaks inside third-party libraries only")
    return True


def main(busgame, work):
    work = pathlib.Path(work)
    shutil.rmtree(work, ignore_errors=True)
    data = work / "data"
    env = dict(os.environ, LIBGL_ALWAYS_SOFTWARE="1", SDL_AUDIODRIVER="dummy")
    env.pop("WAYLAND_DISPLAY", None)
    won = subprocess.run([busgame, "--headless", "--data-dir", str(data), "--play", "city:1-2", "--seed", "3"],
                         env=env, capture_output=True, text=True, timeout=600)
    check(won.returncode == 0, "levels 1 and 2 won headless, level 3 open")
    shot = work / "level3.png"
    (data / "busgame.log").unlink()
    run = subprocess.run(["xvfb-run", "-a", "-s", f"-screen 0 {W}x{H}x24", busgame, "--data-dir", str(data),
                          "--play", "city:3", "--screenshot", str(shot), "--after", str(AFTER), "--seed", "3"],
                         env=env, capture_output=True, text=True, timeout=600)
    log = (data / "busgame.log").read_text()
    check(ended_well(run),
          f"the window run ended well (exit {run.returncode})\n{log[-3000:]}\nstderr:\n{run.stderr[-3000:]}")
    check("the autopilot plays city:3 in the window" in log, "the autopilot played in the window")
    check("tour: City Parking level 3 is running" in log, "level 3 ran")
    m = re.search(r'screenshot written: \S+ \(scene "([^"]*)", (\d+) draw calls, bus at (\d+),(\d+)\)', log)
    check(m is not None, "the screenshot line says where the bus is")
    check(m.group(1) == "parkingmood", f"the picture is of the City Parking scene ({m.group(1)})")
    bx, by = int(m.group(3)), int(m.group(4))
    check(0 <= bx < W and 0 <= by < H, f"the bus is in the picture at {bx},{by}")
    picture = read_png(shot)
    check(picture[0] == W and picture[1] == H, f"the picture is {W}x{H}")
    check(distinct_colours(picture) > 20, "the picture is not blank")
    sky = pixel(picture, W // 2, 2)
    check(differs(pixel(picture, bx, min(by + 20, H - 1)), sky), f"the bus at {bx},{by} is not the sky {sky}")
    # No frame faster than the display: Xvfb reports no refresh rate, so the cap is 60. A small
    # window draws fast enough to show the cap.
    small = work / "small"
    subprocess.run(["xvfb-run", "-a", "-s", f"-screen 0 {W}x{H}x24", busgame, "--data-dir", str(small),
                    "--width", "320", "--height", "200", "--after", "6"],
                   env=env, capture_output=True, text=True, timeout=600)
    m = re.search(r"desktop run: \d+ frames in [\d.]+ s \(([\d.]+) frames per second\)",
                  (small / "busgame.log").read_text())
    check(m is not None and float(m.group(1)) <= 62, f"the menus run at the display's 60 frames per second at most "
                                                    f"({m.group(1) if m else '?'})")
    print(f"ok: {shot}")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
