#!/usr/bin/env python3
"""Runs two builds of vantrel-cli on the same generated work and compares
everything a user gets: the report (and node table) bytes, standard output,
standard error and the exit status. For a change that must alter no output
(a faster path held to the one it replaces), against the build before it.

Usage: compare-builds.py OLD-CLI NEW-CLI [--runs N] [--designs N] [--seed S] [--jobs J]

--designs adds that many generated designs (every target the scan may
leave to the pass model, each input varied, targets in and out of reach),
each on two threads.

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


# The ranges users type for each input (mm), as run_texts draws them.
DESIGN_RANGES = {"bead-width": (0.01, 60), "gap": (0.002, 0.5), "thickness": (0, 0.5), "angle": (0.5, 89.9),
                 "speed": (1, 20000), "viscosity": (0.0005, 5)}


def as_number(text, fallback):
    try:
        return float(text)
    except ValueError:
        return fallback


# What run prints of each target on standard output.
PRINTED = {"hp": "Coating Thickness of Product Hp", "q": "Flow Rate Q", "pmax": "Maximum Pressure Pmax"}


def reached(cli, args, quantity):
    """The quantity that `cli run` prints for args, or None."""
    with tempfile.TemporaryDirectory() as folder:
        p = subprocess.run([cli, "run"] + args + ["-o", "r.txt"], cwd=folder, capture_output=True, timeout=600)
    for line in p.stdout.decode(errors="replace").splitlines():
        if line.startswith(PRINTED[quantity]) and "=" in line:
            return line.split("=")[1].split()[0]
    return None


def design_args(rng, cli):
    """A design varying one input over part of its range (now and then
    past an end, into refused inputs, or reversed), the others as a run's,
    aiming mostly at what a run inside the range gives (as `cli` prints it),
    else at an Hp near the gap's, the Q of it, or a Pmax over decades."""
    texts = run_texts(rng)
    vary = rng.choice(list(DESIGN_RANGES))
    low, high = DESIGN_RANGES[vary]
    a, b = sorted(rng.uniform(low, high) for _ in range(2))
    if rng.random() < 0.1:
        b = high * 1.2
    if rng.random() < 0.2:
        a, b = b, a
    gap = as_number(texts[1], 0.02)
    speed = as_number(texts[4], 2000)
    if vary == "gap":
        gap = (a + b) / 2
    if vary == "speed":
        speed = (a + b) / 2
    hp = gap * rng.uniform(0.45, 1.0)
    target = rng.choice([f"hp={hp:.6g}", f"q={hp * speed:.6g}", f"pmax={10 ** rng.uniform(0, 6):.6g}"])
    inputs = ["--decimal-separator", "."]
    for option, text in zip(OPTIONS, texts):
        if option != "--" + vary:
            inputs.append(f"{option}={text}")
    if rng.random() < 0.8:
        quantity = rng.choice(list(PRINTED))
        inside = a + (b - a) * rng.uniform(0.05, 0.95)
        value = reached(cli, inputs + [f"--{vary}={inside:.6g}"], quantity)
        if value is not None:
            target = f"{quantity}={value}"
    # On the grid: the pass model leaves scan points of the grid's design out.
    return ["design", "--on", "grid"] + inputs + ["--vary", vary, "--range", f"{a:.6g}:{b:.6g}", "--target", target,
                                                  "-j", "2"]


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
    parser.add_argument("--designs", type=int, default=0)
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
    work.append(["design", "--on", "grid", "--vary", "angle", "--range", "5:45", "--target", "hp=10.82um"])
    work.append(["design", "--on", "grid", "--load", "0.15", "--vary", "speed", "--range", "500:6000", "--target",
                 "hp=0.006"])
    # Designs whose scan leaves points to the pass model: each target it
    # bounds, a reversed range, one out of reach (its "range reaches" line)
    # and ranges that run into refused inputs.
    for vary, span, target in [("angle", "45:5", "q=21.6"), ("bead-width", "0.01:30", "pmax=5000"),
                               ("gap", "0.002:0.2", "hp=0.02"), ("thickness", "-0.1:0.5", "hp=1"),
                               ("angle", "80:100", "pmax=1e9"), ("speed", "10:8000", "q=1000")]:
        work.append(["design", "--on", "grid", "--vary", vary, "--range", span, "--target", target])
    work.append(["run", "--load", "0.3", "-o", "l.txt"])
    work.append(["run", "--on", "grid", "--load", "0.3", "-o", "l.txt"])
    work += [design_args(rng, options.old) for _ in range(options.designs)]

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
    print(f"{same} of {len(work)} commands alike ({options.runs} runs, {len(work) - options.runs - options.designs}"
          f" sweeps and designs, {options.designs} generated designs);"
          f" exit statuses {dict(sorted(statuses.items()))}")
    for args in differing:
        print("differs:", " ".join(args))
    sys.exit(1 if differing else 0)


if __name__ == "__main__":
    main()
