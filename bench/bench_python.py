#!/usr/bin/python3
"""The zentoka module's speed beside the runner's.

  /usr/bin/python3 bench/bench_python.py [--build build] [--rounds 7] [--pin CPU]

Ticks: each world is warmed up once and written as a checkpoint; then, round after round, the
runner (--resume, its own ticks per second from --meta, start-up left out) and the module
(World.resume, then tick(n) timed alone) run the same ticks from it, in turn, so that both do
exactly the same work and a drift of the shared machine falls on both. The ratio is taken
round by round; the medians are printed. Twice: keeping the tree of the living, as the
module does by default and the runner with --phylogeny-extent living, and keeping none, as
the runner does by default and the module with phylogeny_extent=None.

Arrays: population(), limbs() and grains() of the crowded world, each the median of many calls.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

# name, World options, warm-up ticks, timed ticks
WORLDS = [
    ("default", dict(seed=20261220), 10_000, 5_000),
    ("crowded", dict(seed=20261220, grain_energy=1000, energy_ceil=10_000_000, population=2000), 1_500, 200),
]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build", help="the build folder (default: build)")
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--pin", type=int, metavar="CPU",
                        help="run the module and the runner on this processor only")
    args = parser.parse_args()
    if args.pin is not None:
        os.sched_setaffinity(0, {args.pin})  # the runner inherits it
    sys.path.insert(0, os.path.join(args.build, "src", "python", "modulo"))
    import zentoka

    runner = os.path.join(args.build, "src", "zentoka-batch")
    folder = tempfile.mkdtemp(prefix="bench-python-")
    pinned = "" if args.pin is None else f", on processor {args.pin}"
    print(f"zentoka {zentoka.__version__}, {args.rounds} rounds, medians{pinned}")
    print(f"{'world':8} {'biots':>6} {'tree':>6} {'runner ticks/s':>15} {'module ticks/s':>15} "
          f"{'module/runner':>14}")
    crowded = None
    for name, options, warmup, ticks in WORLDS:
        w = zentoka.World(**options)
        w.tick(warmup)
        checkpoint = os.path.join(folder, name + ".ckpt")
        w.checkpoint(checkpoint)
        biots = w.biots
        del w  # the resumed worlds get the heap the runner's get, not the leftovers of this one
        meta = os.path.join(folder, name + ".json")
        tree = ["--phylogeny", os.path.join(folder, "phylogeny.csv"), "--phylogeny-extent", "living"]
        for extent, runner_tree in (("living", tree), (None, [])):
            rates_runner, rates_module, ratios = [], [], []
            for _ in range(args.rounds):
                subprocess.run([runner, "--quiet", "--resume", checkpoint, "--ticks", str(ticks), "--meta", meta,
                                *runner_tree], check=True)
                with open(meta) as f:
                    runner_rate = json.load(f)["ticks_per_second"]
                m = None
                m = zentoka.World.resume(checkpoint, phylogeny_extent=extent)
                start = time.perf_counter()
                m.tick(ticks)
                module_rate = ticks / (time.perf_counter() - start)
                rates_runner.append(runner_rate)
                rates_module.append(module_rate)
                ratios.append(module_rate / runner_rate)
            print(f"{name:8} {biots:6} {extent or 'none':>6} {statistics.median(rates_runner):15.1f} "
                  f"{statistics.median(rates_module):15.1f} {statistics.median(ratios):14.3f}")
            if name == "crowded" and extent:
                crowded = m

    print()
    print(f"crowded world after the timed ticks: {crowded.biots} biots, {crowded.grain_count} grains")
    for name in ("population", "limbs", "grains", "stats"):
        call = getattr(crowded, name)
        times = []
        for _ in range(21):
            start = time.perf_counter()
            for _ in range(50):
                call()
            times.append((time.perf_counter() - start) / 50)
        print(f"  {name + '()':13} {statistics.median(times) * 1e3:8.3f} ms a call")
    start = time.perf_counter()
    crowded.tick(20)
    print(f"  {'tick()':13} {(time.perf_counter() - start) / 20 * 1e3:8.3f} ms a tick, for scale")


if __name__ == "__main__":
    main()
