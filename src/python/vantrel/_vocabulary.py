"""The words of the package's arguments, and the native choices they stand for.

The names come from the native module's enums, whose order is the core's
(the six inputs in the order a run reads them); the Literal types beside
them spell the same names for type checkers, and a test holds the two
equal. Result fields are those of vantrel.Result; sweep columns are the
command line's CSV header.
"""

from __future__ import annotations

from typing import Any, Literal, Mapping, Tuple, Union

import numpy as np

from . import _core

UnitName = Literal["mm", "cm"]
SeparatorText = Literal[".", ","]
InputName = Literal["bead_width", "gap", "thickness", "angle", "speed", "viscosity"]
VariedName = Literal["bead_width", "gap", "thickness", "angle", "speed", "viscosity", "load"]
QuantityName = Literal["hp", "q", "pmax", "load", "coat_weight", "dry_coat_weight"]
SolveOnName = Literal["continuous", "grid"]
ColourName = Literal["solids", "density"]

# An input's value: its text as typed, or a number (read through its
# shortest round-trip text), NumPy's scalars among them.
InputValue = Union[str, float, int, "np.integer[Any]", "np.floating[Any]"]

# The keyword of each input, in the order a run reads them.
INPUT_NAMES: Tuple[str, ...] = tuple(_core.Input.__members__)
UNITS: Tuple[str, ...] = tuple(_core.Unit.__members__)
VARIED: Tuple[str, ...] = tuple(_core.DesignInput.__members__)
TARGETS: Tuple[str, ...] = tuple(_core.DesignQuantity.__members__)
SOLVED_ON: Tuple[str, ...] = tuple(_core.SolveOn.__members__)
# The coating colour's keywords (solids, density), beside the six inputs.
COLOUR_NAMES: Tuple[str, ...] = tuple(_core.ColourInput.__members__)
SEPARATORS: Mapping[str, _core.DecimalSeparator] = {
    ".": _core.DecimalSeparator.point,
    ",": _core.DecimalSeparator.comma,
}
