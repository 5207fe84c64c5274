#!/usr/bin/env python3
"""Balance report of headless auto-runs.

Reads one or more auto-run result CSVs (";" after every cell, a carriage return ending each row) and prints, over
all their rows: the survival rate and mean score overall, per level and per value of each trait, with the
standard error of each rate, and for each trait the change in survival (in percentage points) from its lowest to
its highest value, with a mark when that change is larger than twice its standard error.

    tools/balance_report.py out1.csv [out2.csv ...]
    tools/balance_report.py --run [--seeds 1,2,3] [--runs 4] [--values 0.1,0.9] [--config custom.json] [--jobs 3]
                            [--build build]

With --run the real program plays the auto-run itself, once per seed (up to --jobs at a time), every trait at each
of --values, --runs trials per combination and level; --config lays a custom configuration
over the shipped one. The per-seed CSVs are kept in a temporary folder whose path is printed.
"""
import argparse
import collections
import csv
import math
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

TRAITS = ["openness", "conscientiousness", "extraversion", "agreeableness", "neuroticism"]


def read_rows(path):
    # Every cell is followed by ";" and every row ends with a carriage return; a cell holding ";", a double quote or
    # a line break is quoted, its quotes doubled. The csv module reads all of that, so such a cell (a configuration
    # version or a level path) stays one cell.
    with open(path, newline="") as f:
        table = [cells for cells in csv.reader(f, delimiter=";", quotechar='"', strict=True) if cells]
    if not table:
        sys.exit(f"{path}: no header row")

    def cells_of(cells, number):
        if cells[-1] != "":
            sys.exit(f"{path}: row {number} does not end with ';'")
        return cells[:-1]  # the empty cell after the last ";"

    header = cells_of(table[0], 1)
    rows = []
    for number, cells in enumerate(table[1:], start=2):
        cells = cells_of(cells, number)
        if len(cells) != len(header):
            sys.exit(f"{path}: row {number} has {len(cells)} cells, the header {len(header)}")
        rows.append(dict(zip(header, cells)))
    return rows


def rate(rows):
    n = len(rows)
    s = sum(r["result.type"] == "survived" for r in rows)
    p = s / n if n else 0.0
    return p, (math.sqrt(p * (1 - p) / n) if n else 0.0), n


def mean(rows, key):
    return sum(float(r[key]) for r in rows) / len(rows) if rows else 0.0


def line(label, rows):
    p, se, n = rate(rows)
    seconds_lived = mean(rows, "result.time_left")
    return (f"{label:<28} n={n:<5} survived {p * 100:5.1f}% ±{se * 100:4.1f}  score {mean(rows, 'result.trial_score'):5.1f}"
            f"  energy {mean(rows, 'result.energy_remaining'):4.2f}  ticks left {seconds_lived:6.0f}"
            f"  food left {mean(rows, 'result.num_food_remaining'):4.2f}  monsters left {mean(rows, 'result.num_monsters_remaining'):4.2f}")


def report(rows):
    if not rows:
        sys.exit("no rows to report on")
    print(line("all", rows))
    perished = [r for r in rows if r["result.type"] != "survived"]
    if perished:
        lived = 1 - mean(perished, "result.time_left") / 3600
        print(f"{'':28} perished trials ended on average {lived * 100:.0f}% of the way through a 60 s trial")
    by_level = collections.defaultdict(list)
    for r in rows:
        by_level[r["level_info.filename"]].append(r)
    for level in sorted(by_level):
        print(line(level, by_level[level]))
    for trait in TRAITS:
        by_value = collections.defaultdict(list)
        for r in rows:
            by_value[float(r["traits." + trait])].append(r)
        for value in sorted(by_value):
            print(line(f"{trait} {value:.2f}", by_value[value]))
        if len(by_value) > 1:
            lo, hi = by_value[min(by_value)], by_value[max(by_value)]
            (plo, selo, _), (phi, sehi, _) = rate(lo), rate(hi)
            diff, se = phi - plo, math.sqrt(selo ** 2 + sehi ** 2)
            sig = "  (clear)" if se > 0 and abs(diff) > 2 * se else "  (within noise)"
            dscore = mean(hi, "result.trial_score") - mean(lo, "result.trial_score")
            print(f"{'':28} high minus low: survival {diff * 100:+5.1f} points ±{se * 100:.1f}, score {dscore:+5.1f}{sig}")


def run_one(args, seed, folder):
    auto = os.path.join(folder, "auto.json")
    out = os.path.join(folder, f"seed_{seed}.csv")
    cmd = [os.path.join(args.build, "quillmere"), "lang=en", f"auto_run_config={auto}", f"auto_run_output={out}",
           f"auto_run_seed={seed}"]
    if args.config:
        cmd.append(f"config={os.path.abspath(args.config)}")
    env = dict(os.environ, QUILLMERE_VIDEO="headless", XDG_DATA_HOME=os.path.join(folder, "user"))
    env.pop("DISPLAY", None)
    done = subprocess.run(cmd, env=env, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"seed {seed}: the program ended with status {done.returncode}:\n{done.stderr[-2000:]}")
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("csv", nargs="*")
    parser.add_argument("--run", action="store_true")
    parser.add_argument("--seeds", default="1,2,3")
    parser.add_argument("--runs", type=int, default=4)
    parser.add_argument("--values", default="0.1,0.9")
    parser.add_argument("--config")
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--build", default="build")
    args = parser.parse_args()
    paths = list(args.csv)
    if args.run:
        folder = tempfile.mkdtemp(prefix="qm_balance_")
        print(f"results in {folder}")
        with open(os.path.join(folder, "auto.json"), "w") as f:
            options = ", ".join(f'"options_{t}": [{args.values}]' for t in TRAITS)
            f.write(f'{{ {options}, "num_runs_per_permutation": {args.runs} }}\n')
        seeds = [int(s) for s in args.seeds.split(",") if s]
        with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            paths += list(pool.map(lambda s: run_one(args, s, folder), seeds))
    if not paths:
        parser.error("give result CSVs or --run")
    rows = []
    for p in paths:
        rows += read_rows(p)
    report(rows)


if __name__ == "__main__":
    main()
