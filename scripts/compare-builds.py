#!/usr/bin/env python3
"""Runs two builds of vantrel-cli on the same generated work and compares
everything a user gets: the report (and node table) bytes, standard output,
standard error and the exit status. For a change that must alter no output
(a faster path held to the one it replaces), against the build before it.

Usage: compare-builds.py OLD-CLI NEW-CLI [--runs N] [--seed S] [--jobs J]

Each run goes into a fresh folder per build, named the same, so that a path
in a message reads the same. Prints the counts and every difference found;
exits 1 when there is one.
"""
import argparse
import os
import random
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

OPTIONS = ["--bead-width", "--gap", "--thickness", "--angle", "--speed", "--viscosity"]


def number(rng, low, high, digits):
    return f"{rng.uniform(low, high):.{digits}f}"


def run_texts(rng):
    """Six texts of a run in mm: mostly valid conditions over the ranges
    users type, some at the edges and some refused."""
    texts = [
        number(rng, 0.01, 60, rng.choice([1, 2, 3])),
        number(rng, 0.002, 0.5, 4),
        number(rng, 0, 0.5, 3) if rng.random() < 0.8 else "0",
        number(rng, 0.5, 89.9, 1),
        number(rng, 1, 20000, rng.choice([0, 1])),
        number(rng, 0.0005, 5, 4),
    ]
    edge = rng.random()
    if edge < 0.03:
        texts[rng.randrange(6)] = rng.choice(["0", "abc", "-1", "", "1e-300", "1e300", "90", "1e-320"])
    elif edge < 0.06:
        texts[4] = rng.choice(["1e-310", "5e-324", "1e305", "1e300"])
    return texts


def run(cli, folder, args):
    p = subprocess.run([cli] + args, cwd=folder, capture_output=True, timeout=600)
    files = {}
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as f:
            files[name] = f.read()
    return p.returncode, p.stdout, p.stderr, files


def compare(old, new, args, base):
    results = []
    for cli, side in ((old, "old"), (new, "new")):
        folder = os.path.join(base, side)
        os.makedirs(folder)
        results.append(run(cli, folder, args))
    return results[0] == results[1], results[0][0]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--runs", type=int, default=3000)
    parser.add_argument("--seed", type=int, default=24)
    parser.add_argument("--jobs", type=int, default=4)
    options = parser.parse_args()
    options.old = os.path.abspath(options.old)
    options.new = os.path.abspath(options.new)
    rng = random.Random(options.seed)

    work = []
    for n in range(options.runs):
        texts = run_texts(rng)
        args = ["run", "--decimal-separator", "."]
        for option, text in zip(OPTIONS, texts):
            args.append(f"{option}={text}")
        args += ["-o", "report.txt"]
        if n % 10 == 0:
            args += ["--table", "nodes.csv"]
        work.append(args)
    # Sweeps: the whole-program benchmark's mixed grid on one and two
    # workers, a grid of speeds and viscosities, and one with refused and
    # faulting points.
    work.append(["sweep", "--bead-width", "1:19:2", "--gap", "0.02", "--thickness", "0:0.18:0.02", "--angle",
                 "20,26,32,38,44,50,56,62,68,80", "-j", "1", "-o", "s.csv"])
    work.append(["sweep", "--bead-width", "1:19:2", "--gap", "0.02", "--thickness", "0:0.18:0.02", "--angle",
                 "20,26,32,38,44,50,56,62,68,80", "-j", "2", "-o", "s.csv"])
    work.append(["sweep", "--bead-width", "3,12", "--speed", "1:20001:2000", "--viscosity", "0.001:0.02:0.003",
                 "-j", "2", "-o", "s.csv"])
    work.append(["sweep", "--bead-width", "0,0.004,5,60,61", "--angle", "0,5,45,89.9,90", "--speed",
                 "0,1e-310,2000,1e305", "-j", "2", "-o", "s.csv"])
    work.append(["design", "--vary", "angle", "--range", "5:45", "--target", "hp=10.82um", "--report", "d.txt"])
    work.append(["design", "--load", "0.15", "--vary", "speed", "--range", "500:6000", "--target", "hp=0.006"])
    # Designs whose scan leaves points to the pass model: each target it
    # bounds, a reversed range, one out of reach (its "range reaches" line)
    # and ranges that run into refused inputs.
    for vary, span, target in [("angle", "45:5", "q=21.6"), ("bead-width", "0.01:30", "pmax=5000"),
                               ("gap", "0.002:0.2", "hp=0.02"), ("thickness", "-0.1:0.5", "hp=1"),
                               ("angle", "80:100", "pmax=1e9"), ("speed", "10:8000", "q=1000")]:
        work.append(["design", "--vary", vary, "--range", span, "--target", target])
    work.append(["run", "--load", "0.3", "-o", "l.txt"])

    same = 0
    differing = []
    statuses = {}
    with tempfile.TemporaryDirectory() as root, ThreadPoolExecutor(options.jobs) as pool:
        futures = [pool.submit(compare, options.old, options.new, args, os.path.join(root, str(k)))
                   for k, args in enumerate(work)]
        for args, future in zip(work, futures):
            equal, status = future.result()
            statuses[status] = statuses.get(status, 0) + 1
            if equal:
                same += 1
            else:
                differing.append(args)
    print(f"{same} of {len(work)} commands alike ({options.runs} runs, {len(work) - options.runs} sweeps and designs);"
          f" exit statuses {dict(sorted(statuses.items()))}")
    for args in differing:
        print("differs:", " ".join(args))
    sys.exit(1 if differing else 0)


if __name__ == "__main__":
    main()
