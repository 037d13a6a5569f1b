"""Design for a target: which value of one input gives the wanted Hp, Q, Pmax or load."""

from . import _core
from ._arguments import real_number, thread_count
from ._errors import INPUT_NOT_PROPER, ArgumentError, ArgumentTypeError, InputError, error_of
from ._run import run_texts
from ._texts import INPUT_NAMES

VARIED = INPUT_NAMES + ("load",)
TARGETS = ("hp", "q", "pmax", "load")


class Solution:
    """One value of the varied input that reaches the target.

    value and text: the varied input (text is what reproduces the run when
    typed); achieved: the target quantity of that run; within_tolerance:
    False where the grid's value jumps across the target and this is the
    nearer side; texts: the six input texts of the run (under a load, the
    gap that carries it); figures: q, hp, hp_ratio, pmax, x_pmax, load and
    the continuous solution's hp, pmax, x_pmax and load, in the run's unit.
    """

    def __init__(self, texts, text, value, achieved, within, figures):
        self.texts = dict(zip(INPUT_NAMES, texts))
        self.text = text
        self.value = value
        self.achieved = achieved
        self.within_tolerance = within
        self.figures = figures

    def __repr__(self):
        return f"<vantrel.Solution {self.text} achieved={self.achieved!r}>"


class Design(list):
    """The solutions of vantrel.design, in increasing order of the varied
    input: a list of Solution, empty when the target lies outside what the
    range reaches. reached: (least, greatest) value of the quantity over the
    scan; runs: how many runs it took.
    """

    def __init__(self, solutions, reached, runs):
        super().__init__(solutions)
        self.reached = reached
        self.runs = runs

    def __repr__(self):
        if not self:
            return f"<vantrel.Design no solution; the range reaches {self.reached[0]!r} to {self.reached[1]!r}>"
        return f"<vantrel.Design {len(self)} solution(s): {', '.join(s.text for s in self)}>"


def design(vary, range, target, unit="mm", load=None, workers=None, decimal_separator=".", **inputs):
    """Finds every value of `vary` within `range` = (a, b) whose run reaches `target` = (quantity, value).

    vary: one of bead_width, gap, thickness, angle, speed, viscosity or load
    (N/m; the runs are then load-controlled). target: ("hp", 0.012) and the
    like, the quantity one of "hp", "q", "pmax", "load", its value in the
    run's unit (hp in mm or cm, q in mm3/s.mm or cm3/s.cm, pmax in Pa, load
    in N/m). The other inputs as for vantrel.run; load= makes every run find
    the gap that carries it. The range is scanned in 256 steps and every
    crossing refined with the root finder of a load-controlled run, as
    `vantrel-cli design` does. Returns a Design: the list of solutions.
    Raises InputError or CalculationError when no point of the scan can be run.

    Arguments that make no design are refused before any run, for the
    reasons `vantrel-cli design` gives: ArgumentError for equal or
    non-finite range ends, a non-finite target, the gap varied or the load
    as target under a load, and load= beside vary="load"; InputError for a
    load that is no finite number; ArgumentTypeError for a bool or a text
    where a number belongs.
    """
    if not isinstance(vary, str) or vary not in VARIED:
        raise ArgumentError("vary", f"vary must be one of {', '.join(VARIED)}, not {vary!r}")
    quantity, value = _pair("target", target)
    if not isinstance(quantity, str) or quantity not in TARGETS:
        raise ArgumentError("target", f"the target's quantity must be one of {', '.join(TARGETS)}, not {quantity!r}")
    value = real_number("target", value)
    start, stop = (real_number("range", v) for v in _pair("range", range))
    unknown = set(inputs) - set(INPUT_NAMES)
    if unknown:
        raise ArgumentTypeError(sorted(unknown)[0], f"unknown input(s): {', '.join(sorted(unknown))}")
    if vary in inputs:
        raise ArgumentError(vary, f"{vary} is varied: give its range only")
    if load is not None and inputs.get("gap") is not None:
        raise ArgumentError("load", "give either gap or load, not both")
    threads = thread_count("workers", workers)
    texts = run_texts(unit, decimal_separator, inputs)
    load_value = None if load is None else real_number("load", load)
    status, message, found, least, greatest, runs = _core.design(
        unit, texts, load_value, VARIED.index(vary), start, stop, TARGETS.index(quantity), value,
        decimal_separator, threads)
    if status == "argument_refused":
        name = message.split(" ", 1)[0]
        given = {"vary": vary, "range": range, "target": target, "load": load}[name]
        raise ArgumentError(name, f"{message} ({name}={given!r})")
    if status == "load_refused":
        error = InputError(INPUT_NOT_PROPER)
        error.reason = f"{message} (load={load!r})"
        raise error
    if status in ("input_refused", "failed"):
        raise error_of(status, message)
    return Design([Solution(*s) for s in found], (least, greatest), runs)


def _pair(name, value):
    """The two items of range=(a, b) or target=(quantity, value)."""
    if isinstance(value, (str, bytes)) or not hasattr(value, "__len__") or not hasattr(value, "__getitem__"):
        raise ArgumentTypeError(name, f"{name} must be a pair (a tuple or a list of two), not {type(value).__name__}")
    if len(value) != 2:
        raise ArgumentError(name, f"{name} must be a pair, not {len(value)} items")
    return value[0], value[1]

