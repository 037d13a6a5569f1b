"""The results of one run."""

from __future__ import annotations

import dataclasses
from typing import Any, Dict, Optional, Tuple

import numpy as np
import numpy.typing as npt

from ._models import BladeFigures, FluidFigures
from ._vocabulary import SolveOnName, UnitName

FloatArray = npt.NDArray[np.float64]


@dataclasses.dataclass(frozen=True, eq=False, repr=False)
class Result:
    """The results of a solved run, in the run's unit.

    Summary values (floats): q (flow rate per unit width), hp (coating
    thickness), hp_ratio, pmax (Pa), x_pmax; n (the exit node's index);
    load (the blade load, N/m); hp_continuous, pmax_continuous,
    x_pmax_continuous and load_continuous (the continuous solution of the
    same conditions, beside the grid's values); coat_weight and
    dry_coat_weight (g/m2 of the wet colour and of its solids, from the
    grid's Hp) with coat_weight_continuous and dry_coat_weight_continuous
    (from the continuous solution's): floats where run() was given the
    density (and for the dry ones the solids too), else None. warnings: a
    sentence for each way the conditions stretch the thin-film model (a
    steep wedge, a gap not small against the bead or the land, inertia), as
    the command line prints them under the summary; empty where the model
    holds.
    Node arrays (length n + 1, read-only): x, h, p (Pa), p_ratio, dpdx,
    load_to_x (the load carried between the upstream end and x, N/m); v has
    shape (n + 1, 11): the velocity at eleven heights across the gap. unit
    is "mm" or "cm". gap_text: the gap's text of the run (under a load, the
    found gap's, which reproduces the run when typed). fluid and blade: the
    figures of the continuous models asked for with run(fluid=...,
    blade=...) (FluidFigures, BladeFigures), else None.

    For a run under a load (else None): load_solved_on, "continuous" or
    "grid", what the gap was found on; load_gap, that gap in the run's unit
    (the value of gap_text); load_within_tolerance, whether it carries the
    load within the search's tolerance. Found on the continuous solution,
    hp_continuous, pmax_continuous, x_pmax_continuous and load_continuous
    are the continuous solution at that gap (load_continuous is the load to
    1e-12), and hp, pmax, x_pmax and load the grid's at the same gap.

    Each number equals the one the node table and the sweep CSV hold for the
    same run, bit for bit.

    A Result does not change: its fields cannot be set and its arrays are
    read-only (to_dict() gives copies to change). Two results are equal only
    when they are the same object: compare their fields.
    """

    # The field names are the keys the native part gives a solved run
    # (vantrel._core.run), beside those the package adds: a field added
    # there is added here, where a test compares the two.
    unit: UnitName
    q: float
    hp: float
    hp_ratio: float
    pmax: float
    x_pmax: float
    n: int
    load: float
    hp_continuous: float
    pmax_continuous: float
    x_pmax_continuous: float
    load_continuous: float
    coat_weight: Optional[float]
    dry_coat_weight: Optional[float]
    coat_weight_continuous: Optional[float]
    dry_coat_weight_continuous: Optional[float]
    warnings: Tuple[str, ...]
    x: FloatArray
    h: FloatArray
    p: FloatArray
    p_ratio: FloatArray
    dpdx: FloatArray
    v: FloatArray
    load_to_x: FloatArray
    gap_text: str
    load_within_tolerance: Optional[bool] = None
    fluid: Optional[FluidFigures] = None
    blade: Optional[BladeFigures] = None
    load_solved_on: Optional[SolveOnName] = None
    load_gap: Optional[float] = None

    def __post_init__(self) -> None:
        # Frozen means the numbers too: the arrays are the run's own, made
        # read-only so that no caller changes what another holds.
        for field in dataclasses.fields(self):
            value = getattr(self, field.name)
            if isinstance(value, np.ndarray):
                value.flags.writeable = False

    def to_dict(self) -> Dict[str, Any]:
        """Every field by name, in the order of the fields; the arrays are writable copies."""
        return {f.name: (v.copy() if isinstance(v := getattr(self, f.name), np.ndarray) else v)
                for f in dataclasses.fields(self)}

    def __repr__(self) -> str:
        flow = "mm3/s.mm" if self.unit == "mm" else "cm3/s.cm"
        return (
            f"<vantrel.Result ({self.unit}) Q={self.q!r} {flow}, Hp={self.hp!r} {self.unit}, "
            f"Hp/H0={self.hp_ratio!r}, Pmax={self.pmax!r} Pa at x={self.x_pmax!r} {self.unit}, "
            f"load={self.load!r} N/m, "
            f"nodes 0..{self.n}>"
        )


# The fields the native part gives; the others the package adds.
PACKAGE_FIELDS = ("gap_text", "load_within_tolerance", "fluid", "blade", "load_solved_on", "load_gap")
NATIVE_FIELDS = tuple(f.name for f in dataclasses.fields(Result) if f.name not in PACKAGE_FIELDS)
