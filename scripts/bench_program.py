#!/usr/bin/env python3
"""Measures the program as a player starts it and writes the figures as program.json (in the
Google Benchmark JSON layout that bench_table.py reads) into a results folder:

- cold start: `busgame --headless` in a fresh data directory, from the process start until the
  home screen "Home1" is loaded (its first frame runs next); median of the repetitions;
- peak resident memory of a whole headless run (`--play all` when busgame lists it, else the
  default menu tour), from `/usr/bin/time -v`.

Usage: bench_program.py <busgame> <results folder> <repetitions>
"""
import json
import pathlib
import re
import statistics
import subprocess
import sys
import tempfile
import time

HOME_LOADED = 'scene "Home1" loaded'


def cold_start_ms(busgame: str, data_dir: pathlib.Path) -> float:
    start = time.perf_counter()
    with subprocess.Popen([busgame, "--headless", "--data-dir", str(data_dir)], stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, text=True) as run:
        try:
            for line in run.stdout:
                if HOME_LOADED in line:
                    return (time.perf_counter() - start) * 1e3
        finally:
            run.kill()
    raise RuntimeError("busgame ended before the home screen was loaded")


def peak_rss_mb(busgame: str, data_dir: pathlib.Path, play_all: bool) -> float:
    command = ["/usr/bin/time", "-v", busgame, "--headless", "--data-dir", str(data_dir)]
    if play_all:
        command += ["--play", "all"]
    # Measured whatever the run's verdict: a lost level makes --play all exit non-zero.
    run = subprocess.run(command, capture_output=True, text=True, check=False)
    kbytes = re.search(r"Maximum resident set size \(kbytes\): (\d+)", run.stderr)
    return int(kbytes.group(1)) / 1024


def main() -> None:
    busgame, results, reps = sys.argv[1], pathlib.Path(sys.argv[2]), int(sys.argv[3])
    play_all = "--play" in subprocess.run([busgame, "--help"], capture_output=True, text=True).stdout
    with tempfile.TemporaryDirectory(prefix="busgame-bench-") as scratch:
        starts = [cold_start_ms(busgame, pathlib.Path(scratch) / f"start{i}") for i in range(reps)]
        rss = peak_rss_mb(busgame, pathlib.Path(scratch) / "run", play_all)
    benchmarks = [
        {"name": "cold_start_to_home", "real_time": statistics.median(starts), "time_unit": "ms"},
        {"name": "peak_rss_headless_run", "real_time": 0, "time_unit": "ns", "rss_mb": rss,
         "run": "--play all" if play_all else "the default headless tour"},
    ]
    (results / "program.json").write_text(json.dumps({"benchmarks": benchmarks}, indent=1))


if __name__ == "__main__":
    main()
