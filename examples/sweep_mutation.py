#!/usr/bin/python3
"""A small sweep with the zentoka module: the mutation probability against the population.

For each mutation probability and seed, a fresh world (the world zentoka-batch makes with the
same --seed and --mutation-probability) runs TICKS ticks; its biots and mean limb count are
recorded every STEP ticks. The plot shows the population over time, one line per probability
(the mean over the seeds), and the mean number of limbs at the end against the probability.

  PYTHONPATH=build/src/python/modulo /usr/bin/python3 examples/sweep_mutation.py [sweep.png]
"""
import sys

import matplotlib

matplotlib.use("Agg")  # draws into a file, with or without a display
import matplotlib.pyplot as plt
import numpy as np

import zentoka

PROBABILITIES = [0, 20, 40, 60, 80, 100]
SEEDS = [1, 2, 3]
TICKS, STEP = 6000, 200


def run(probability, seed):
    w = zentoka.World(seed=seed, mutation_probability=probability)
    biots, limbs = [], []
    while w.cycle < TICKS:
        w.tick(STEP)
        p = w.population()
        biots.append(len(p))
        limbs.append(p["limbs"].mean() if len(p) else np.nan)
    return np.array(biots), np.array(limbs)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "sweep.png"
    cycles = np.arange(STEP, TICKS + 1, STEP)
    fig, (left, right) = plt.subplots(1, 2, figsize=(11, 4))
    final_limbs = []
    for probability in PROBABILITIES:
        runs = [run(probability, seed) for seed in SEEDS]
        left.plot(cycles, np.mean([b for b, _ in runs], axis=0), label=f"{probability} %")
        final_limbs.append([l[-1] for _, l in runs])
        print(f"mutation probability {probability:3} %: biots at the end {[int(b[-1]) for b, _ in runs]}")
    left.set(xlabel="cycle", ylabel=f"biots (mean of {len(SEEDS)} seeds)", title="Population")
    left.legend(title="mutation probability")
    right.boxplot(final_limbs, labels=[str(p) for p in PROBABILITIES])
    right.set(xlabel="mutation probability (%)", ylabel=f"mean limbs at cycle {TICKS}", title="Limbs")
    fig.tight_layout()
    fig.savefig(out, dpi=100)
    print(f"plot written to {out}")


if __name__ == "__main__":
    main()
