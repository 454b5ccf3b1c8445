#!/usr/bin/env python3
"""Rewrites the figures table of docs/performance.md from Google Benchmark JSON results.

Each row names a benchmark, what it measures, its target and how to run it. Figures are the
median of the repetitions (the first repetition's value when run with one).
"""
import json
import pathlib
import sys

# benchmark binary, benchmark name, what it measures, target, how to show the figure
# ("ratio:OTHER" shows the figure divided by benchmark OTHER of the same binary)
ROWS = [
    ("engine_bench", "BM_UpdateDispatch/10000", "update() dispatch, 10,000 components", "≤ 5 ns per call", "ns_per_call"),
    ("engine_bench", "BM_FrameStep/10000", "whole frame, 10,000 updating components", "—", "time"),
    ("engine_bench", "BM_FrameWithIdleComponents/0", "frame with 1 updating component", "—", "time"),
    ("engine_bench", "BM_FrameWithIdleComponents/10000", "same plus 10,000 components without hooks", "same as above", "time"),
    ("engine_bench", "BM_FindByName/10000", "find by name among 10,000 objects", "O(1)", "time"),
    ("engine_bench", "BM_FindWithTag/10000", "find by tag among 10,000 objects", "O(1)", "time"),
    ("scene_bench", "BM_LoadScene/10000", "load a 10,000-object scene file (1.4 MB of JSON)", "≤ 15 ms", "time"),
    ("scene_bench", "BM_UnloadScene/100000", "unload a scene of 100,000 root objects", "< 100 ms", "time"),
    ("scene_bench", "BM_LoadHubScene", "load the mode hub scene (all level panels)", "< 20 ms", "time"),
    ("level_bench", "BM_LoadGameplayScene/parkingmood", "load the City Parking scene (36 levels, the largest gameplay scene)", "≤ 8 ms", "time"),
    ("level_bench", "BM_LoadGameplayScene/parkingmood_2", "load the Night Parking scene (36 levels and their lamps)", "≤ 8 ms", "time"),
    ("garage_bench", "BM_LoadGarageScene", "load the garage scene (six buses, carousel and paint panels)", "< 20 ms", "time"),
    ("garage_bench", "BM_CarouselStep", "one garage carousel step (store read, stage shown and hidden)", "< 5 µs", "time"),
    ("store_bench", "BM_DurableWrite/normal", "store write, committed (WAL, synchronous=NORMAL)", "< 50 µs", "time"),
    ("store_bench", "BM_DurableWrite/full", "store write, committed and fsynced (synchronous=FULL)", "—", "time"),
    ("store_bench", "BM_Read/present_key", "store read of a present key", "< 100 ns", "time"),
    ("store_bench", "BM_Read/absent_key", "store read of an absent key", "< 100 ns", "time"),
    ("ui_bench", "BM_PressByPath", "press a button by path through the dispatcher, 500 widgets", "< 5 µs", "time"),
    ("ui_bench", "BM_ClickAtPoint", "queued click at a point and the ui phase, 500 widgets", "< 5 µs", "time"),
    ("render_bench", "BM_RainFrame", "rain of 2,000 particles, one frame of simulation", "< 50 µs", "time"),
    ("render_bench", "BM_RenderStatsGather", "frame statistics and material batches, 500 renderers", "< 50 µs", "time"),
    ("desktop_bench", "BM_DrawListBusiestLevel", "desktop draw list of the busiest gameplay scene (culling, batches, lights, the high quality's shadow casters)", "< 1 ms", "time"),
    ("render_bench", "BM_TrafficFrame", "whole frame with 200 traffic agents walking a block", "< 100 µs", "time"),
    ("remote_bench", "BM_ApplyAdsDataManagerText", "apply the shipped \"adsDataManager\" text to the ad record", "< 200 µs", "time"),
    ("remote_bench", "BM_AnalyticsEvent", "write one analytics event to the local log", "< 20 µs", "time"),
    ("physics_bench", "BM_PhysicsWorldStep/1/iterations:5000", "physics fixed step: bus, 40 cars, 300 kerbs, 30 triggers", "< 1 ms", "time"),
    ("physics_bench", "BM_RawBulletStep/1/iterations:5000", "the same bodies stepped in bare Bullet (its own suspension rays and engine force: for scale only)", "—", "time"),
    ("physics_bench", "BM_PhysicsWorldStep/0/iterations:5000", "physics fixed step of that street without the bus", "bare Bullet + 5 %", "time"),
    ("physics_bench", "BM_RawBulletStep/0/iterations:5000", "the same bodies without the bus in bare Bullet", "—", "time"),
    ("physics_ratio", "street_ratio/0", "physics street step without the bus against bare Bullet, in each of several pinned runs (median of 5 repetitions each)", "≤ 1.05 in every run", "runs_ratio"),
    ("physics_bench", "BM_PhysicsWorldStep/1/iterations:5000", "physics street step with the bus against bare Bullet", "≤ 1.05", "ratio:BM_RawBulletStep/1/iterations:5000"),
    ("selfplay_bench", "BM_HeadlessTour/iterations:1", "headless self-play: the whole default tour from a fresh store", "< 2 s", "time"),
    ("selfplay_bench", "BM_HeadlessTour/iterations:1", "headless self-play: one frame of that run, on average", "< 100 µs per frame", "per_frame"),
    ("program", "cold_start_to_home", "cold start of `busgame --headless` until the home screen is loaded", "< 300 ms", "time"),
    ("program", "peak_rss_headless_run", "peak resident memory of a whole headless run", "< 200 MB", "rss"),
    ("world_bench", "BM_DecalBuild/spatial_hash", "caustic decal build, 100,000 triangles, spatial-hash vertex merge", "≤ scan / 50", "time"),
    ("world_bench", "BM_DecalBuild/scan/iterations:1", "the same build with the plain scan of every vertex", "—", "time"),
]

# Rows measured on the program itself rather than by a benchmark binary.
PROGRAM_COMMAND = "`scripts/bench_program.py build/release/src/app/busgame <folder> 5`"
# The physics ratio over several pinned runs of physics_bench (scripts/bench_physics_ratio.py).
PHYSICS_RATIO_COMMAND = "`scripts/bench_physics_ratio.py build/release/bench/physics_bench --core <last> --runs 5 --nice -20`"

BEGIN, END = "<!-- bench:begin -->", "<!-- bench:end -->"


def fmt_time(ns: float) -> str:
    for unit, scale in (("ms", 1e6), ("µs", 1e3)):
        if ns >= scale:
            return f"{ns / scale:.2f} {unit}"
    return f"{ns:.1f} ns"


def load(results: pathlib.Path):
    found = {}
    for path in results.glob("*.json"):
        data = json.loads(path.read_text())
        for b in data["benchmarks"]:
            name = b.get("run_name", b["name"])
            if b.get("aggregate_name") not in (None, "median"):
                continue
            scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b.get("time_unit", "ns")]
            found[(path.stem, name)] = (b["real_time"] * scale, b)
    return found


def main() -> None:
    results, doc, reps = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3]
    found = load(results)
    lines = ["| measure | figure | target | command |", "|---|---|---|---|"]
    for binary, name, what, target, show in ROWS:
        hit = found.get((binary, name))
        if hit is None:
            figure = "not measured"
        elif show == "ns_per_call":
            figure = f"{hit[1]['ns_per_call'] * 1e9:.2f} ns per call"
        elif show == "per_frame":
            figure = f"{fmt_time(hit[0] / hit[1]['frames'])} per frame ({hit[1]['frames']:.0f} frames)"
        elif show.startswith("ratio:") and (binary, show[6:]) in found:
            base = found[(binary, show[6:])][0]
            figure = f"{hit[0] / base:.3f} ({fmt_time(hit[0])} against {fmt_time(base)})"
        elif show.startswith("ratio:"):
            figure = "not measured"
        elif show == "runs_ratio":
            runs = ", ".join(f"{r:.3f}" for r in hit[1]["wall_runs"])
            figure = f"{hit[1]['real_time']:.3f} (median of {len(hit[1]['wall_runs'])} runs: {runs})"
        elif show == "rss":
            figure = f"{hit[1]['rss_mb']:.1f} MB ({hit[1]['run']})"
        else:
            figure = fmt_time(hit[0])
        if binary == "program":
            command = PROGRAM_COMMAND
        elif binary == "physics_ratio":
            command = PHYSICS_RATIO_COMMAND
        elif show.startswith("ratio:"):
            command = f"`build/release/bench/{binary} --benchmark_filter='^({name}|{show[6:]})$'`"
        else:
            command = f"`build/release/bench/{binary} --benchmark_filter='^{name}$'`"
        lines.append(f"| {what} | {figure} | {target} | {command} |")
    lines.append("")
    lines.append(f"Medians of {reps} repetition(s), release build, written by `scripts/bench`.")
    text = doc.read_text()
    head, rest = text.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    doc.write_text(head + BEGIN + "\n" + "\n".join(lines) + "\n" + END + tail)


if __name__ == "__main__":
    main()
