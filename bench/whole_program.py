#!/usr/bin/env python3
"""The whole-program benchmark: vantrel-cli timed as a process, from start
to exit, beside the same work done by its plain form (vantrel_plain: the
plain forms of the calculation and the report) or, for the start-up, beside
a C program that does nothing. Repetitions go in random order, so that a
busy moment of a shared machine falls on both sides of a pair alike, and
the medians of the wall times are compared. Both sides must write the same
bytes before anything is timed.

Usage: whole_program.py BUILD [--repetitions N] [--json OUT] [--before CLI]
Prints one line per ratio; with --json, writes them for bench_table.py.
--before times another build's vantrel-cli (an earlier version) in its
place as well, for the same work: what a change gave, measured.
"""
import argparse
import json
import os
import random
import statistics
import sys
import tempfile
import time

# The mixed grid of a sweep: bead widths 1-19 mm, blade angles 20-80
# degrees, blade thickness 0-0.18 mm, the window's defaults otherwise.
SWEEP_AXES = ["1:19:2", "0.02", "0:0.18:0.02", "20,26,32,38,44,50,56,62,68,80", "2000.0", "0.005"]
SWEEP_OPTIONS = ["--bead-width", "--gap", "--thickness", "--angle", "--speed", "--viscosity"]
# The slowest single run: 60 mm of bead, no land, a 5 degree blade.
SLOWEST = ["60.0", "0.02", "0", "5.0", "2000.0", "0.005"]
# The window's defaults.
DEFAULT = ["5.0", "0.02", "0.1", "60.0", "2000.0", "0.005"]
# A design for a target over a range of angles: 256 scanning runs and the
# refinement of every step that crosses it.
DESIGN = ["design", "--vary", "angle", "--range", "5:45", "--target", "hp=10.82um"]
# The smallest grid that solves: 0.02 mm of bead, no land (one node's
# bead lies wholly on the land or has no interior node to decide on).
SMALLEST = ["0.02", "0.02", "0", "60.0", "2000.0", "0.005"]


def wall_time(args):
    """Seconds from starting the process to its exit."""
    quiet = [(os.POSIX_SPAWN_OPEN, fd, os.devnull, os.O_WRONLY, 0) for fd in (1, 2)]
    start = time.perf_counter()
    pid = os.posix_spawn(args[0], args, os.environ, file_actions=quiet)
    _, status = os.waitpid(pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"failed: {' '.join(args)}")
    return elapsed


def run_options(texts):
    options = []
    for option, text in zip(SWEEP_OPTIONS, texts):
        options += [option, text]
    return options


def read(path):
    with open(path, "rb") as f:
        return f.read()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--repetitions", type=int, default=5)
    parser.add_argument("--json")
    parser.add_argument("--before")
    options = parser.parse_args()
    cli = os.path.join(options.build, "src/cli/vantrel-cli")
    plain = os.path.join(options.build, "bench/vantrel_plain")
    nothing = os.path.join(options.build, "bench/vantrel_do_nothing")

    with tempfile.TemporaryDirectory() as folder:
        def out(name):
            return os.path.join(folder, name)

        # name: (program's command, its plain form's command, files that must match)
        pairs = {
            "Start-up: vantrel-cli --version / a C program doing nothing":
                ([cli, "--version"], [nothing], []),
            "Start-up: a run of the smallest grid / a C program doing nothing":
                ([cli, "run"] + run_options(SMALLEST) + ["-o", out("small.txt")], [nothing], []),
            "Slowest run (60 mm, no land, 5 deg) with its report":
                ([cli, "run"] + run_options(SLOWEST) + ["-o", out("slow.txt")],
                 [plain, "run"] + SLOWEST + [out("slow-plain.txt")], [("slow.txt", "slow-plain.txt")]),
            "Default run with its report":
                ([cli, "run"] + run_options(DEFAULT) + ["-o", out("default.txt")],
                 [plain, "run"] + DEFAULT + [out("default-plain.txt")], [("default.txt", "default-plain.txt")]),
        }
        # Work that has no plain form as a program: timed only against an
        # earlier build, whose command line knows no --on (it designs on the
        # grid). name: (program's command, the earlier build's arguments)
        before_only = {
            "Design for a target on the grid (256 steps over 5-45 deg)": ([cli] + DESIGN + ["--on", "grid"], DESIGN),
        }
        # The same command line as the user types it, which now designs on
        # the continuous solution: other work than the earlier build's, shown
        # without a target.
        other_work = {
            "Design for a target on the continuous solution (the default), against the earlier grid design":
                ([cli] + DESIGN, DESIGN),
        }
        for workers in (1, 2):
            pairs[f"Sweep of 1,000 mixed points on {workers} worker{'s' if workers > 1 else ''}"] = (
                [cli, "sweep"] + run_options(SWEEP_AXES) + ["-j", str(workers), "-o", out(f"s{workers}.csv")],
                [plain, "sweep", str(workers), out(f"s{workers}-plain.csv")] + SWEEP_AXES,
                [(f"s{workers}.csv", f"s{workers}-plain.csv")])

        if options.before:
            for name, (program, _, same) in list(pairs.items()):
                if name.startswith("Start-up"):
                    earlier = [options.before] + program[1:]
                else:
                    earlier = [options.before] + [a.replace(".txt", "-before.txt").replace(".csv", "-before.csv")
                                                  for a in program[1:]]
                pairs[f"Before: {name}"] = (program, earlier, [])
            for name, (program, earlier) in before_only.items():
                pairs[f"Before: {name}"] = (program, [options.before] + earlier, [])
            for name, (program, earlier) in other_work.items():
                pairs[f"Earlier build, other work: {name}"] = (program, [options.before] + earlier, [])

        # Each side once, and the same bytes, before anything is timed.
        for name, (program, reference, same) in pairs.items():
            wall_time(program)
            wall_time(reference)
            for a, b in same:
                if read(out(a)) != read(out(b)):
                    sys.exit(f"{name}: {a} and {b} differ")

        times = {name: ([], []) for name in pairs}
        order = [(name, side) for name in pairs for side in (0, 1)] * options.repetitions
        random.shuffle(order)
        for name, side in order:
            times[name][side].append(wall_time(pairs[name][side]))

    results = []
    for name, (program, reference) in times.items():
        p, r = statistics.median(program), statistics.median(reference)
        results.append({"name": name, "program_s": p, "plain_s": r})
        print(f"{name}: {p * 1e3:.1f} ms against {r * 1e3:.1f} ms")
    if options.json:
        with open(options.json, "w") as f:
            json.dump(results, f, indent=1)


if __name__ == "__main__":
    main()
