"""Checks of the arguments that are no input texts: numbers, thread counts.

Each refusal is an error of the module's own that names the argument and
says why; the design's own checks (range, target, load) are the command
line's, made in the native part.
"""

from __future__ import annotations

import numbers

from . import _core
from ._errors import ArgumentError, ArgumentTypeError


def is_bool(value: object) -> bool:
    """True and numpy.True_ are no numbers here: True is no length."""
    return isinstance(value, bool) or type(value).__name__ == "bool_"


def real_number(name: str, value: object) -> float:
    """value as a float; a bool, a text or anything else that is no real number is refused."""
    if is_bool(value):
        raise ArgumentTypeError(name, f"{name} must be a number, not a bool ({value!r})")
    if not isinstance(value, numbers.Real):
        raise ArgumentTypeError(name, f"{name} must be a number, not {type(value).__name__}")
    return float(value)


def thread_count(name: str, value: object) -> int:
    """A number of threads for the native part: 0 for None (every core), else 1 .. MAX_WORKERS."""
    if value is None:
        return 0
    if is_bool(value) or not isinstance(value, numbers.Integral):
        raise ArgumentTypeError(name, f"{name} must be a whole number, not {type(value).__name__}")
    count = int(value)
    if count < 1:
        raise ArgumentError(name, f"{name} must be at least 1, not {count}")
    if count > _core.MAX_WORKERS:
        raise ArgumentError(name, f"{name} must be at most {_core.MAX_WORKERS}, not {count}")
    return count
