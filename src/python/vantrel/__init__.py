"""Vantrel: the blade coater's lubrication flow, from Python.

    import vantrel
    r = vantrel.run(angle=45)             # a Result: r.q, r.hp, r.x, r.p, r.v ...
    table = vantrel.sweep(angle=[30, 45, 60], speed=numpy.linspace(500, 2500, 5))

Every number is the one the program's report, node table and sweep CSV
hold, to the last bit. See docs/python.md.
"""

from ._errors import CalculationError, InputError, ReportError, VantrelError
from ._result import Result
from ._run import run
from ._sweep import sweep

__all__ = ["run", "sweep", "Result", "VantrelError", "InputError", "CalculationError", "ReportError"]
