"""Python values as the texts a run reads, exactly as the window's fields hold them."""

from __future__ import annotations

import numbers
from typing import Optional, Tuple

from . import _core
from ._arguments import is_bool
from ._errors import ArgumentError, ArgumentTypeError
from ._vocabulary import INPUT_NAMES, SEPARATORS, UNITS

__all__ = ["INPUT_NAMES", "native_unit", "native_separator", "check_unit", "check_separator", "utf8_text",
           "text_of", "default_text", "converted_text"]


def native_unit(unit: object) -> _core.Unit:
    """The native unit of "mm" or "cm"; anything else is refused."""
    if not isinstance(unit, str) or unit not in UNITS:
        raise ArgumentError("unit", f'unit must be "mm" or "cm", not {unit!r}')
    return _core.Unit.__members__[unit]


def native_separator(separator: object) -> _core.DecimalSeparator:
    """The native separator of "." or ","; anything else is refused."""
    if not isinstance(separator, str) or separator not in SEPARATORS:
        raise ArgumentError("decimal_separator", f'decimal_separator must be "." or ",", not {separator!r}')
    return SEPARATORS[separator]


def check_unit(unit: object) -> None:
    native_unit(unit)


def check_separator(separator: object) -> None:
    native_separator(separator)


def utf8_text(name: str, text: str) -> str:
    """A text that the native part can take: one with a lone surrogate
    (half of a UTF-16 pair, from a bad decoding) has no UTF-8 form."""
    try:
        text.encode("utf-8")
    except UnicodeEncodeError as e:
        raise ArgumentError(name, f"{name} {text!r} is no text: {e.reason} at position {e.start}") from None
    return text


def text_of(name: str, value: object, separator: str) -> str:
    """A text as it stands; a number through its shortest round-trip text.

    5.0 and "5.0" are the same run; so are 0.1 and "0.1". Under a comma
    separator the text of 0.1 is "0,1". A bool is refused: True is no length.
    """
    if isinstance(value, str):
        return utf8_text(name, value)
    if is_bool(value):
        raise ArgumentTypeError(name, f"{name}: a bool is not an input value")
    if isinstance(value, numbers.Integral):
        return repr(int(value))
    if isinstance(value, numbers.Real):
        text = repr(float(value))
        return text.replace(".", separator) if separator != "." else text
    raise ArgumentTypeError(name, f"{name}: expected a text or a number, not {type(value).__name__}")


def default_text(name: str, separator: str) -> str:
    """The window's default text of the input `name`, with the separator."""
    text: str = _core.DEFAULT_TEXTS[_core.Input.__members__[name]]
    return text.replace(".", separator) if separator != "." else text


def converted_text(name: str, text: str, unit: str, separator: str) -> Tuple[str, Optional[str]]:
    """A text with an engineering unit ("1500m/min", "20um", "50mPa.s") as the
    shortest text of its value in the run's unit; any other text as it stands.

    Returns the text and, for a unit that does not fit the input, why.
    """
    converted, problem = _core.convert_unit_suffix(_core.Input.__members__[name], text, native_unit(unit),
                                                   native_separator(separator))
    return converted, problem or None
