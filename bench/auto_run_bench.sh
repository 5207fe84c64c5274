#!/usr/bin/env bash
# Benchmark of a headless auto-run of the real program over the shipped configuration and levels: wall time, trials
# per minute, simulated seconds per wall second, and peak memory of runs of 100 and of 1,000 trials, on one core;
# then an auto-run of 1,000,000 trials, stopped with SIGTERM after QM_BENCH_MILLION_SECONDS seconds (default 30; the
# whole of it takes about an hour), for its peak memory: flat memory means the same figure as for 100 trials.
#
#   bench/auto_run_bench.sh [build-dir]     (default: build)
#   QM_BENCH_CONFIG=<custom.json> lays a custom configuration over the shipped one (other levels, trial time).
#
# Figures of the Release build on a shared, busy 8-core machine (one core, shipped configuration and levels, wall
# time including the program's start-up): 100 trials in 0.7 s, 1,000 trials in 5.7 s, that is about 10,600
# trials per minute and 8,700 simulated seconds per wall second; a 60-second trial takes about 7 ms of the
# 1,000-trial run (aim: under 60 ms). Peak memory 25.9 MiB after 100 trials, 26.1 MiB after 1,000, and 24.3 MiB
# for the auto-run of 1,000,000 trials stopped after 30 s (5,975 trials): flat.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
program="$build/quillmere"
[ -x "$program" ] || { echo "no program at $program; build first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

read_config() {  # key: the custom configuration's value when it has one, else the shipped one
    python3 - "$1" "${QM_BENCH_CONFIG:-}" <<'PY'
import json, re, sys
def load(path):
    text = open(path).read()
    return json.loads(re.sub(r"^\s*//.*$", "", text, flags=re.M))
value = load("datafiles/configurations.json")[sys.argv[1]]
if sys.argv[2]:
    value = load(sys.argv[2]).get(sys.argv[1], value)
print(len(value) if isinstance(value, list) else value)
PY
}
levels=$(read_config levels)
trial_time=$(read_config trial_time)

million_seconds=${QM_BENCH_MILLION_SECONDS:-30}
for runs in 100 1000 1000000; do
    # One trait combination, so the number of trials is levels x runs per combination.
    per=$(( (runs + levels - 1) / levels ))
    total=$(( per * levels ))
    stop_after=0  # seconds, 0: play every run
    [ "$runs" -ge 1000000 ] && stop_after=$million_seconds
    cat > "$work/auto.json" <<JSON
{ "options_openness": [0.5], "options_conscientiousness": [0.5], "options_extraversion": [0.5],
  "options_agreeableness": [0.5], "options_neuroticism": [0.5], "num_runs_per_permutation": $per }
JSON
    start=$(date +%s.%N)
    env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME="$work/user" QUILLMERE_VIDEO=headless \
        /usr/bin/time -f "%M" -o "$work/rss" timeout -s TERM "$stop_after" taskset -c 0 "$program" lang=en \
        ${QM_BENCH_CONFIG:+config="$QM_BENCH_CONFIG"} \
        auto_run_config="$work/auto.json" auto_run_output="$work/out.csv" auto_run_seed=1 \
        >/dev/null 2>"$work/err" || status=$?
    # A stopped run ends by the signal, and timeout then says 124.
    if [ "${status:-0}" -ne 0 ] && ! { [ "$stop_after" -gt 0 ] && [ "$status" -eq 124 ]; }; then
        echo "the auto-run of $total trials failed:" >&2; tail -5 "$work/err" >&2; exit 1
    fi
    unset status
    end=$(date +%s.%N)
    python3 - "$start" "$end" "$total" "$trial_time" "$(tail -1 "$work/rss")" "$work/out.csv" "$stop_after" <<'PY'
import math, sys
start, end, total, trial_time, rss_kb = float(sys.argv[1]), float(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4]), int(sys.argv[5])
stopped = int(sys.argv[7]) > 0
# The simulated time is what the trials really played: a perished trial ends early, its ticks left unplayed.
with open(sys.argv[6], newline="") as f:
    lines = [l.strip("\n") for l in f.read().split("\r") if l.strip("\n")]
header = lines[0][:-1].split(";")
left = header.index("result.time_left")
rows = [l[:-1].split(";") for l in lines[1:]]
if (not rows or len(rows) >= total) if stopped else len(rows) != total:
    sys.exit(f"the auto-run of {total} trials wrote {len(rows)} rows")
played = len(rows)
simulated = sum(math.ceil(trial_time * 60) - float(r[left]) for r in rows) / 60
wall = end - start
what = f"{total} trials, stopped after {played}" if stopped else f"{total} trials"
print(f"{what}: {wall:.2f} s wall, {played / wall * 60:.0f} trials/min, "
      f"{simulated / wall:.0f} simulated s per wall s ({simulated / played:.1f} s played per trial), "
      f"{wall / simulated * 60 * 1000:.1f} ms per 60 simulated s, peak memory {rss_kb / 1024:.1f} MiB")
PY
done
