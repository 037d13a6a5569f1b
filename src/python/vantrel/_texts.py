"""Python values as the texts a run reads, exactly as the window's fields hold them."""

import numbers

from . import _core
from ._arguments import is_bool
from ._errors import ArgumentError, ArgumentTypeError

UNITS = ("mm", "cm")
SEPARATORS = (".", ",")

# The keyword of each input, in the order a run reads them.
INPUT_NAMES = ("bead_width", "gap", "thickness", "angle", "speed", "viscosity")


def check_unit(unit):
    if not isinstance(unit, str) or unit not in UNITS:
        raise ArgumentError("unit", f'unit must be "mm" or "cm", not {unit!r}')


def check_separator(separator):
    if not isinstance(separator, str) or separator not in SEPARATORS:
        raise ArgumentError("decimal_separator", f'decimal_separator must be "." or ",", not {separator!r}')


def utf8_text(name, text):
    """A text that the native part can take: one with a lone surrogate
    (half of a UTF-16 pair, from a bad decoding) has no UTF-8 form."""
    try:
        text.encode("utf-8")
    except UnicodeEncodeError as e:
        raise ArgumentError(name, f"{name} {text!r} is no text: {e.reason} at position {e.start}") from None
    return text


def text_of(name, value, separator):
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


def default_text(index, separator):
    text = _core.DEFAULT_TEXTS[index]
    return text.replace(".", separator) if separator != "." else text


def converted_text(index, text, unit, separator):
    """A text with an engineering unit ("1500m/min", "20um", "50mPa.s") as the
    shortest text of its value in the run's unit; any other text as it stands.

    Returns the text and, for a unit that does not fit the input, why.
    """
    return _core.convert_unit_suffix(index, text, unit, separator)
