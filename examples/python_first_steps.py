#!/usr/bin/python3
"""A first run, its profiles, a sweep of the blade angle and a design: the examples of docs/python.md.

Run it with the module importable (PYTHONPATH=build/python from a build
tree, nothing once it is installed). With matplotlib it also saves the
profiles and the sweep as a PNG: python_first_steps.py [picture.png]
"""

import sys

import numpy as np

import vantrel

# One run in millimetres: the defaults, with a steeper blade.
result = vantrel.run(unit="mm", angle=45)
print(result)
print(f"coating thickness {result.hp:.6g} mm from a gap of 0.02 mm, at Q = {result.q:.6g} mm3/s.mm")
peak = int(np.argmax(result.p))
print(f"pressure peak {result.p[peak]:.6g} Pa at node {peak}, x = {result.x[peak]:.4g} mm")

# A refused input raises with the program's own message.
try:
    vantrel.run(angle="sixty")
except vantrel.InputError as error:
    print("refused:", error)

# The blade angle from 30 to 80 degrees at three gaps: 33 points on every
# core. (Hp does not depend on the speed at a fixed gap: a sweep over speed
# shows the same Hp at every speed, and its pressure growing with it.)
table = vantrel.sweep(angle=np.linspace(30, 80, 11), gap=[0.01, 0.02, 0.04])
print(table[["theta (deg)", "H0 (mm)", "Hp (mm)", "Pmax (Pa)", "status"]].head())

# Which blade angle between 10 and 80 degrees gives a coating of 10.4 um?
design = vantrel.design(vary="angle", bounds=(10, 80), target=("hp", 0.0104))
print("blade angle for Hp = 0.0104 mm:", ", ".join(f"{s.value:.4g} deg" for s in design))

if len(sys.argv) > 1:
    try:
        import matplotlib
    except ImportError:
        sys.exit("matplotlib is not installed (Debian: python3-matplotlib): no picture written")
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    fig, (pressure, sweep) = plt.subplots(1, 2, figsize=(11, 4))
    pressure.plot(result.x, result.p)
    pressure.set_xlabel("x (mm)")
    pressure.set_ylabel("P (Pa)")
    gradient = pressure.twinx()
    gradient.plot(result.x, result.dpdx, color="tab:orange")
    gradient.set_ylabel("dP/dx (Pa/mm)")
    for gap, rows in table.groupby("H0 (mm)"):
        sweep.plot(rows["theta (deg)"], rows["Hp (mm)"], marker="o", label=f"H0 = {gap:g} mm")
    sweep.set_xlabel("blade angle (deg)")
    sweep.set_ylabel("Hp (mm)")
    sweep.legend()
    fig.tight_layout()
    fig.savefig(sys.argv[1])
    print("saved", sys.argv[1])
