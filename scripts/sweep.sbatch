#!/bin/bash
# A sweep on a Slurm cluster: one combination of seed and value per task of a job array, in
# the folders scripts/zentoka-sweep uses, so that once every task has ended
#   scripts/zentoka-sweep --seeds 1-8 --param mutation-probability=10,60 --out sweep --merge-only
# merges them. A task that starts again (requeued after a lost node, a preemption or its time
# limit) continues from its checkpoint instead of starting over from tick 0.
#
# The sweep below is the default; the environment sbatch passes on sets another, with the
# array's size on sbatch's command line (task i runs seed i / V with value i % V, V values):
#   SWEEP_SEEDS="1 2 3" SWEEP_VALUES="150 200" SWEEP_PARAM=grain-energy \
#     sbatch --array=0-5 scripts/sweep.sbatch
#   SWEEP_SEEDS    seeds, separated by spaces (1 to 8)
#   SWEEP_PARAM    the zentoka-batch option swept, without its dashes (mutation-probability);
#                  empty for seeds alone, one task per seed in seed-S/
#   SWEEP_VALUES   its values, separated by spaces, numbers or words of .+=@- (10 60)
#   SWEEP_TICKS    ticks of every run (1000000)
#   SWEEP_EVERY    ticks between two checkpoints (100000)
#   SWEEP_OUT      the sweep's folder, as zentoka-sweep's --out (sweep)
#   SWEEP_WORLD    options of the world for a task's first start, separated by spaces (none;
#                  a resumed task has its world in its checkpoint)
#   SWEEP_ARGS     other options for every start, separated by spaces (none)
#   SWEEP_BATCH    the runner (zentoka-batch, from the PATH)
#   SWEEP_FORK_FROM  a checkpoint to play again with every seed: each task continues it with
#                  its generator seeded anew (zentoka-batch --resume CKPT --fork SEED) for
#                  SWEEP_TICKS more ticks, as zentoka-sweep --fork-from does; SWEEP_PARAM
#                  (empty by default then) may not be an option of the world. A fork's
#                  task that starts again starts its fork again
#SBATCH --array=0-15
#SBATCH --cpus-per-task=1
#SBATCH --requeue
set -eu
read -r -a seeds <<<"${SWEEP_SEEDS-1 2 3 4 5 6 7 8}"
fork=${SWEEP_FORK_FROM-}
if [ -n "$fork" ]; then param=${SWEEP_PARAM-}; else param=${SWEEP_PARAM-mutation-probability}; fi
read -r -a values <<<"${SWEEP_VALUES-10 60}"
ticks=${SWEEP_TICKS-1000000}; every=${SWEEP_EVERY-100000}
out=${SWEEP_OUT-sweep}
read -r -a world <<<"${SWEEP_WORLD-}"
read -r -a args <<<"${SWEEP_ARGS-}"
batch=${SWEEP_BATCH-zentoka-batch}

[ -n "$param" ] || values=("")
if [ -n "$fork" ]; then
  case " load config size grain-energy energy-ceil mutation-probability mutation-intensity population seed " in
    *" $param "*) echo "sweep.sbatch: SWEEP_PARAM=$param: a fork continues the world in its checkpoint, which --$param cannot change" >&2; exit 2 ;;
  esac
  if [ ${#world[@]} -gt 0 ]; then
    echo "sweep.sbatch: SWEEP_WORLD: a fork continues the world in its checkpoint" >&2
    exit 2
  fi
  [[ "$fork" = /* ]] || fork=$PWD/$fork
fi
task=${SLURM_ARRAY_TASK_ID:?not a task of a job array (sbatch --array)}
if [ "$task" -ge $((${#seeds[@]} * ${#values[@]})) ]; then
  echo "sweep.sbatch: task $task is past the sweep's ${#seeds[@]} x ${#values[@]} runs (--array=0-$((${#seeds[@]} * ${#values[@]} - 1)))" >&2
  exit 2
fi
seed=${seeds[task / ${#values[@]}]}; v=${values[task % ${#values[@]}]}
dir=$out/seed-$seed
swept=()
if [ -n "$param" ]; then
  dir=${dir}_$param-$v
  swept=("--$param" "$v")
fi
# Files named relatively to --load and --config are found from the folder sbatch started in.
for i in "${!world[@]}"; do
  case "${world[i]}" in
    --load|--config) j=$((i + 1)); [[ "${world[j]-/}" = /* ]] || world[j]=$PWD/${world[j]} ;;
  esac
done
mkdir -p "$dir" && cd "$dir"
outputs=(--stats stats.csv --meta meta.json --checkpoint run.ckpt --checkpoint-every "$every" --quiet)
if [ -n "$fork" ]; then
  # The runner continues a CSV only from its run's first cycle, which a fork's is not: a fork
  # that starts again plays its moment again from the checkpoint it forks.
  exec "$batch" --resume "$fork" --fork "$seed" "${swept[@]}" --ticks "$ticks" "${args[@]}" "${outputs[@]}"
fi
if [ -f run.ckpt ]; then
  # --ticks counts the ticks to add to the checkpoint's cycle, which a run of no ticks records.
  "$batch" --resume run.ckpt --ticks 0 --meta start.json --quiet
  done=$(sed -n 's/^ *"first_cycle": \([0-9]*\),$/\1/p' start.json)
  rm -f start.json
  exec "$batch" --resume run.ckpt --ticks $((ticks > done ? ticks - done : 0)) "${args[@]}" "${outputs[@]}"
fi
exec "$batch" --seed "$seed" "${swept[@]}" "${world[@]}" --ticks "$ticks" "${args[@]}" "${outputs[@]}"
