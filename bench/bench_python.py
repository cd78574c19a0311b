#!/usr/bin/python3
"""The zentoka module's speed beside the runner's.

  /usr/bin/python3 bench/bench_python.py [--build build] [--rounds 7] [--pin CPU]
                                         [--against OTHER_BUILD] [--calls-only]

Ticks: each world is warmed up once and written as a checkpoint; then, round after round, the
runner (--resume, its own ticks per second from --meta, start-up left out) and the module
(World.resume, then tick(n) timed alone) run the same ticks from it, in turn, so that both do
exactly the same work and a drift of the shared machine falls on both. The ratio is taken
round by round; the medians are printed. Twice: keeping the tree of the living, as the
module does by default and the runner with --phylogeny-extent living, and keeping none, as
the runner does by default and the module with phylogeny_extent=None.

Arrays: population(), limbs() and grains() of the crowded world, each the median of many calls.

Calls: the cost of one call of tick(1) on an empty world, beside the cost of one tick within
tick(n), and how long reading another world's cycle takes (the median of reads a few
milliseconds apart) while a thread ticks a world of 50,000 creatures. With --against OTHER_BUILD the same is measured, round by round in turn, with the
module of another build (an older commit's, say), each in a process of its own, and the ratios
are printed.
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


# Run in a process of its own with the module of one build: prints the figures as JSON.
CALLS = r"""
import json, statistics, sys, threading, time
sys.path.insert(0, sys.argv[1])
import zentoka
empty = zentoka.World(seed=1, width=500, height=500, population=0)
empty.tick(100)
n = 20_000
start = time.perf_counter()
for _ in range(n):
    empty.tick(1)
call = (time.perf_counter() - start) / n
start = time.perf_counter()
empty.tick(n)
tick = (time.perf_counter() - start) / n
big = zentoka.World(seed=20261220, population=50_000)
small = zentoka.World(seed=2, width=500, height=500, population=3)
done = threading.Event()
def run():
    big.tick(20)
    done.set()
t = threading.Thread(target=run)
t.start()
while big.cycle == 0:  # timed from its first tick on
    time.sleep(0.001)
reads = []
while not done.is_set():  # reads a few milliseconds apart, at times the ticks do not choose
    time.sleep(0.002)
    start = time.perf_counter()
    small.cycle
    reads.append(time.perf_counter() - start)
t.join()
print(json.dumps({"call": call, "tick": tick, "read": statistics.median(reads)}))
"""


def calls(build):
    folder = os.path.abspath(os.path.join(build, "src", "python", "modulo"))
    out = subprocess.run([sys.executable, "-c", CALLS, folder], check=True, capture_output=True, text=True)
    return json.loads(out.stdout)


def bench_calls(builds, rounds):
    """Medians over rounds, the builds in turn within each round."""
    figures = {b: {"call": [], "tick": [], "read": []} for b in builds}
    for _ in range(rounds):
        for b in builds:
            for key, value in calls(b).items():
                figures[b][key].append(value)
    print()
    print(f"{'build':30} {'tick(1) us/call':>16} {'tick(n) us/tick':>16} {'per tick':>9} {'read us':>10}")
    medians = {}
    for b in builds:
        m = {k: statistics.median(v) for k, v in figures[b].items()}
        medians[b] = m
        print(f"{b[-30:]:30} {m['call'] * 1e6:16.2f} {m['tick'] * 1e6:16.2f} {m['tick'] / m['call']:9.3f} "
              f"{m['read'] * 1e6:10.1f}")
    if len(builds) == 2:
        new, old = (medians[b] for b in builds)
        print(f"{'this build / the other':30} {new['call'] / old['call']:16.3f} {new['tick'] / old['tick']:16.3f} "
              f"{'':9} {new['read'] / old['read']:10.2e}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build", help="the build folder (default: build)")
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--pin", type=int, metavar="CPU",
                        help="run the module and the runner on this processor only")
    parser.add_argument("--against", metavar="OTHER_BUILD",
                        help="also time the calls with the module of this build folder")
    parser.add_argument("--calls-only", action="store_true", help="time the calls alone")
    args = parser.parse_args()
    if args.calls_only:
        bench_calls([args.build] + ([args.against] if args.against else []), args.rounds)
        return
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

    bench_calls([args.build] + ([args.against] if args.against else []), args.rounds)


if __name__ == "__main__":
    main()
