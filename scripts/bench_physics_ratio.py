#!/usr/bin/env python3
"""Time of the physics street step, our physics world against bare Bullet, in several pinned runs.

Each run starts the benchmark binary once on one core (taskset) with both benchmarks, five
repetitions each, interleaved at random so that a change of machine load falls on both sides;
a run's figure is the ratio of the two medians. Prints every run and the median of the runs.

    scripts/bench_physics_ratio.py build/release/bench/physics_bench [--core N] [--runs 5] [--bus 0|1]
                                   [--nice N] [--json FILE]

--nice runs the benchmark at that niceness (negative ones need root), so that on a busy machine
other work takes the core from it less often. --json also writes the figures for
scripts/bench_table.py (the row of the street step against bare Bullet). The wall-clock ratio is the one the figures table shows; the CPU-time ratio beside it leaves out
the time the run spent descheduled, which a loaded machine adds to either side at random.
"""
import argparse
import json
import os
import pathlib
import statistics
import subprocess
import tempfile

REPETITIONS = 5


def one_run(binary: str, core: int, bus: int, nice: int) -> dict:
    ours = f"BM_PhysicsWorldStep/{bus}/iterations:5000"
    bare = f"BM_RawBulletStep/{bus}/iterations:5000"
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run(
            ["nice", "-n", str(nice), "taskset", "-c", str(core), binary, f"--benchmark_filter=^({ours}|{bare})$",
             f"--benchmark_repetitions={REPETITIONS}", "--benchmark_enable_random_interleaving=true",
             "--benchmark_report_aggregates_only=true", f"--benchmark_out={out.name}",
             "--benchmark_out_format=json"],
            check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(out.name, encoding="utf-8") as f:
            data = json.load(f)
    medians = {b["run_name"]: b for b in data["benchmarks"] if b.get("aggregate_name") == "median"}
    return {
        "ours_real": medians[ours]["real_time"], "bare_real": medians[bare]["real_time"],
        "ours_cpu": medians[ours]["cpu_time"], "bare_cpu": medians[bare]["cpu_time"],
    }


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary")
    parser.add_argument("--core", type=int, default=os.cpu_count() - 1)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--bus", type=int, choices=(0, 1), default=0)
    parser.add_argument("--nice", type=int, default=0)
    parser.add_argument("--json")
    args = parser.parse_args()
    real, cpu = [], []
    for n in range(1, args.runs + 1):
        r = one_run(args.binary, args.core, args.bus, args.nice)
        real.append(r["ours_real"] / r["bare_real"])
        cpu.append(r["ours_cpu"] / r["bare_cpu"])
        print(f"run {n}: wall {r['ours_real']:.2f} us against {r['bare_real']:.2f} us, ratio {real[-1]:.3f}; "
              f"cpu {r['ours_cpu']:.2f} us against {r['bare_cpu']:.2f} us, ratio {cpu[-1]:.3f}", flush=True)
    if args.json:
        figures = {"name": f"street_ratio/{args.bus}", "real_time": statistics.median(real), "time_unit": "ns",
                   "wall_runs": real, "cpu_runs": cpu}
        pathlib.Path(args.json).write_text(json.dumps({"benchmarks": [figures]}, indent=1))
    print(f"median of {args.runs} runs on core {args.core} at niceness {args.nice}: wall ratio {statistics.median(real):.3f} "
          f"(every run {', '.join(f'{x:.3f}' for x in real)}), "
          f"cpu ratio {statistics.median(cpu):.3f} (every run {', '.join(f'{x:.3f}' for x in cpu)})")


if __name__ == "__main__":
    main()
