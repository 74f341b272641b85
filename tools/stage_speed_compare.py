#!/usr/bin/env python3
"""Stage 1-1 speed side by side: this build's bench_StageSpeed against an
older build's, run in turns (A B, B A, ...) on the same cores, so that a
shared machine's drift falls on both alike. Prints each figure's median
over the rounds for both builds, their ratio and the goals:
  frame median     at most 0.75 x the old build's
  frame p99        at most 1.5 x the build's own median
  hunt start       (accepting the loading screen to the first hunt frame,
                   uploads and shader compilation included) at most 0.3 x;
                   the game draws the world behind the loading screen from
                   the frame it is built, before the player can accept, so
                   both builds pay the uploads and compiles there (the
                   world's first frame, printed beside) and not after
  first 3 s        no frame above 2 x their median
Both programs run headless (SDL offscreen, llvmpipe) with the driver's
shader cache off, so every run compiles its shaders as a first start does.

The old build: a worktree of the old commit with this commit's benchmark
source and its stage kit (they read the game through interfaces both have):
  git -C /work/main worktree add /work/wt/base b6b0b27
  for f in bench_StageSpeed.cpp StageRunKit.h; do
    git show HEAD:tests/game/$f > /work/wt/base/tests/game/$f; done
  cmake -S /work/wt/base -B /work/wt/base/build-bench -DCMAKE_BUILD_TYPE=Release -DTMB_BENCHMARKS=ON
  cmake --build /work/wt/base/build-bench --target bench_StageSpeed
Usage: tools/stage_speed_compare.py OLD_BUILD NEW_BUILD [--rounds 5] [--cpus 0,1|all]
"""
import argparse
import json
import os
import statistics
import subprocess
import sys

FIGURES = [
    ("BM_StageOneOneSixHundredFrames", "median_ms"),
    ("BM_StageOneOneSixHundredFrames", "p99_ms"),
    ("BM_StageOneOneSixHundredFrames", "cpu_ms"),
    ("BM_StageOneOneSixHundredFrames", "cpu_median_ms"),
    ("BM_StageOneOneSixHundredFrames", "cpu_p99_ms"),
    ("BM_StageOneOneSixHundredFrames", "main_cpu_ms"),
    ("BM_StageOneOneSixHundredFrames", "draws"),
    ("BM_StageOneOneHuntStart", "load_ms"),
    ("BM_StageOneOneHuntStart", "world_frame_ms"),
    ("BM_StageOneOneHuntStart", "start_ms"),
    ("BM_StageOneOneHuntStart", "frame_ms"),
    ("BM_StageOneOneHuntStart", "peak_ratio"),
    ("BM_StageOneOneHuntStart", "cpu_start_ms"),
    ("BM_StageOneOneHuntStart", "cpu_frame_ms"),
    ("BM_StageOneOneHuntStart", "cpu_peak_ratio"),
    ("BM_StageOneOneWorldLoad", "load_ms"),
]


def run_once(build, cpus):
    build = os.path.abspath(build)
    program = os.path.join(build, "tests", "bench_StageSpeed")
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", MESA_SHADER_CACHE_DISABLE="true",
               TMB_BINARY_DIR=build)
    command = [program, "--benchmark_format=json"]
    if cpus != "all":
        command = ["taskset", "-c", cpus] + command
    done = subprocess.run(command, env=env, cwd=build, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"{program} failed:\n{done.stderr[-2000:]}")
    figures = {}
    for bench in json.loads(done.stdout)["benchmarks"]:
        if bench.get("error_occurred"):
            sys.exit(f"{program}: {bench['name']}: {bench.get('error_message')}")
        for name, counter in FIGURES:
            if bench["name"].split("/")[0] == name and counter in bench:
                figures[(name, counter)] = bench[counter]
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("old_build")
    parser.add_argument("new_build")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--cpus", default="0,1", help="taskset core list, or 'all'")
    args = parser.parse_args()
    runs = {"old": [], "new": []}
    for round_number in range(args.rounds):
        order = ["old", "new"] if round_number % 2 == 0 else ["new", "old"]
        for side in order:
            runs[side].append(run_once(args.old_build if side == "old" else args.new_build, args.cpus))
            print(f"round {round_number + 1} {side}: frame median {runs[side][-1].get(FIGURES[0], 0):.2f} ms",
                  file=sys.stderr)
    medians = {side: {key: statistics.median(r[key] for r in runs[side] if key in r)
                      for key in FIGURES if all(key in r for r in runs[side])} for side in runs}
    print(f"cores {args.cpus}, {args.rounds} rounds each, medians of the rounds")
    print(f"{'figure':<52}{'old':>10}{'new':>10}{'new/old':>10}")
    for key in FIGURES:
        if key in medians["old"] and key in medians["new"]:
            old, new = medians["old"][key], medians["new"][key]
            ratio = new / old if old else float("nan")
            print(f"{key[0] + ' ' + key[1]:<52}{old:>10.2f}{new:>10.2f}{ratio:>10.3f}")
    frame, p99 = FIGURES[0], FIGURES[1]
    start, peak = ("BM_StageOneOneHuntStart", "start_ms"), ("BM_StageOneOneHuntStart", "peak_ratio")
    new, old = medians["new"], medians["old"]
    cpu_median = ("BM_StageOneOneSixHundredFrames", "cpu_median_ms")
    cpu_p99 = ("BM_StageOneOneSixHundredFrames", "cpu_p99_ms")
    goals = [
        ("frame median vs old (<= 0.75)", new[frame] / old[frame], 0.75),
        ("frame p99 vs own median (<= 1.5)", new[p99] / new[frame], 1.5),
        ("  the same in CPU time, median vs old", new[cpu_median] / old[cpu_median], 0.75),
        ("  the same in CPU time, p99 vs median", new[cpu_p99] / new[cpu_median], 1.5),
        ("hunt start vs old (<= 0.3)", new[start] / old[start], 0.3),
        ("  the same in CPU time", new[("BM_StageOneOneHuntStart", "cpu_start_ms")] /
         old[("BM_StageOneOneHuntStart", "cpu_start_ms")], 0.3),
        ("first 3 s peak vs median (<= 2)", new[peak], 2.0),
        ("  the same in CPU time", new[("BM_StageOneOneHuntStart", "cpu_peak_ratio")], 2.0),
    ]
    for text, value, limit in goals:
        print(f"{text:<40}{value:>8.3f}  {'met' if value <= limit else 'NOT met'}")
    world = ("BM_StageOneOneHuntStart", "world_frame_ms")
    if world in new and world in old:
        print(f"{'  the world first drawn (uploads, compiles) vs old':<40}{new[world] / old[world]:>8.3f}")


if __name__ == "__main__":
    main()
