"""Vantrel: the blade coater's lubrication flow, from Python.

    import vantrel
    r = vantrel.run(angle=45)             # a Result: r.q, r.hp, r.x, r.p, r.v ...
    table = vantrel.sweep(angle=[30, 45, 60], speed=numpy.linspace(500, 2500, 5))   # a pandas.DataFrame
    r = vantrel.run(load=0.3, speed=3000)   # the gap that carries 0.3 N/m
    r = vantrel.run(fluid=vantrel.PowerLaw(consistency=0.5, index=0.6))   # r.fluid.hp ...
    d = vantrel.design(vary="angle", bounds=(10, 80), target=("hp", 0.0104))   # d[0].value ...

Every number is the one the program's report, node table and sweep CSV
hold, to the last bit. See docs/python.md.
"""

from ._core import __version__
from ._design import Design, Solution, design
from ._errors import (ArgumentError, ArgumentTypeError, CalculationError, ClusterError, InputError, NoSolutionError,
                      ReportError, VantrelError)
from ._models import BladeFigures, Carreau, FlexibleBlade, FluidFigures, PowerLaw
from ._result import Result
from ._run import run
from ._sweep import sweep

__all__ = [
    "run", "sweep", "design", "Result", "Design", "Solution",
    "PowerLaw", "Carreau", "FlexibleBlade", "FluidFigures", "BladeFigures",
    "VantrelError", "InputError", "CalculationError", "ReportError", "NoSolutionError",
    "ArgumentError", "ArgumentTypeError", "ClusterError",
    "__version__",
]
