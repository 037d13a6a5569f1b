"""The coating colour's properties, which turn Hp into coat weights."""

from __future__ import annotations

from typing import List, Optional, Tuple

from . import _core
from ._errors import INPUT_NOT_PROPER, InputError
from ._texts import native_separator, text_of
from ._vocabulary import InputValue


def colour_values(decimal_separator: str, solids: Optional[InputValue],
                  density: Optional[InputValue]) -> Tuple[Optional[float], Optional[float]]:
    """The colour's solids (mass fraction) and density (kg/m3) as floats, None where not given.

    Each is a number or a text read as `vantrel-cli --solids` and
    `--density` read theirs ("0.65", "65%", "1600", "1.6g/cm3"); one that is
    no value of its input raises InputError, whose reason says why.
    """
    separator = native_separator(decimal_separator)
    values: List[Optional[float]] = []
    for name, value in (("solids", solids), ("density", density)):
        if value is None:
            values.append(None)
            continue
        read, problem = _core.colour_input(_core.ColourInput.__members__[name],
                                           text_of(name, value, decimal_separator), separator)
        if read is None:
            error = InputError(INPUT_NOT_PROPER)
            error.reason = f'{name} "{value}": {problem}'
            raise error
        values.append(read)
    return values[0], values[1]
