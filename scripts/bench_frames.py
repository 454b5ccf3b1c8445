#!/usr/bin/env python3
"""Desktop frame rate of the gameplay scenes: the game in its window at 1280x720 under Xvfb with
Mesa's software renderer (llvmpipe), frames not capped to the display (`--no-frame-cap`).

The level played in each gameplay scene is its last one, the rule for "busiest": later levels
add to the same scene (more barriers, parked cars, longer routes). Scene 1 holds two modes, so it
gets a row for the last level of each. Those levels (and most modes) are locked in a fresh store, so
a headless `--play all` first wins every level in a scratch data directory (about 15 s; a mode
opens only once other modes are won, so the levels just before each last one are not enough);
every window run then starts
from a copy of that store, and the autopilot works the menus and drives the level for SECONDS
seconds from its start (`--after`). The game logs, for each scene it leaves and for the whole
run, the frames per second, the draw calls per frame and the CPU time of building the frame's
scene and UI draw lists; this script keeps the gameplay scene's line and takes the median of the
runs. Each level is measured at each render quality asked for (`--quality`, all three by
default), forced on the game with its own `--quality` option. It writes frames.json into the
results folder and, with --doc, the table between the frames markers of that file.

Usage: bench_frames.py [--busgame PATH] [--seconds S] [--runs N] [--quality Q ...] [--results DIR] [--doc FILE]
"""
import argparse
import json
import os
import pathlib
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

WIDTH, HEIGHT = 1280, 720
SEED = "1"
# scene (build-list name), what it is, the --play item of its last level
CASES = [
    ("scene 1", "Offroad Passenger, level 10", "passenger:10"),
    ("scene 1", "Challenging Mode, level 20", "challenging:20"),
    ("parkingmood", "City Parking, level 36", "city:36"),
    ("parkingmood 2", "Night Parking, level 36", "night:36"),
    ("offroadparking", "Offroad Parking, level 10", "offroad:10"),
    ("parkingmood 1", "Multiplayer Parking, level 10", "multiplayer:10"),
    ("parkingmood 3", "Parking Challenge, level 15", "challenge:15"),
]
SCENE_LINE = re.compile(r'frame rate in scene "([^"]*)": ([\d.]+) frames per second over ([\d.]+) s'
                        r', ([\d.]+) draw calls and ([\d.]+) ms of draw-list building per frame')
BEGIN, END = "<!-- frames:begin -->", "<!-- frames:end -->"
QUALITIES = ["low", "medium", "high"]


def environment():
    env = dict(os.environ, LIBGL_ALWAYS_SOFTWARE="1", SDL_AUDIODRIVER="dummy")
    env.pop("WAYLAND_DISPLAY", None)
    return env


def unlock(busgame, data):
    run = subprocess.run([busgame, "--headless", "--data-dir", str(data), "--play", "all", "--seed", SEED],
                         env=environment(), capture_output=True, text=True, check=False)
    if run.returncode != 0:
        sys.exit(f"bench_frames: the headless run that opens the levels failed (exit {run.returncode}):\n"
                 f"{run.stdout[-2000:]}{run.stderr[-2000:]}")


def measure(busgame, unlocked, work, scene, play, seconds, quality):
    """The gameplay scene's figures of one window run: (fps, seconds, draw calls, list ms)."""
    data = work / "data"
    shutil.rmtree(data, ignore_errors=True)
    shutil.copytree(unlocked, data)
    (data / "busgame.log").unlink(missing_ok=True)
    command = ["xvfb-run", "-a", "-s", f"-screen 0 {WIDTH}x{HEIGHT}x24", busgame, "--data-dir", str(data),
               "--width", str(WIDTH), "--height", str(HEIGHT), "--play", play, "--after", str(seconds),
               "--seed", SEED, "--no-frame-cap", "--quality", quality]
    run = subprocess.run(command, env=environment(), capture_output=True, text=True, check=False)
    log = (data / "busgame.log").read_text() if (data / "busgame.log").exists() else run.stdout
    found = [m for m in SCENE_LINE.finditer(log) if m.group(1) == scene]
    if run.returncode != 0 or not found:
        sys.exit(f"bench_frames: {play} in the window: exit {run.returncode}, "
                 f"{'a' if found else 'no'} frame-rate line for \"{scene}\"\n{log[-3000:]}")
    m = found[-1]
    return float(m.group(2)), float(m.group(3)), float(m.group(4)), float(m.group(5))


def table(rows, seconds, runs):
    lines = [
        "| scene | level played | quality | frames per second | draw calls per frame | draw-list building per frame |",
        "|---|---|---|---|---|---|",
    ]
    for r in rows:
        spread = f" ({min(r['fps_runs']):.1f} to {max(r['fps_runs']):.1f})" if len(r["fps_runs"]) > 1 else ""
        lines.append(f"| \"{r['scene']}\" | {r['level']} (`--play {r['play']}`) | {r['quality']} | {r['fps']:.1f}{spread} | "
                     f"{r['draw_calls']:.0f} | {r['list_ms']:.3f} ms |")
    lines.append("")
    lines.append(f"Medians of {runs} run(s) of {seconds} s from the level's start (the gameplay scene's own "
                 f"frame-rate line, so its load and the level's intro are in it), {WIDTH}x{HEIGHT}, "
                 "release build, written by `scripts/bench_frames.py`.")
    return lines


def write_doc(doc, lines):
    text = doc.read_text()
    head, rest = text.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    doc.write_text(head + BEGIN + "\n" + "\n".join(lines) + "\n" + END + tail)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--busgame", default="build/release/src/app/busgame", help="the program (release build)")
    parser.add_argument("--seconds", type=float, default=10, help="seconds of each level played (default 10)")
    parser.add_argument("--runs", type=int, default=3, help="window runs per level; the median is kept (default 3)")
    parser.add_argument("--quality", nargs="+", choices=QUALITIES, default=QUALITIES,
                        help="render qualities to measure (default: all three)")
    parser.add_argument("--results", type=pathlib.Path, default=pathlib.Path("build/release/bench-frames"),
                        help="folder frames.json is written to")
    parser.add_argument("--doc", type=pathlib.Path, help="rewrite the table between the frames markers of this file")
    args = parser.parse_args()
    if shutil.which("xvfb-run") is None:
        sys.exit("bench_frames: xvfb-run is missing (scripts/setup installs it)")
    busgame = str(pathlib.Path(args.busgame).resolve())
    rows = []
    with tempfile.TemporaryDirectory(prefix="busgame-frames-") as scratch:
        scratch = pathlib.Path(scratch)
        unlocked = scratch / "unlocked"
        print("bench_frames: opening the levels headless", flush=True)
        unlock(busgame, unlocked)
        for scene, level, play in CASES:
            for quality in args.quality:
                figures = []
                for i in range(args.runs):
                    figures.append(measure(busgame, unlocked, scratch, scene, play, args.seconds, quality))
                    print(f"bench_frames: {play} at {quality}, run {i + 1}: {figures[-1][0]:.1f} frames per second, "
                          f"{figures[-1][2]:.0f} draw calls, {figures[-1][3]:.3f} ms of draw lists", flush=True)
                rows.append({
                    "scene": scene, "level": level, "play": play, "quality": quality,
                    "fps": statistics.median(f[0] for f in figures), "fps_runs": [f[0] for f in figures],
                    "seconds": statistics.median(f[1] for f in figures),
                    "draw_calls": statistics.median(f[2] for f in figures),
                    "list_ms": statistics.median(f[3] for f in figures),
                })
    args.results.mkdir(parents=True, exist_ok=True)
    (args.results / "frames.json").write_text(json.dumps({"seconds": args.seconds, "runs": rows}, indent=1))
    lines = table(rows, args.seconds, args.runs)
    print("\n".join(lines))
    if args.doc:
        write_doc(args.doc, lines)
        print(f"bench_frames: {args.doc} updated")


if __name__ == "__main__":
    main()
