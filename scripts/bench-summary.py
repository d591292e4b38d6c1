#!/usr/bin/env python3
"""Runs every benchmark program with JSON output and prints one table.

Each program runs pinned to one core. A benchmark that runs beside a peer
reports the counters "ratio" (our speed over the peer's) and "goal" (the
least ratio that holds); its row reads "met" when ratio >= goal. The last
line is "N of M goals met". The exit status is 0 whatever the figures are:
the table is a report, not a test.

Usage: bench-summary.py [--core N] [--min-time S] [--out DIR] [--from DIR]
                        BENCH_DIR [benchmark args...]
--from DIR reads the JSON files of an earlier run instead of running.
"""

import argparse
import json
import os
import re
import subprocess
import sys

# Time counters of the side being measured, never the peer's.
OURS_PREFIXES = ("ours", "our", "manager", "mng", "service", "save", "cache", "meas",
                 "facade", "helper", "ustring", "coder", "codec", "system_log", "provider",
                 "interface", "objects", "zuf", "framework", "event", "session", "tool",
                 "builder", "graph", "reader", "move", "repaint", "packer", "strategy", "socket", "loop", "mailbox")
TIME_SUFFIX = re.compile(r"_(ns|us|ms|s|GiBps|MiBps|MiB_s)(_per_[a-z]+)?$")
# How a run was timed, not what it measures.
RUN_SUFFIX = re.compile(r"(/(iterations:\d+|min_time:[0-9.]+|repeats:\d+|manual_time|real_time))+$")


def module_of(program, modules):
    """The module a program belongs to: the longest module prefix."""
    best = ""
    for m in modules:
        if program.startswith(m + "_") and len(m) > len(best):
            best = m
    if best:
        return best, program[len(best) + 1:]
    head, _, tail = program.partition("_")
    return head, tail


def peer_of(entry):
    """The peer's name: the label when it names one, else the time counter
    that is not ours."""
    label = entry.get("label", "")
    if label.startswith("vs "):
        return label[3:]
    for key in entry:
        if not TIME_SUFFIX.search(key):
            continue
        name = TIME_SUFFIX.sub("", key)
        if not name.lower().startswith(OURS_PREFIXES):
            return name
    return "-"


def chosen_entries(benchmarks):
    """One entry per benchmark: the median of repetitions when there are
    any, else the plain run."""
    medians = [b for b in benchmarks
               if b.get("run_type") == "aggregate"
               and b.get("aggregate_name") == "median"]
    if medians:
        return medians
    return [b for b in benchmarks if b.get("run_type", "iteration") == "iteration"]


def rows_of(module, program, data):
    rows = []
    for b in chosen_entries(data.get("benchmarks", [])):
        name = b.get("run_name") or b.get("name", "?")
        name = RUN_SUFFIX.sub("", name)
        if b.get("error_occurred"):
            rows.append((module, name, "-", None, None,
                         "ERROR: " + b.get("error_message", "")))
            continue
        if "ratio" not in b:
            continue
        ratio = float(b["ratio"])
        goal = float(b["goal"]) if "goal" in b else None
        if goal is None:
            status = "no goal"
        else:
            status = "met" if ratio >= goal else "NOT MET"
        rows.append((module, name, peer_of(b), ratio, goal, status))
    return rows


def run_program(path, out_file, core, min_time, extra):
    cmd = ["taskset", "-c", str(core), path,
           "--benchmark_format=json",
           "--benchmark_out=" + out_file,
           "--benchmark_out_format=json",
           "--benchmark_min_time=" + str(min_time)] + extra
    print("== " + os.path.basename(path), file=sys.stderr, flush=True)
    done = subprocess.run(cmd, stdout=subprocess.DEVNULL, check=False)
    return done.returncode


def fmt(value):
    if value is None:
        return "-"
    if value >= 100:
        return "%.0f" % value
    return "%.2f" % value


def print_table(rows):
    head = ("module", "benchmark", "peer", "ratio", "goal", "status")
    text = [head] + [(m, b, p, fmt(r), fmt(g), s) for m, b, p, r, g, s in rows]
    widths = [max(len(row[i]) for row in text) for i in range(len(head))]
    for row in text:
        print("  ".join(cell.ljust(widths[i]) for i, cell in enumerate(row)).rstrip())
    goals = [r for r in rows if r[4] is not None]
    met = sum(1 for r in goals if r[5] == "met")
    print("%d of %d goals met" % (met, len(goals)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--core", type=int, default=None)
    parser.add_argument("--min-time", type=float, default=2.0)
    parser.add_argument("--out", default=None)
    parser.add_argument("--from", dest="source", default=None)
    parser.add_argument("--modules", default="",
                        help="comma-separated module names")
    parser.add_argument("bench_dir")
    parser.add_argument("extra", nargs=argparse.REMAINDER)
    args = parser.parse_args()

    modules = [m for m in args.modules.split(",") if m]
    if not modules:
        # The source tree's modules: the folders that hold benchmarks.
        top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
        modules = [d for d in os.listdir(top) if os.path.isdir(os.path.join(top, d, "bench"))]
    out_dir = args.source or args.out or os.path.join(args.bench_dir, "..", "bench-json")
    os.makedirs(out_dir, exist_ok=True)
    core = args.core
    if core is None:
        core = max(os.sched_getaffinity(0))

    programs = sorted(p for p in os.listdir(args.bench_dir)
                      if os.access(os.path.join(args.bench_dir, p), os.X_OK)
                      and not os.path.isdir(os.path.join(args.bench_dir, p)))
    rows = []
    for program in programs:
        module, short = module_of(program, modules)
        out_file = os.path.join(out_dir, program + ".json")
        code = 0
        if args.source is None:
            if os.path.exists(out_file):
                os.remove(out_file)
            code = run_program(os.path.join(args.bench_dir, program), out_file,
                               core, args.min_time, args.extra)
        data = None
        try:
            with open(out_file, encoding="utf-8") as f:
                data = json.load(f)
        except (OSError, ValueError):
            data = None
        if data is not None:
            rows.extend(rows_of(module, program, data))
        if code != 0 or data is None:
            why = "exit code %d" % code if code != 0 else "no JSON output"
            rows.append((module, short, "-", None, None, "ERROR: program " + why))
    rows.sort(key=lambda r: (r[0].lower(), r[1]))
    print_table(rows)
    return 0


if __name__ == "__main__":
    sys.exit(main())
