"""One run, with or without its report."""

import os

from . import _core
from ._errors import INPUT_NOT_PROPER, ArgumentError, ArgumentTypeError, InputError, error_of
from ._result import Result
from ._texts import INPUT_NAMES, check_separator, check_unit, converted_text, default_text, text_of


def run_texts(unit, decimal_separator, inputs):
    """The six texts of a run: each given input as a text, the others the window's defaults."""
    check_unit(unit)
    check_separator(decimal_separator)
    texts = []
    for index, name in enumerate(INPUT_NAMES):
        value = inputs.get(name)
        if value is None:
            texts.append(default_text(index, decimal_separator))
            continue
        text, problem = converted_text(index, text_of(name, value, decimal_separator), unit, decimal_separator)
        if problem:
            error = InputError(INPUT_NOT_PROPER)
            error.reason = f'{name} "{value}": {problem}'
            raise error
        texts.append(text)
    return texts


def gap_for_load(unit, texts, load, decimal_separator):
    """The texts of the run whose gap carries `load` (N/m), and whether it carries it within the tolerance."""
    status, message, found, within = _core.gap_for_load(unit, texts, text_of("load", load, decimal_separator),
                                                        decimal_separator)
    if status != "found":
        raise error_of(status, message)
    return found, within


def report_path(report):
    """The report's path as the system's bytes: any str or bytes path the
    operating system takes (a name that is no UTF-8, decoded by Python
    with surrogate escapes, is the file of those bytes)."""
    try:
        path = os.fspath(report)
    except TypeError:
        raise ArgumentTypeError("report", f"report must be a path (str, bytes or os.PathLike), "
                                          f"not {type(report).__name__}") from None
    try:
        return path, os.fsencode(path)
    except UnicodeEncodeError as e:
        raise ArgumentError("report", f"report {path!r} is no file name: {e.reason} at position {e.start}") from None


def run(unit="mm", bead_width=None, gap=None, thickness=None, angle=None, speed=None, viscosity=None,
        report=None, decimal_separator=".", load=None):
    """Runs the calculation of one set of conditions and returns its Result.

    Each input is a text, read exactly as the window reads its field (with
    `decimal_separator`), or a number, read through its shortest round-trip
    text; a missing one takes the window's default. A text may end in an
    engineering unit ("1500m/min", "20um", "50mPa.s"): the run reads the
    shortest text of the value in its unit. With report="path" the
    byte-exact report is written too. Raises InputError, CalculationError
    or ReportError with the program's message (a ReportError carries the
    path, the system's error code and its description as an OSError does);
    a refused run leaves an existing report untouched. report may be any
    path the system takes, bytes that are no UTF-8 among them.

    load (N/m), in place of gap: the blade is pressed on with this load per
    unit width, and the run is that of the gap that carries it (result.gap_text;
    the report holds it as if typed). NoSolutionError when no gap of the
    model's range carries it.
    """
    if load is not None and gap is not None:
        raise ArgumentError("load", "give either gap or load, not both")
    inputs = dict(bead_width=bead_width, gap=gap, thickness=thickness, angle=angle, speed=speed,
                  viscosity=viscosity)
    texts = run_texts(unit, decimal_separator, inputs)
    within = None
    if load is not None:
        texts, within = gap_for_load(unit, texts, load, decimal_separator)
    path, native_path = (None, None) if report is None else report_path(report)
    status, message, fields, problem = _core.run(unit, texts, native_path, decimal_separator)
    if fields is not None:
        fields["gap_text"] = texts[1]
        if within is not None:
            # False when the grid's load jumps across the one asked for
            # between neighbouring gaps: the run is that of the nearer one.
            fields["load_within_tolerance"] = within
    result = None if fields is None else Result(fields)
    if status != "completed":
        raise error_of(status, message, result, None if problem is None else (path, *problem))
    return result
