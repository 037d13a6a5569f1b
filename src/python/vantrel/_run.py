"""One run, with or without its report."""

from __future__ import annotations

import dataclasses
import os
from typing import Any, List, Mapping, NamedTuple, Optional, Tuple, Union

from . import _core
from ._colour import colour_values
from ._errors import INPUT_NOT_PROPER, ArgumentError, ArgumentTypeError, InputError, error_of
from ._models import FlexibleBlade, Fluid, check_models, model_request, solve_models
from ._result import Result
from ._texts import check_separator, check_unit, converted_text, default_text, native_separator, native_unit, text_of
from ._vocabulary import INPUT_NAMES, SOLVED_ON, InputValue, SeparatorText, SolveOnName, UnitName

# A report's name: any path the system takes.
ReportPath = Union[str, bytes, "os.PathLike[str]", "os.PathLike[bytes]"]


def run_texts(unit: str, decimal_separator: str, inputs: Mapping[str, object]) -> List[str]:
    """The six texts of a run: each given input as a text, the others the window's defaults."""
    check_unit(unit)
    check_separator(decimal_separator)
    texts = []
    for name in INPUT_NAMES:
        value = inputs.get(name)
        if value is None:
            texts.append(default_text(name, decimal_separator))
            continue
        text, problem = converted_text(name, text_of(name, value, decimal_separator), unit, decimal_separator)
        if problem:
            error = InputError(INPUT_NOT_PROPER)
            error.reason = f'{name} "{value}": {problem}'
            raise error
        texts.append(text)
    return texts


class FoundGap(NamedTuple):
    """The gap a load's search found: the run's texts with it in place, its
    value in the run's unit, and whether it carries the load within the
    search's tolerance."""

    texts: List[str]
    gap: float
    within: bool


def check_solve_on(on: object) -> str:
    """`on` as given, when it names what a load's gap can be solved on."""
    if not isinstance(on, str) or on not in SOLVED_ON:
        raise ArgumentError("on", f"on must be one of {', '.join(SOLVED_ON)}, not {on!r}")
    return on


def gap_for_load(unit: str, texts: List[str], load: object, decimal_separator: str, on: str) -> FoundGap:
    """The gap that carries `load` (N/m) on the continuous solution or on the grid (`on`)."""
    status, message, found, within, gap, explanation = _core.gap_for_load(
        native_unit(unit), texts, text_of("load", load, decimal_separator), native_separator(decimal_separator),
        _core.SolveOn.__members__[on])
    if status != _core.GapForLoadStatus.found:
        raise error_of(status.name, message, explanation=explanation)
    return FoundGap(found, gap, within)


def report_path(report: Any) -> Tuple[Union[str, bytes], bytes]:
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


def run(unit: UnitName = "mm", bead_width: Optional[InputValue] = None, gap: Optional[InputValue] = None,
        thickness: Optional[InputValue] = None, angle: Optional[InputValue] = None,
        speed: Optional[InputValue] = None, viscosity: Optional[InputValue] = None,
        report: Optional[ReportPath] = None, decimal_separator: SeparatorText = ".",
        load: Optional[InputValue] = None, fluid: Optional[Fluid] = None,
        blade: Optional[FlexibleBlade] = None, on: SolveOnName = "continuous",
        solids: Optional[InputValue] = None, density: Optional[InputValue] = None) -> Result:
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
    the report holds it as if typed). on="continuous" (the default) finds
    that gap on the model's continuous solution, and the run gives the
    grid's figures there beside it (result.load_gap, result.hp_continuous
    ...); on="grid" finds the gap at which the grid's own load equals it.
    NoSolutionError when no gap of the model's range carries it;
    CalculationError when the continuous solution faults on the inputs.

    fluid=vantrel.PowerLaw(...) or vantrel.Carreau(...): result.fluid holds
    that liquid's continuous solution on the run's rigid blade;
    blade=vantrel.FlexibleBlade(...): result.blade holds the flexible
    blade's equilibrium with the run's liquid (or that one). Both None when
    not asked for; the grid's figures are the run's as ever. Their inputs
    are refused before the run (InputError with the keyword and the reason,
    ArgumentError for a choice that makes no model).

    solids (mass fraction, 0 < s <= 1) and density (kg/m3 of the wet
    colour), each a number or a text as `vantrel-cli --solids` and
    `--density` take it ("65%", "1.6g/cm3"): the coat weights of the film,
    wet (density x Hp) and dry (solids x wet), in g/m2 beside the grid's
    and the continuous solution's Hp; a coat weight without what it needs
    is None. The density also gives the inertia warning's Reynolds number,
    which otherwise takes 1000 kg/m3 and says so. The report stays the
    grid's as ever.
    """
    if load is not None and gap is not None:
        raise ArgumentError("load", "give either gap or load, not both")
    check_solve_on(on)
    if load is None and on != "continuous":
        raise ArgumentError("on", f"on={on!r} says what a load's gap is solved on: give load= too")
    inputs = dict(bead_width=bead_width, gap=gap, thickness=thickness, angle=angle, speed=speed,
                  viscosity=viscosity)
    texts = run_texts(unit, decimal_separator, inputs)
    solids_value, density_value = colour_values(decimal_separator, solids, density)
    found = None
    if load is not None:
        found = gap_for_load(unit, texts, load, decimal_separator, on)
        texts = found.texts
    models = model_request(fluid, blade, decimal_separator)
    if models is not None:
        check_models(unit, texts, decimal_separator, models)
    path, native_path = (None, None) if report is None else report_path(report)
    status, message, fields, problem, explanation = _core.run(native_unit(unit), texts, native_path,
                                                              native_separator(decimal_separator), solids_value,
                                                              density_value)
    # within is False when the grid's load jumps across the one asked for
    # between neighbouring gaps: the run is that of the nearer one.
    result = None if fields is None else Result(**fields, gap_text=texts[INPUT_NAMES.index("gap")],
                                                load_within_tolerance=None if found is None else found.within,
                                                load_solved_on=None if found is None else on,
                                                load_gap=None if found is None else found.gap)
    if status != _core.RunEnd.completed:
        raise error_of(status.name, message, result, None if problem is None else (path, *problem), explanation)
    assert result is not None
    if models is not None:
        fluid_figures, blade_figures = solve_models(unit, texts, decimal_separator, models)
        result = dataclasses.replace(result, fluid=fluid_figures, blade=blade_figures)
    return result
