#!/usr/bin/env python3
"""Prints the table of scripts/bench.sh from Google Benchmark's JSON output:
each optimised form against its plain form (median wall time, plain over
fast: a whole run uses a second thread for its report's rows), the sweep on two workers against one (median runs per second), the
allocations of a whole run, and the peak memory of a 10,000-point sweep
against a 1,000-point one. Exits 1 when a target is missed.

With WHOLE.json (bench/whole_program.py), also each whole-program ratio:
the command line as a process against its plain form, or against a C
program that does nothing for the start-up.

Usage: bench_table.py BENCH.json VANTREL-CLI [WHOLE.json]
"""
import json
import os
import subprocess
import sys
import tempfile

# Pairs "<case>/fast" and "<case>/plain", with the speed-up each must reach
# (None: shown, no target).
TARGETS = {
    "Digits/report-values": 10.0,
    "Digits/random-extended": 10.0,
    "Run/largest": 20.0,
    "Run/largest-5deg": 20.0,
    # Twice the sweep's points per second per core before the passes were
    # worked side by side: 9 times the plain forms' then.
    "SweepMixed1000": 2 * 9.0,
}
SWEEP_TARGET = 1.8        # runs per second, two workers over one
ALLOCATIONS_TARGET = 0    # per whole run
PEAK_MEMORY_TARGET = 1.1  # 10,000-point sweep over 1,000-point sweep

# Whole programs, by the start of their names in whole_program.py: plain
# over program (at least), or program over a C program doing nothing (at
# most). The speed-ups are twice what the program reached before the
# passes were worked side by side, as measured then against the same plain
# forms: a sweep 9 times the plain form's points per second per core, the
# slowest run 164 ms against 27 ms.
WHOLE_SPEEDUP_TARGETS = {
    "Slowest run": 2 * 164 / 27,
    "Sweep of 1,000 mixed points": 2 * 9.0,
}
WHOLE_STARTUP_TARGET = 1.5

# Against an earlier build (whole_program.py --before): earlier over this
# build, at least. The search that leaves certain passes undone was to make
# the slowest run 2.5 times, the mixed sweep 3 times and a design 5 times
# as fast as the build before it, and the default run no slower (within
# the 5 % a shared machine's noise takes).
WHOLE_BEFORE_TARGETS = {
    "Before: Slowest run": 2.5,
    "Before: Sweep of 1,000 mixed points": 3.0,
    "Before: Design": 5.0,
    "Before: Default run": 0.95,
}


def medians(path):
    with open(path) as f:
        data = json.load(f)
    result = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        # Benchmarks timed by the wall carry "/real_time" in their names.
        name = b["run_name"].removesuffix("/real_time")
        result[name] = b
    return result


def peak_memory_kib(cli, speeds):
    """Peak resident memory of a sweep over 10 widths x 10 angles x speeds."""
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "sweep.csv")
        args = [cli, "sweep", "--bead-width", "2:11:1", "--angle", "30:75:5", "--speed", speeds,
                "-j", "2", "-o", out]
        pid = os.spawnv(os.P_NOWAIT, cli, args)
        _, status, usage = os.wait4(pid, 0)
        if status != 0:
            sys.exit(f"sweep failed: {' '.join(args)}")
        return usage.ru_maxrss


def main():
    bench = medians(sys.argv[1])
    cli = sys.argv[2]
    rows = []
    failed = False

    def row(name, value, shown, target, goal, ok):
        nonlocal failed
        if target is None:
            rows.append((name, shown, "", ""))
            return
        failed |= not ok
        rows.append((name, shown, goal, "PASS" if ok else "FAIL"))

    cases = sorted({n.rsplit("/", 1)[0] for n in bench if n.endswith("/fast")})
    for case in cases:
        fast, plain = bench.get(case + "/fast"), bench.get(case + "/plain")
        if not fast or not plain:
            continue
        ratio = plain["real_time"] / fast["real_time"]
        times = f"{plain['real_time']:.4g} / {fast['real_time']:.4g} {fast['time_unit']}"
        target = TARGETS.get(case)
        row(f"{case}  ({times})", ratio, f"{ratio:.2f}x", target, f">= {target}x",
            target is not None and ratio >= target)

    one, two = bench.get("Sweep1000/workers:1"), bench.get("Sweep1000/workers:2")
    if one and two:
        r1, r2 = one["items_per_second"], two["items_per_second"]
        ratio = r2 / r1
        row(f"Sweep1000 runs per second, 2 workers / 1  ({r2:.0f} / {r1:.0f})", ratio, f"{ratio:.2f}x",
            SWEEP_TARGET, f">= {SWEEP_TARGET}x", ratio >= SWEEP_TARGET)

    for name in sorted(bench):
        if name.startswith("Run/") and name.endswith("/fast"):
            count = bench[name]["allocations"]
            row(f"{name}: allocations per run", count, f"{count:g}", ALLOCATIONS_TARGET,
                f"<= {ALLOCATIONS_TARGET}", count <= ALLOCATIONS_TARGET)

    # Passes a search integrates, per run of each set: the program's search
    # (certain passes left undone) beside the search with every pass done.
    for name in sorted(bench):
        if name.startswith("PassCounts/"):
            c = bench[name]
            shown = f"{c['exact_mean']:.2f} (max {c['exact_max']:g}) against {c['every_mean']:.2f} (max {c['every_max']:g})"
            rows.append((f"{name}: passes per run over {c['runs']:g} runs, mean (max)", shown, "", ""))

    parse = bench.get("ParseNumber/fields")
    if parse:
        ns = 1e9 / parse["items_per_second"]
        row("ParseNumber/fields: ns per text", ns, f"{ns:.1f}", None, "", True)

    if len(sys.argv) > 3:
        with open(sys.argv[3]) as f:
            whole = json.load(f)
        for w in whole:
            name, program, plain = w["name"], w["program_s"], w["plain_s"]
            if name.startswith("Earlier build, other work: "):
                ratio = plain / program
                row(f"{name}, earlier / this build  ({plain * 1e3:.4g} / {program * 1e3:.4g} ms)", ratio,
                    f"{ratio:.2f}x", None, "", True)
                continue
            if name.startswith("Before: "):
                ratio = plain / program
                target = next((t for prefix, t in WHOLE_BEFORE_TARGETS.items() if name.startswith(prefix)), None)
                row(f"{name}, earlier / this build  ({plain * 1e3:.4g} / {program * 1e3:.4g} ms)", ratio,
                    f"{ratio:.2f}x", target, f">= {target:.3g}x" if target else "",
                    target is not None and ratio >= target)
                continue
            times = f"({plain * 1e3:.4g} / {program * 1e3:.4g} ms)"
            if name.startswith("Start-up"):
                ratio = program / plain
                row(f"{name}  {times}", ratio, f"{ratio:.2f}x", WHOLE_STARTUP_TARGET,
                    f"<= {WHOLE_STARTUP_TARGET}x", ratio <= WHOLE_STARTUP_TARGET)
                continue
            ratio = plain / program
            target = next((t for prefix, t in WHOLE_SPEEDUP_TARGETS.items() if name.startswith(prefix)), None)
            row(f"{name}, plain / program  {times}", ratio, f"{ratio:.2f}x", target,
                f">= {target:.3g}x" if target else "", target is not None and ratio >= target)

    small = peak_memory_kib(cli, "1000:5500:500")  # 1,000 points
    large = peak_memory_kib(cli, "1000:5950:50")   # 10,000 points
    ratio = large / small
    row(f"Sweep peak memory, 10,000 / 1,000 points  ({large} / {small} KiB)", ratio, f"{ratio:.2f}x",
        PEAK_MEMORY_TARGET, f"<= {PEAK_MEMORY_TARGET}x", ratio <= PEAK_MEMORY_TARGET)

    width = max(len(r[0]) for r in rows)
    print(f"{'benchmark (plain / optimised)':<{width}}  {'ratio':>8}  {'target':>9}  result")
    for name, shown, goal, verdict in rows:
        print(f"{name:<{width}}  {shown:>8}  {goal:>9}  {verdict}")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
