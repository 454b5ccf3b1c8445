#!/usr/bin/env python3
"""Instructions per step of the physics street benchmark: our physics world against bare Bullet.

The two wall times differ by a few percent and swing by more than that on a shared machine;
instruction counts do not. Each side runs once under callgrind, which starts a new profile part
where the timed loop begins and another where it ends, so the count is that of the loop alone
(no set-up, no warm-up steps), divided by its iterations.

    scripts/bench_physics_instructions.py build/release/bench/physics_bench [0|1]

The argument is the benchmark's: 0 for the street without the bus (the same work on both
sides), 1 with it (driven otherwise on the two sides, for scale only).
"""
import pathlib
import re
import subprocess
import sys
import tempfile

ITERATIONS = 5000


def loop_instructions(binary: str, benchmark: str, folder: pathlib.Path) -> int:
    out = folder / benchmark.split("/")[0]
    subprocess.run(
        ["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}",
         "--dump-before=benchmark::State::StartKeepRunning()",
         "--dump-before=benchmark::State::FinishKeepRunning()",
         binary, f"--benchmark_filter=^{re.escape(benchmark)}$"],
        check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # Part 1 is the set-up, part 2 the timed loop, the last the end of the program.
    text = pathlib.Path(f"{out}.2").read_text()
    return int(re.search(r"^summary: (\d+)$", text, re.MULTILINE).group(1))


def main() -> None:
    binary = sys.argv[1]
    arg = sys.argv[2] if len(sys.argv) > 2 else "0"
    with tempfile.TemporaryDirectory() as tmp:
        folder = pathlib.Path(tmp)
        ours = loop_instructions(binary, f"BM_PhysicsWorldStep/{arg}/iterations:{ITERATIONS}", folder)
        bare = loop_instructions(binary, f"BM_RawBulletStep/{arg}/iterations:{ITERATIONS}", folder)
    print(f"physics world: {ours / ITERATIONS / 1000:.1f} k instructions a step")
    print(f"bare Bullet:   {bare / ITERATIONS / 1000:.1f} k instructions a step")
    print(f"ratio:         {ours / bare:.3f}")


if __name__ == "__main__":
    main()
