"""The continuous models a run may add beside the grid: a shear-thinning
liquid on the run's rigid blade, and the flexible blade.

Each model is a small frozen dataclass of its inputs; a value is a number
or a text with a unit of its kind ("500mPa.s^n", "210GPa", "15mm", "10ms"),
and a number or a text without a unit is in the run's unit (mm or cm for
lengths, Pa.s^n, Pa.s, s, GPa, N.m, degrees). The fields are the keywords
of the model table of the native part (vantrel._core.MODEL_INPUTS), where a
test holds them; the figures' fields are its figure table's.
"""

from __future__ import annotations

import dataclasses
from typing import Dict, Literal, Optional, Tuple, Union

from . import _core
from ._errors import INPUT_NOT_PROPER, ArgumentError, CalculationError, InputError
from ._texts import native_separator, native_unit, text_of
from ._vocabulary import InputValue

BladeModeName = Literal["stiff", "bent"]


@dataclasses.dataclass(frozen=True)
class PowerLaw:
    """A power-law liquid, tau = m |gamma|^(n-1) gamma: consistency m (Pa.s^n) and index n (0.1 to 3)."""

    consistency: InputValue
    index: InputValue


@dataclasses.dataclass(frozen=True)
class Carreau:
    """A Carreau liquid: viscosity mu0 at rest, mu_inf at very high shear (0 up to mu0), thinning past 1/lambda
    with index n (0.1 to 1)."""

    zero_shear_viscosity: InputValue
    time_constant: InputValue
    index: InputValue
    infinite_shear_viscosity: Optional[InputValue] = None


@dataclasses.dataclass(frozen=True)
class FlexibleBlade:
    """The blade as a cantilever of free length l in equilibrium with the bead.

    Its stiffness is either stiffness (D per unit width, N.m) or modulus (E,
    GPa) with plate_thickness (t) and poissons_ratio (default 0.3).
    holder_angle defaults to the run's angle, set_gap to its gap (or
    interference, the set gap's negative, for the bent mode), land_length
    to its thickness over the sine of the holder angle; bevel_angle (bent
    mode) to 0.
    """

    free_length: InputValue
    stiffness: Optional[InputValue] = None
    modulus: Optional[InputValue] = None
    plate_thickness: Optional[InputValue] = None
    poissons_ratio: Optional[InputValue] = None
    holder_angle: Optional[InputValue] = None
    set_gap: Optional[InputValue] = None
    interference: Optional[InputValue] = None
    bevel_angle: Optional[InputValue] = None
    land_length: Optional[InputValue] = None
    mode: BladeModeName = "stiff"


@dataclasses.dataclass(frozen=True)
class FluidFigures:
    """The shear-thinning liquid on the run's rigid blade, in the run's unit: hp, pmax (Pa), load (N/m), and at the
    exit on the land the size of the shear rate (1/s) and the apparent viscosity (Pa.s)."""

    hp: float
    pmax: float
    load: float
    land_shear_rate: float
    land_viscosity: float


@dataclasses.dataclass(frozen=True)
class BladeFigures:
    """The flexible blade in equilibrium, in the run's unit: the minimum gap, the tip's angle to the web (degrees),
    hp, pmax (Pa), load (N/m), the tip's deflection and rotation (degrees)."""

    gap: float
    tip_angle: float
    hp: float
    pmax: float
    load: float
    deflection: float
    rotation: float


Fluid = Union[PowerLaw, Carreau]
FLUID_NAMES: Dict[type, str] = {PowerLaw: "power-law", Carreau: "carreau"}


def model_request(fluid: Optional[Fluid], blade: Optional[FlexibleBlade],
                  separator: str) -> Optional[Tuple[str, str, str, Dict[str, str]]]:
    """The native choice of the models (liquid, blade, mode, texts by keyword), or None when none is added."""
    if fluid is None and blade is None:
        return None
    inputs: Dict[str, str] = {}
    fluid_name = "newtonian"
    if fluid is not None:
        if type(fluid) not in FLUID_NAMES:
            raise ArgumentError("fluid", f"fluid must be vantrel.PowerLaw or vantrel.Carreau, not "
                                         f"{type(fluid).__name__}")
        fluid_name = FLUID_NAMES[type(fluid)]
    blade_name, mode = "rigid", "stiff"
    if blade is not None:
        if not isinstance(blade, FlexibleBlade):
            raise ArgumentError("blade", f"blade must be vantrel.FlexibleBlade, not {type(blade).__name__}")
        blade_name, mode = "flexible", blade.mode
        if mode not in ("stiff", "bent"):
            raise ArgumentError("blade", f'the blade\'s mode must be "stiff" or "bent", not {mode!r}')
    for model in (fluid, blade):
        if model is None:
            continue
        for field in dataclasses.fields(model):
            value = getattr(model, field.name)
            if field.name != "mode" and value is not None:
                inputs[field.name] = text_of(field.name, value, separator)
    return fluid_name, blade_name, mode, inputs


def check_models(unit: str, texts: list[str], separator: str,
                 request: Tuple[str, str, str, Dict[str, str]]) -> None:
    """Refuses the models' inputs as the command line does: InputError for a value, ArgumentError for a choice
    that makes no model."""
    refusal = _core.check_models(native_unit(unit), texts, native_separator(separator), *request)
    if refusal is None:
        return
    keyword, text, reason, usage = refusal
    named = keyword if keyword is not None else "the model"
    if usage:
        raise ArgumentError(named, f"{named}: {reason}")
    error = InputError(INPUT_NOT_PROPER)
    error.reason = f'{named} "{text}": {reason}'
    raise error


def solve_models(unit: str, texts: list[str], separator: str, request: Tuple[str, str, str, Dict[str, str]]
                 ) -> Tuple[Optional[FluidFigures], Optional[BladeFigures]]:
    """The figures of the models; InputError where the physics refuses the setting, CalculationError where a
    search does not end."""
    status, message, fluid, blade = _core.solve_models(native_unit(unit), texts, native_separator(separator),
                                                       *request)
    if status == "refused":
        error = InputError(INPUT_NOT_PROPER)
        error.reason = message
        raise error
    if status != "solved":
        raise CalculationError(message)
    return (None if fluid is None else FluidFigures(**fluid), None if blade is None else BladeFigures(**blade))
