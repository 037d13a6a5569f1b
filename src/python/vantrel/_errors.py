"""The exceptions of a run: each carries the program's own message."""

from __future__ import annotations

from typing import TYPE_CHECKING, Dict, Literal, Optional, Tuple

if TYPE_CHECKING:
    from ._result import Result

FaultName = Literal["division_by_zero", "invalid_operation", "overflow"]

INPUT_NOT_PROPER = "Input data is not proper, try again!"

# What the native run says about why it gave no results: (the refused
# input's keyword, the reason line) or (the fault's name, its likely cause).
Explanation = Optional[Tuple[str, str]]

_FLOATING_POINT_FAULTS: Tuple[FaultName, ...] = ("division_by_zero", "invalid_operation", "overflow")


class VantrelError(Exception):
    """A run that did not give its results (str(error) is the program's
    message), or arguments that make no run (str(error) says why)."""

    def __init__(self, message: str) -> None:
        super().__init__(message)
        self.message = message


class ArgumentError(VantrelError, ValueError):
    """An argument whose value makes no run, sweep or design; str(error)
    names it and says why ("range must be two different finite numbers,
    not (45.0, 45.0)"). argument: its keyword."""

    def __init__(self, argument: str, message: str) -> None:
        super().__init__(message)
        self.argument = argument


class ArgumentTypeError(VantrelError, TypeError):
    """An argument of a type the module does not take (bytes for a text, a
    bool for a number, a set for a sweep's values). argument: its keyword."""

    def __init__(self, argument: str, message: str) -> None:
        super().__init__(message)
        self.argument = argument


class ClusterError(VantrelError, TimeoutError):
    """A Dask cluster that cannot take the sweep: no worker joined it within
    the timeout."""


class InputError(VantrelError, ValueError):
    """The inputs were refused: "Input data is not proper, try again!".

    reason: where the module knows it, which input and why (a unit that
    does not fit the input, a load that is no finite number); else None.
    """

    reason: Optional[str] = None


class CalculationError(VantrelError, ArithmeticError):
    """The calculation ended in a floating-point fault or a search that did not end.

    kind: "floating_point" or "convergence".
    fault: for "floating_point", which one came first: "division_by_zero",
    "invalid_operation" or "overflow"; else None.
    cause: the likely cause in the run's conditions, as the command line
    writes it ("Likely cause: the minimum gap is 0."); None when unknown.
    """

    def __init__(self, message: str, fault: Optional[str] = None, cause: Optional[str] = None) -> None:
        super().__init__(message)
        self.fault: Optional[FaultName] = next((f for f in _FLOATING_POINT_FAULTS if f == fault), None)
        self.kind: Literal["floating_point", "convergence"] = "floating_point" if self.fault else "convergence"
        self.cause = cause or None


class ReportError(VantrelError, OSError):
    """The report could not be created ("File can not open!") or written ("I/O エラー (28)" ...).

    filename: the report's path; errno and strerror: the system's error
    code and its description ("No such file or directory"), None where the
    system gave none (a name too long for the program, another run writing
    the report). result: the run's Result when the calculation itself ended
    (a later writing phase could not reopen the report); else None.
    """

    def __init__(self, message: str, result: Optional[Result] = None, filename: object = None,
                 errno: Optional[int] = None, strerror: Optional[str] = None) -> None:
        VantrelError.__init__(self, message)
        self.result = result
        self.filename = filename
        # None where the system gave no error, as OSError has it.
        self.errno = errno or None  # type: ignore[assignment]
        self.strerror = strerror or None  # type: ignore[assignment]

    def __str__(self) -> str:
        return self.message


class NoSolutionError(VantrelError):
    """No value of the model's range gives what was asked: no gap carries the
    load ("No gap from 0.0001 to 5 mm carries 50 N/m on the continuous
    solution: the range carries ...")."""


def error_of(status: str, message: str, result: Optional[Result] = None,
             report: Optional[Tuple[object, int, str]] = None, explanation: Explanation = None) -> VantrelError:
    """The exception for a run that did not complete, from its outcome.

    report: for a run with a report, (path, system error code, its
    description) as the run gives them. explanation: what the run says
    about why (see Explanation).
    """
    if status == "not_carried":
        return NoSolutionError(message)
    if status == "input_refused":
        error = InputError(message)
        if explanation is not None:
            error.reason = explanation[1]
        return error
    if status == "failed" and explanation is not None:
        return CalculationError(message, *explanation)
    # What else ends a run is the report's creation, reopening, writing or
    # closing.
    return ReportError(message, result, *(report or ()))
