"""One run, with or without its report."""

import os

from . import _core
from ._errors import error_of
from ._result import Result
from ._texts import INPUT_NAMES, check_separator, check_unit, default_text, text_of


def run_texts(unit, decimal_separator, inputs):
    """The six texts of a run: each given input as a text, the others the window's defaults."""
    check_unit(unit)
    check_separator(decimal_separator)
    texts = []
    for index, name in enumerate(INPUT_NAMES):
        value = inputs.get(name)
        texts.append(default_text(index, decimal_separator) if value is None else text_of(name, value, decimal_separator))
    return texts


def run(unit="mm", bead_width=None, gap=None, thickness=None, angle=None, speed=None, viscosity=None,
        report=None, decimal_separator="."):
    """Runs the calculation of one set of conditions and returns its Result.

    Each input is a text, read exactly as the window reads its field (with
    `decimal_separator`), or a number, read through its shortest round-trip
    text; a missing one takes the window's default. With report="path" the
    byte-exact report is written too. Raises InputError, CalculationError
    or ReportError with the program's message; a refused run leaves an
    existing report untouched.
    """
    inputs = dict(bead_width=bead_width, gap=gap, thickness=thickness, angle=angle, speed=speed,
                  viscosity=viscosity)
    texts = run_texts(unit, decimal_separator, inputs)
    path = None if report is None else os.fsdecode(os.fspath(report))
    status, message, fields = _core.run(unit, texts, path, decimal_separator)
    result = None if fields is None else Result(fields)
    if status != "completed":
        raise error_of(status, message, result)
    return result
