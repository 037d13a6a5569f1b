"""Design for a target: which value of one input gives the wanted Hp, Q, Pmax, load or coat weight."""

from __future__ import annotations

import dataclasses
import warnings
from typing import Any, Dict, Iterable, List, Optional, Sequence, Tuple, Union

from . import _core
from ._arguments import real_number, thread_count
from ._colour import colour_values
from ._errors import INPUT_NOT_PROPER, ArgumentError, ArgumentTypeError, InputError, error_of
from ._run import run_texts
from ._texts import native_separator, native_unit
from ._vocabulary import (INPUT_NAMES, SOLVED_ON, TARGETS, VARIED, InputValue, QuantityName, SeparatorText,
                          SolveOnName, UnitName, VariedName)

# The keyword of the varied input's interval before it was renamed: `range`
# hid Python's builtin of that name inside the function and in the callers'
# habits. Still taken, with a DeprecationWarning, until the next major version.
DEPRECATED_BOUNDS_KEYWORD = "range"


@dataclasses.dataclass(frozen=True, repr=False)
class Solution:
    """One value of the varied input that reaches the target.

    value and text: the varied input (text is what reproduces the run when
    typed); on: what the design solved on, "continuous" or "grid";
    achieved: the target quantity there (on the continuous solution, its
    value at the texts; on the grid, the grid's run's); within_tolerance:
    False where no value comes closer (on the grid, where its value jumps
    across the target) and this is the nearer side; texts: the six input
    texts of the run (under a load, the gap that carries it); figures: the
    grid's run of the texts: q, hp, hp_ratio, pmax, x_pmax, load and the
    continuous solution's hp, pmax, x_pmax and load, in the run's unit,
    and the coat weights as a Result has them (None without the colour's
    density, the dry ones without its solids too; empty when that run does
    not solve, grid_error then says why); continuous: q, hp, pmax, x_pmax,
    load and the coat weights of the continuous solution at the texts
    (q = U * hp).
    """

    texts: Dict[str, str]
    text: str
    value: float
    achieved: float
    within_tolerance: bool
    figures: Dict[str, Optional[float]]
    continuous: Dict[str, Optional[float]] = dataclasses.field(default_factory=dict)
    on: str = "continuous"
    grid_error: Optional[str] = None

    def __repr__(self) -> str:
        return f"<vantrel.Solution {self.text} achieved={self.achieved!r}>"


class Design(List[Solution]):
    """The solutions of vantrel.design, in increasing order of the varied
    input: a list of Solution, empty when the target lies outside what the
    range reaches. reached: (least, greatest) value of the quantity over the
    scan; runs: how many runs of the grid it took; on: "continuous" or
    "grid".
    """

    def __init__(self, solutions: Iterable[Solution], reached: Tuple[float, float], runs: int,
                 on: str = "continuous") -> None:
        super().__init__(solutions)
        self.reached = reached
        self.runs = runs
        self.on = on

    def __repr__(self) -> str:
        if not self:
            return f"<vantrel.Design no solution; the range reaches {self.reached[0]!r} to {self.reached[1]!r}>"
        return f"<vantrel.Design {len(self)} solution(s): {', '.join(s.text for s in self)}>"


def _target_value(quantity: str, value: object, unit: object, decimal_separator: object) -> float:
    """A target's value: a number in the run's unit, or a text with a unit of its quantity's kind."""
    if not isinstance(value, str):
        return real_number("target", value)
    read, problem = _core.figure_value(_core.DesignQuantity.__members__[quantity], value, native_unit(unit),
                                       native_separator(decimal_separator))
    if read is None:
        reason = problem or "must be a number, in the run's unit or with a unit of its kind"
        raise ArgumentError("target", f"target {reason} (target={(quantity, value)!r})")
    return read


def design(vary: VariedName, bounds: Optional[Sequence[float]] = None,
           target: Optional[Tuple[QuantityName, Union[float, str]]] = None, unit: UnitName = "mm",
           load: Optional[float] = None, workers: Optional[int] = None, decimal_separator: SeparatorText = ".",
           on: SolveOnName = "continuous", solids: Optional[InputValue] = None,
           density: Optional[InputValue] = None, **inputs: Optional[InputValue]) -> Design:
    """Finds every value of `vary` within `bounds` = (a, b) whose run reaches `target` = (quantity, value).

    vary: one of bead_width, gap, thickness, angle, speed, viscosity or load
    (N/m; the runs are then load-controlled). target: ("hp", 0.012) and the
    like, the quantity one of "hp", "q", "pmax", "load", "coat_weight" (of
    the wet colour) or "dry_coat_weight", its value a number in the run's
    unit (hp in mm or cm, q in mm3/s.mm or cm3/s.cm, pmax in Pa, load in
    N/m, coat weights in g/m2) or a text with any unit of its kind, as
    `vantrel-cli design --target` takes it: ("hp", "10.4um"), ("pmax",
    "1.5kPa"), ("load", "0.3kN/m"), ("coat_weight", "12g/m2"). The other
    inputs as for vantrel.run; load= makes every run find the gap that
    carries it; solids= and density= are the colour's, as for vantrel.run:
    a coat weight as the target needs density=, the dry one solids= too.

    on="continuous" (the default) meets the target on the model's
    continuous solution of the gap shape: the bounds are scanned in 1024
    steps, halved where the trend turns, with every extremum located, so
    that each crossing of the trend is one solution, refined to 1e-12 of
    the target; the grid is run once at each, its figures beside the
    continuous ones. on="grid" meets it on the grid's own runs: 256 steps,
    every crossing refined to 1e-9, as `vantrel-cli design --on grid`.
    Returns a Design: the list of solutions. Raises InputError or
    CalculationError when no point of the scan can be run.

    Arguments that make no design are refused before any run, for the
    reasons `vantrel-cli design` gives: ArgumentError for equal or
    non-finite bounds, a non-finite target, the gap varied or the load
    as target under a load, load= beside vary="load", and a coat weight
    as target without the density (or for the dry one the solids);
    InputError for a load that is no finite number and for solids or a
    density that is no value of its own; ArgumentTypeError for a bool or a
    text where a number belongs.

    range= is the former name of bounds=: still taken, with a
    DeprecationWarning, and its refusals name it as before.
    """
    bounds_keyword, bounds = _bounds_argument(bounds, inputs)
    if target is None:
        raise ArgumentTypeError("target", "design() needs target=(quantity, value)")
    if not isinstance(vary, str) or vary not in VARIED:
        raise ArgumentError("vary", f"vary must be one of {', '.join(VARIED)}, not {vary!r}")
    quantity, value = _pair("target", target)
    if not isinstance(quantity, str) or quantity not in TARGETS:
        raise ArgumentError("target", f"the target's quantity must be one of {', '.join(TARGETS)}, not {quantity!r}")
    value = _target_value(quantity, value, unit, decimal_separator)
    start, stop = (real_number(bounds_keyword, v) for v in _pair(bounds_keyword, bounds))
    unknown = set(inputs) - set(INPUT_NAMES)
    if unknown:
        raise ArgumentTypeError(sorted(unknown)[0], f"unknown input(s): {', '.join(sorted(unknown))}")
    if vary in inputs:
        raise ArgumentError(vary, f"{vary} is varied: give its {bounds_keyword} only")
    if load is not None and inputs.get("gap") is not None:
        raise ArgumentError("load", "give either gap or load, not both")
    if not isinstance(on, str) or on not in SOLVED_ON:
        raise ArgumentError("on", f"on must be one of {', '.join(SOLVED_ON)}, not {on!r}")
    threads = thread_count("workers", workers)
    texts = run_texts(unit, decimal_separator, inputs)
    load_value = None if load is None else real_number("load", load)
    solids_value, density_value = colour_values(decimal_separator, solids, density)
    native = dict(unit=native_unit(unit), texts=texts, load=load_value, vary=_core.DesignInput.__members__[vary],
                  start=start, stop=stop, target=_core.DesignQuantity.__members__[quantity], value=value,
                  decimal_separator=native_separator(decimal_separator), solids=solids_value,
                  density=density_value)
    problem = _core.check_design(**native)
    if problem is not None:
        argument, reason, input_refused = problem
        name = bounds_keyword if argument == _core.DesignArgument.range else argument.name
        given = {"vary": vary, "target": target, "load": load, bounds_keyword: bounds, "solids": solids,
                 "density": density}[name]
        if input_refused:
            error = InputError(INPUT_NOT_PROPER)
            error.reason = f"{name} {reason} ({name}={given!r})"
            raise error
        raise ArgumentError(name, f"{name} {reason} ({name}={given!r})")
    status, message, found, least, greatest, runs, explanation = _core.design(**native, workers=threads,
                                                                              on=_core.SolveOn.__members__[on])
    if status in (_core.DesignStatus.input_refused, _core.DesignStatus.failed):
        raise error_of(status.name, message, explanation=explanation)
    solutions = [Solution(texts=dict(zip(INPUT_NAMES, run_texts_)), text=text, value=varied, achieved=achieved,
                          within_tolerance=within, figures=figures, continuous=continuous, on=on,
                          grid_error=grid_error)
                 for run_texts_, text, varied, achieved, within, figures, continuous, grid_error in found]
    return Design(solutions, (least, greatest), runs, on)


def _bounds_argument(bounds: object, inputs: Dict[str, Any]) -> Tuple[str, Any]:
    """The keyword the interval was given by, and the interval: bounds=, or
    the deprecated range= (taken out of the inputs)."""
    if DEPRECATED_BOUNDS_KEYWORD not in inputs:
        if bounds is None:
            raise ArgumentTypeError("bounds", "design() needs bounds=(a, b): the interval of the varied input")
        return "bounds", bounds
    old = inputs.pop(DEPRECATED_BOUNDS_KEYWORD)
    if bounds is not None:
        raise ArgumentTypeError("bounds", "give bounds=(a, b) only: range= is its former name")
    # stacklevel 3: the warning names the caller's line, not this module's.
    warnings.warn("vantrel.design(range=...) is deprecated: use bounds=(a, b); range= goes in the next major "
                  "version", DeprecationWarning, stacklevel=3)
    return DEPRECATED_BOUNDS_KEYWORD, old


def _pair(name: str, value: object) -> Tuple[Any, Any]:
    """The two items of bounds=(a, b) or target=(quantity, value)."""
    if isinstance(value, (str, bytes)) or not hasattr(value, "__len__") or not hasattr(value, "__getitem__"):
        raise ArgumentTypeError(name, f"{name} must be a pair (a tuple or a list of two), not {type(value).__name__}")
    if len(value) != 2:
        raise ArgumentError(name, f"{name} must be a pair, not {len(value)} items")
    return value[0], value[1]
