"""The native part of the vantrel package (ModuleRuns.cpp): runs, sweeps and
designs of the core, their choices as the core's enums."""

from typing import Any, Callable, Dict, List, Mapping, Optional, Tuple

import numpy as np
import numpy.typing as npt

__version__: str

class _NativeEnum:
    """What pybind11's enums share: a name, a value, and the members by name."""

    __members__: Mapping[str, "_NativeEnum"]
    @property
    def name(self) -> str: ...
    @property
    def value(self) -> int: ...
    def __int__(self) -> int: ...
    def __index__(self) -> int: ...
    def __hash__(self) -> int: ...

class Unit(_NativeEnum):
    __members__: Mapping[str, "Unit"]
    mm: "Unit"
    cm: "Unit"

class DecimalSeparator(_NativeEnum):
    __members__: Mapping[str, "DecimalSeparator"]
    point: "DecimalSeparator"
    comma: "DecimalSeparator"

class Input(_NativeEnum):
    __members__: Mapping[str, "Input"]
    bead_width: "Input"
    gap: "Input"
    thickness: "Input"
    angle: "Input"
    speed: "Input"
    viscosity: "Input"

class DesignInput(_NativeEnum):
    __members__: Mapping[str, "DesignInput"]
    bead_width: "DesignInput"
    gap: "DesignInput"
    thickness: "DesignInput"
    angle: "DesignInput"
    speed: "DesignInput"
    viscosity: "DesignInput"
    load: "DesignInput"

class DesignQuantity(_NativeEnum):
    __members__: Mapping[str, "DesignQuantity"]
    hp: "DesignQuantity"
    q: "DesignQuantity"
    pmax: "DesignQuantity"
    load: "DesignQuantity"
    coat_weight: "DesignQuantity"
    dry_coat_weight: "DesignQuantity"

class DesignArgument(_NativeEnum):
    __members__: Mapping[str, "DesignArgument"]
    vary: "DesignArgument"
    range: "DesignArgument"
    target: "DesignArgument"
    load: "DesignArgument"
    solids: "DesignArgument"
    density: "DesignArgument"
    on: "DesignArgument"

class ColourInput(_NativeEnum):
    __members__: Mapping[str, "ColourInput"]
    solids: "ColourInput"
    density: "ColourInput"

class RunEnd(_NativeEnum):
    __members__: Mapping[str, "RunEnd"]
    completed: "RunEnd"
    input_refused: "RunEnd"
    file_not_created: "RunEnd"
    failed: "RunEnd"
    later_phase_open_failed: "RunEnd"

class GapForLoadStatus(_NativeEnum):
    __members__: Mapping[str, "GapForLoadStatus"]
    found: "GapForLoadStatus"
    not_carried: "GapForLoadStatus"
    input_refused: "GapForLoadStatus"
    failed: "GapForLoadStatus"

class SolveOn(_NativeEnum):
    __members__: Mapping[str, "SolveOn"]
    continuous: "SolveOn"
    grid: "SolveOn"

class DesignStatus(_NativeEnum):
    __members__: Mapping[str, "DesignStatus"]
    solved: "DesignStatus"
    out_of_reach: "DesignStatus"
    input_refused: "DesignStatus"
    failed: "DesignStatus"

_Column = npt.NDArray[np.float64]
# A solved run's fields by the names of vantrel.Result: floats, the node
# count, the unit's name and the node arrays.
_Fields = Dict[str, Any]
# One solution of a design: (texts, varied text, varied, achieved, within tolerance, the grid's figures,
# the continuous figures, why the grid's run did not solve or None); a coat weight the colour does not
# give is None.
_Solution = Tuple[List[str], str, float, float, bool, Dict[str, Optional[float]], Dict[str, Optional[float]],
                  Optional[str]]

DEFAULT_TEXTS: Dict[Input, str]
FIGURE_KEYS: Tuple[str, ...]
MAX_SWEEP_POINTS: int
MODEL_INPUTS: Dict[str, Tuple[str, ...]]
FLUID_FIGURE_KEYS: Tuple[str, ...]
BLADE_FIGURE_KEYS: Tuple[str, ...]
MODEL_TOLERANCES: Dict[str, float]
MAX_WORKERS: int

def run(unit: Unit, texts: List[str], report: Optional[bytes], decimal_separator: DecimalSeparator,
        solids: Optional[float] = None, density: Optional[float] = None
        ) -> Tuple[RunEnd, str, Optional[_Fields], Optional[Tuple[int, str]], Optional[Tuple[str, str]]]: ...
def sweep(unit: Unit, axes: List[List[str]], decimal_separator: DecimalSeparator, threads: int = 0, first: int = 0,
          count: Optional[int] = None, cancelled: Optional[Callable[[], bool]] = None,
          solids: Optional[float] = None, density: Optional[float] = None, load_on: Optional[SolveOn] = None,
          fluid: str = ..., blade: str = ..., mode: str = ..., model_inputs: List[str] = ...
          ) -> Tuple[List[_Column], npt.NDArray[np.int32], List[str], Optional[npt.NDArray[np.int32]]]: ...
def sweep_model_columns(unit: Unit, fluid: str, blade: str, mode: str, model_inputs: List[str],
                        solids: Optional[float] = None, density: Optional[float] = None) -> List[str]: ...
def sweep_model_usage(fluid: str, blade: str, mode: str, model_inputs: List[str]
                      ) -> Optional[Tuple[Optional[str], str]]: ...
def gap_for_load(unit: Unit, texts: List[str], load: str, decimal_separator: DecimalSeparator, on: SolveOn
                 ) -> Tuple[GapForLoadStatus, str, List[str], bool, float, Optional[Tuple[str, str]]]: ...
def check_design(unit: Unit, texts: List[str], load: Optional[float], vary: DesignInput, start: float, stop: float,
                 target: DesignQuantity, value: float, decimal_separator: DecimalSeparator,
                 solids: Optional[float] = None, density: Optional[float] = None
                 ) -> Optional[Tuple[DesignArgument, str, bool]]: ...
def design(unit: Unit, texts: List[str], load: Optional[float], vary: DesignInput, start: float, stop: float,
           target: DesignQuantity, value: float, decimal_separator: DecimalSeparator, workers: int = 0,
           on: SolveOn = ..., solids: Optional[float] = None, density: Optional[float] = None
           ) -> Tuple[DesignStatus, str, List[_Solution], float, float, int, Optional[Tuple[str, str]]]: ...
def sweep_columns(unit: Unit, under_load: bool = False) -> str: ...
def check_models(unit: Unit, texts: List[str], decimal_separator: DecimalSeparator, fluid: str, blade: str,
                 mode: str, inputs: Dict[str, str]) -> Optional[Tuple[Optional[str], str, str, bool]]: ...
def solve_models(unit: Unit, texts: List[str], decimal_separator: DecimalSeparator, fluid: str, blade: str,
                 mode: str, inputs: Dict[str, str]
                 ) -> Tuple[str, str, Optional[Dict[str, float]], Optional[Dict[str, float]]]: ...
def figure_value(figure: DesignQuantity, text: str, unit: Unit,
                 decimal_separator: DecimalSeparator) -> Tuple[Optional[float], str]: ...
def colour_input(input: ColourInput, text: str,
                 decimal_separator: DecimalSeparator) -> Tuple[Optional[float], str]: ...
def convert_unit_suffix(field: Input, text: str, unit: Unit,
                        decimal_separator: DecimalSeparator) -> Tuple[str, str]: ...
