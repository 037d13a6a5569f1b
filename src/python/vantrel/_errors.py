"""The exceptions of a run: each carries the program's own message."""

DIVISION_BY_ZERO = "0 による浮動小数点数除算"
INVALID_OPERATION = "不正な浮動小数点数演算命令"
OVERFLOW = "浮動小数点数のオーバーフロー"
SEARCH_DID_NOT_END = "Pressure solution does not converge!"
INPUT_NOT_PROPER = "Input data is not proper, try again!"

_FAULTS = {
    DIVISION_BY_ZERO: "division_by_zero",
    INVALID_OPERATION: "invalid_operation",
    OVERFLOW: "overflow",
}


class VantrelError(Exception):
    """A run that did not give its results; str(error) is the program's message."""

    def __init__(self, message):
        super().__init__(message)
        self.message = message


class InputError(VantrelError, ValueError):
    """The inputs were refused: "Input data is not proper, try again!"."""


class CalculationError(VantrelError, ArithmeticError):
    """The calculation ended in a floating-point fault or a search that did not end.

    kind: "floating_point" or "convergence".
    fault: for "floating_point", which one came first: "division_by_zero",
    "invalid_operation" or "overflow"; else None.
    """

    def __init__(self, message):
        super().__init__(message)
        self.fault = _FAULTS.get(message)
        self.kind = "floating_point" if self.fault else "convergence"


class ReportError(VantrelError, OSError):
    """The report could not be created ("File can not open!") or written ("I/O エラー (28)" ...).

    result: the run's Result when the calculation itself ended (a later
    writing phase could not reopen the report); else None.
    """

    def __init__(self, message, result=None):
        VantrelError.__init__(self, message)
        self.result = result

    def __str__(self):
        return self.message


class NoSolutionError(VantrelError):
    """No value of the model's range gives what was asked: no gap carries the
    load ("No gap from 0.0001 to 5 mm carries 2 N/m: the range carries ...")."""


def error_of(status, message, result=None):
    """The exception for a run that did not complete, from its outcome."""
    if status == "not_carried":
        return NoSolutionError(message)
    if status == "input_refused" or message == INPUT_NOT_PROPER:
        return InputError(message)
    if status in ("file_not_created", "later_phase_open_failed"):
        return ReportError(message, result)
    if message in _FAULTS or message == SEARCH_DID_NOT_END:
        return CalculationError(message)
    # What else ends a run is the report's writing or closing.
    return ReportError(message)
