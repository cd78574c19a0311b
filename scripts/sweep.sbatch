#!/bin/bash
# A sweep on a Slurm cluster: one combination of seed and value per task of a job array, in
# the folders scripts/zentoka-sweep uses, so that once every task has ended
#   scripts/zentoka-sweep --seeds 1-8 --param mutation-probability=10,60 --out sweep --merge-only
# merges them. A task that starts again (requeued after a lost node, a preemption or its time
# limit) continues from its checkpoint instead of starting over from tick 0.
#SBATCH --array=0-15
#SBATCH --cpus-per-task=1
#SBATCH --requeue
set -eu
seeds=(1 2 3 4 5 6 7 8); values=(10 60)
ticks=1000000; every=100000
seed=${seeds[SLURM_ARRAY_TASK_ID / 2]}; p=${values[SLURM_ARRAY_TASK_ID % 2]}
dir=sweep/seed-${seed}_mutation-probability-$p
mkdir -p "$dir" && cd "$dir"
outputs=(--stats stats.csv --meta meta.json --checkpoint run.ckpt --checkpoint-every "$every" --quiet)
if [ -f run.ckpt ]; then
  # --ticks counts the ticks to add to the checkpoint's cycle, which a run of no ticks records.
  zentoka-batch --resume run.ckpt --ticks 0 --meta start.json --quiet
  done=$(sed -n 's/^ *"first_cycle": \([0-9]*\),$/\1/p' start.json)
  rm -f start.json
  exec zentoka-batch --resume run.ckpt --ticks $((ticks > done ? ticks - done : 0)) "${outputs[@]}"
fi
exec zentoka-batch --seed "$seed" --mutation-probability "$p" --ticks "$ticks" "${outputs[@]}"
