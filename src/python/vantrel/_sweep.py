"""Parameter sweeps: on this machine's cores, or on a Dask cluster."""

from __future__ import annotations

import collections.abc
import dataclasses
import math
import numbers
import uuid
from typing import TYPE_CHECKING, Any, Callable, Dict, Iterator, List, Mapping, Optional, Sequence, Tuple, Union

import numpy as np
import numpy.typing as npt

from . import _core
from ._arguments import thread_count
from ._colour import colour_values
from ._errors import ArgumentError, ArgumentTypeError, ClusterError
from ._models import FLUID_NAMES, FlexibleBlade, Fluid
from ._texts import check_separator, check_unit, converted_text, default_text, native_separator, native_unit, text_of
from ._run import check_solve_on
from ._vocabulary import INPUT_NAMES, InputValue, SeparatorText, SolveOnName, UnitName

if TYPE_CHECKING:
    import distributed
    import pandas

# What an input of a sweep takes: one value, a sequence or an array of them.
SweepValues = Union[InputValue, Sequence[InputValue], npt.NDArray[Any]]

# The six axes of a sweep's texts, in input order, and what a native sweep
# gives back: the number columns, a message code per point, the messages.
# The colour (solids, density) is one for the whole sweep.
Axes = List[List[str]]
Colour = Tuple[Optional[float], Optional[float]]
SweepColumns = Tuple[List[npt.NDArray[np.float64]], npt.NDArray[np.int32], List[str], Optional[npt.NDArray[np.int32]]]
# The continuous models of every point: the liquid's, the blade's and its
# mode's names, and the keywords of the model inputs whose axes follow the
# six grid axes.
ModelRequest = Tuple[str, str, str, List[str]]
NO_MODELS: ModelRequest = ("newtonian", "rigid", "stiff", [])

# Chunks per thread of a Dask cluster: enough that a slow chunk does not
# hold the others up for long, few enough that their overhead stays small.
CHUNKS_PER_CLUSTER_THREAD = 4

# How long a sweep waits for a cluster without workers to get one, in seconds.
DEFAULT_CLUSTER_TIMEOUT = 60

# How often a running chunk asks whether its sweep was cancelled: each asking
# is a round trip to the scheduler.
CANCEL_POLL_SECONDS = 0.5


def _axis_texts(name: str, value: object, separator: str) -> List[str]:
    if value is None:
        return [default_text(name, separator)]
    if isinstance(value, np.ndarray):
        if value.ndim == 0:
            return [text_of(name, value.item(), separator)]
        if value.dtype.kind == "b":
            raise ArgumentTypeError(name, f"{name}: a bool is not an input value")
        return [text_of(name, v, separator) for v in value.ravel().tolist()]
    if isinstance(value, (str, numbers.Number)):
        return [text_of(name, value, separator)]
    # bytes would sweep their byte values (b"45" the angles 52 and 53): a
    # text is a str, as for run(). A set has no order, and of a dict it is
    # not clear whether the keys or the values are meant: the points of a
    # sweep come in the order of its values, so both are refused.
    if isinstance(value, (bytes, bytearray, memoryview)):
        raise ArgumentTypeError(name, f"{name}: expected a text or a number, not {type(value).__name__} "
                                      f"(a text is a str: decode the bytes first)")
    if isinstance(value, collections.abc.Set):
        raise ArgumentTypeError(name, f"{name}: a {type(value).__name__} has no order of its own; give its "
                                      f"values as a list in the order the sweep is to take them")
    if isinstance(value, collections.abc.Mapping):
        raise ArgumentTypeError(name, f"{name}: of a {type(value).__name__} either the keys or the values may "
                                      f"be meant; give the values as a list in the order the sweep is to take them")
    try:
        items = list(value)  # type: ignore[call-overload]
    except TypeError:
        raise ArgumentTypeError(name, f"{name}: expected a text, a number, a sequence or an array, "
                                      f"not {type(value).__name__}") from None
    if not items:
        raise ArgumentError(name, f"{name}: the sweep has no values for it")
    return [text_of(name, v, separator) for v in items]


def sweep_axes(unit: str, decimal_separator: str, inputs: Mapping[str, object], load: object = None) -> Axes:
    """The texts each input takes, in input order. A load's texts (N/m)
    take the gap's place: each point's gap is the one that carries it."""
    check_unit(unit)
    check_separator(decimal_separator)
    unknown = set(inputs) - set(INPUT_NAMES)
    if unknown:
        raise ArgumentTypeError(sorted(unknown)[0], f"sweep() got unknown inputs: {', '.join(sorted(unknown))}")
    axes = [_axis_texts(name, inputs.get(name), decimal_separator) for name in INPUT_NAMES]
    # A text with a unit that does not fit its input stays as typed: its
    # points are refused, as a text that is not a number.
    axes = [[converted_text(name, text, unit, decimal_separator)[0] for text in axis]
            for name, axis in zip(INPUT_NAMES, axes)]
    if load is not None:
        if inputs.get("gap") is not None:
            raise ArgumentError("load", "give either gap or load, not both: a load's gap is found for each point")
        axes[INPUT_NAMES.index("gap")] = _axis_texts("load", load, decimal_separator)
    points = math.prod(len(a) for a in axes)
    if points > _core.MAX_SWEEP_POINTS:
        raise ArgumentError("inputs", f"the sweep has more than {_core.MAX_SWEEP_POINTS} points")
    return axes


def model_axes(fluid: Optional[Fluid], blade: Optional[FlexibleBlade],
               separator: str) -> Tuple[ModelRequest, Axes]:
    """The models of every point and the texts each given model input takes:
    a field of vantrel.PowerLaw, vantrel.Carreau or vantrel.FlexibleBlade
    takes one value or several, as the six inputs do."""
    if fluid is None and blade is None:
        return NO_MODELS, []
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
    keywords: List[str] = []
    axes: Axes = []
    for model in (fluid, blade):
        if model is None:
            continue
        for field in dataclasses.fields(model):
            value = getattr(model, field.name)
            if field.name != "mode" and value is not None:
                keywords.append(field.name)
                axes.append(_axis_texts(field.name, value, separator))
    request: ModelRequest = (fluid_name, blade_name, mode, keywords)
    usage = _core.sweep_model_usage(*request)
    if usage is not None:
        keyword, reason = usage
        named = keyword if keyword is not None else "the model"
        raise ArgumentError(named, f"{named}: {reason}")
    return request, axes


def chunk_axes(axes: Axes, size: int) -> Iterator[Tuple[int, Axes]]:
    """The sweep cut into chunks of at most `size` points, in input order,
    each the six axes of its own points only: a block of whole faster axes
    under one value of each slower axis and a stretch of one axis. So a
    chunk is sent texts in proportion to its points, however long one
    axis is. Yields (first point, axes of the chunk)."""
    lengths = [len(a) for a in axes]
    # The slowest axis k whose faster axes together fit a chunk.
    k = next(i for i in range(len(axes)) if math.prod(lengths[i + 1:]) <= size)
    inner = math.prod(lengths[k + 1:])
    stretch = max(1, size // inner)
    first = 0
    for outer in np.ndindex(*lengths[:k]):
        for start in range(0, lengths[k], stretch):
            part = [[axes[i][j]] for i, j in enumerate(outer)]
            part.append(axes[k][start:start + stretch])
            part.extend(axes[k + 1:])
            yield first, part
            first += len(part[k]) * inner


def _native_on(load_on: Optional[str]) -> Any:
    return None if load_on is None else _core.SolveOn.__members__[load_on]


def run_chunk(unit: str, axes: Axes, decimal_separator: str, cancel_event: Optional[str] = None,
              colour: Colour = (None, None), load_on: Optional[str] = None,
              models: ModelRequest = NO_MODELS) -> SweepColumns:
    """Every point of the chunk's axes, on one thread: a Dask task. It stops
    once the Dask Event named `cancel_event` is set. The unit and the
    separator travel as their texts and become the native choices here, on
    the worker; the colour as its two floats (or None); under a load (the
    gap's axis holding loads) what its gaps are solved on, as its name."""
    cancelled: Optional[Callable[[], bool]] = None
    if cancel_event is not None:
        import time

        import distributed

        event = distributed.Event(cancel_event)
        next_look = [time.monotonic()]

        def cancelled() -> bool:
            now = time.monotonic()
            if now < next_look[0]:
                return False
            next_look[0] = now + CANCEL_POLL_SECONDS
            return bool(event.is_set())

    return _core.sweep(native_unit(unit), axes, native_separator(decimal_separator), 1, cancelled=cancelled,
                       solids=colour[0], density=colour[1], load_on=_native_on(load_on), fluid=models[0],
                       blade=models[1], mode=models[2], model_inputs=models[3])


def _check_client(client: object) -> None:
    for needed in ("submit", "gather", "cancel", "nthreads", "wait_for_workers"):
        if not callable(getattr(client, needed, None)):
            raise ArgumentTypeError("client", f"client must be a dask.distributed Client, not {type(client).__name__}")
    status = getattr(client, "status", None)
    if status in ("closing", "closed"):
        raise ArgumentError("client", f"client is {status}: the sweep needs a running one")


def _cluster_threads(client: distributed.Client, timeout: float) -> int:
    threads: int = sum(client.nthreads().values())
    if threads:
        return threads
    try:
        client.wait_for_workers(1, timeout=timeout)
    except (TimeoutError, OSError) as e:  # asyncio's and distributed's timeouts, by Python version
        raise ClusterError(f"The Dask cluster at {getattr(getattr(client, 'scheduler', None), 'address', '?')} has no workers: "
                           f"none joined within {timeout} s (the sweep's timeout)") from e
    joined: int = sum(client.nthreads().values())
    return max(1, joined)


def _sweep_on_cluster(client: distributed.Client, unit: str, axes: Axes, separator: str,
                      timeout: float, colour: Colour, load_on: Optional[str], models: ModelRequest) -> SweepColumns:
    import distributed

    total = math.prod(len(a) for a in axes)
    threads = _cluster_threads(client, timeout)
    size = max(1, math.ceil(total / (threads * CHUNKS_PER_CLUSTER_THREAD)))
    cancel = distributed.Event(f"vantrel-sweep-cancel-{uuid.uuid4().hex}", client=client)
    futures: Dict[Any, int] = {}
    for first, part in chunk_axes(axes, size):
        future = client.submit(run_chunk, unit, part, separator, cancel.name, colour, load_on, models, pure=False)
        futures[future] = first
    columns: Optional[List[npt.NDArray[np.float64]]] = None
    codes = np.empty(total, dtype=np.int32)
    adds_models = models[:2] != NO_MODELS[:2]
    model_codes: Optional[npt.NDArray[np.int32]] = np.empty(total, dtype=np.int32) if adds_models else None
    messages = ["ok"]
    try:
        # Each chunk is copied into place as it arrives and let go, so that
        # the sweep holds its result about once.
        for future in distributed.as_completed(futures):
            part_columns, part_codes, part_messages, part_model_codes = future.result()
            first = futures.pop(future)
            future.release()
            if columns is None:
                columns = [np.empty(total, dtype=np.float64) for _ in part_columns]
            count = len(part_codes)
            for column, part in zip(columns, part_columns):
                column[first:first + count] = part
            # Each chunk numbers the messages it met on its own: one list for all.
            mapping: List[int] = []
            for m in part_messages:
                if m not in messages:
                    messages.append(m)
                mapping.append(messages.index(m))
            codes[first:first + count] = np.asarray(mapping, dtype=np.int32)[part_codes]
            if model_codes is not None and part_model_codes is not None:
                model_codes[first:first + count] = np.asarray(mapping, dtype=np.int32)[part_model_codes]
    except BaseException:
        # Ctrl+C, or a chunk that failed: the chunks still running stop
        # (each looks at the event), those not begun are dropped.
        cancel.set()
        client.cancel(list(futures))
        raise
    assert columns is not None  # a sweep has at least one point, so one chunk
    return columns, codes, messages, model_codes


def _pandas() -> Any:
    """pandas, which a sweep's table is: imported when a sweep starts, so
    that `import vantrel` and single runs do not wait for it."""
    try:
        import pandas
    except ImportError as e:
        raise ImportError("vantrel.sweep returns a pandas.DataFrame and needs pandas, which is not installed "
                          "(Debian: python3-pandas)", name="pandas") from e
    return pandas


def _table(pandas: Any, unit: str, columns: List[npt.NDArray[np.float64]], codes: npt.NDArray[np.int32],
           messages: List[str], under_load: bool, model_codes: Optional[npt.NDArray[np.int32]],
           models: ModelRequest, colour: Colour) -> pandas.DataFrame:
    # The column names are the command line's CSV header.
    names = _core.sweep_columns(native_unit(unit), under_load).split(",")
    table: Dict[str, npt.NDArray[Any]] = dict(zip(names[:-1], columns))
    table[names[-1]] = np.asarray(messages, dtype=object)[codes]
    if model_codes is not None:
        model_names = _core.sweep_model_columns(native_unit(unit), *models, solids=colour[0], density=colour[1])
        table.update(zip(model_names[:-1], columns[len(names) - 1:]))
        table[model_names[-1]] = np.asarray(messages, dtype=object)[model_codes]
    # copy=False: each column stays the array it was filled in, not copied
    # into one block with the others.
    return pandas.DataFrame(table, copy=False)


def sweep(unit: UnitName = "mm", workers: Optional[int] = None, client: Optional[distributed.Client] = None,
          decimal_separator: SeparatorText = ".", timeout: float = DEFAULT_CLUSTER_TIMEOUT,
          solids: Optional[InputValue] = None, density: Optional[InputValue] = None,
          load: Optional[SweepValues] = None, on: SolveOnName = "continuous",
          fluid: Optional[Fluid] = None, blade: Optional[FlexibleBlade] = None,
          **inputs: Optional[SweepValues]) -> pandas.DataFrame:
    """Runs every combination of the inputs and returns one row per point.

    Each input (bead_width, gap, thickness, angle, speed, viscosity) is a
    text (a str), a number, a sequence or a NumPy array; a missing one
    takes the window's default. Sets and dicts, which give no order of
    their own, and bytes are refused. Points are in input order: the first
    input varies slowest, the last fastest. Returns a pandas.DataFrame
    with the columns of `vantrel-cli sweep`: the six inputs, Q, Hp,
    HpRatio, Pmax, xPmax, Load and the continuous solution's Hp, Pmax,
    xPmax and load, the wet and dry coat weights of grid and continuous
    solution (NaN unless solved) and status ("ok" or the program's
    message); each column is built in place, so a sweep needs about its
    result's memory.

    solids and density: the coating colour of every point, as for
    vantrel.run (one value each, not swept); the coat weight columns are
    NaN without the density, the dry ones without the solids too.

    workers: threads on this machine (None: every core). client: a
    dask.distributed Client; the grid then runs in chunks on its workers,
    one thread per chunk, each sent only its own points, and comes back in
    input order, bit for bit the table of the local sweep. A cluster
    without workers is waited for `timeout` seconds, then ClusterError.
    Ctrl+C stops either; on a cluster the running chunks stop too.

    load (N/m; one value, a sequence or an array), in place of gap: each
    point's gap is the one at which the continuous solution carries its
    load, as vantrel.run(load=...) finds it (on="grid": the grid's own
    load), and its row is the grid run there, the continuous figures
    beside it. The gap column holds the found gap (NaN where none is), a
    column "Load asked (N/m)" before status the load, and a load no gap of
    the model's range carries has its reason in status. Points keep input
    order, the loads in the gap's place.

    fluid and blade: the continuous models every point solves too, as for
    vantrel.run; any field of vantrel.PowerLaw, vantrel.Carreau or
    vantrel.FlexibleBlade may hold several values, like an input
    (blade=vantrel.FlexibleBlade(free_length=[10, 12, 14], modulus=207,
    plate_thickness=0.381)), and sweeps after the six inputs, the last
    given fastest. After the status come a column per model input given,
    the model's figures ("Coating Thickness Hp, flexible blade (mm)", ...),
    its coat weights ("Coat weight, flexible blade (g/m2)") when the
    density is given, and "model status": "ok" or why the model is refused
    or fails at the point (its figures then NaN).
    """
    check_solve_on(on)
    if load is None and on != "continuous":
        raise ArgumentError("on", f"on={on!r} says what a load's gap is solved on: give load= too")
    load_on = None if load is None else on
    axes = sweep_axes(unit, decimal_separator, inputs, load)
    models, extra = model_axes(fluid, blade, decimal_separator)
    axes = axes + extra
    if math.prod(len(a) for a in axes) > _core.MAX_SWEEP_POINTS:
        raise ArgumentError("inputs", f"the sweep has more than {_core.MAX_SWEEP_POINTS} points")
    colour = colour_values(decimal_separator, solids, density)
    pandas = _pandas()
    if client is None:
        threads = thread_count("workers", workers)
        columns, codes, messages, model_codes = _core.sweep(
            native_unit(unit), axes, native_separator(decimal_separator), threads, solids=colour[0],
            density=colour[1], load_on=_native_on(load_on), fluid=models[0], blade=models[1], mode=models[2],
            model_inputs=models[3])
    else:
        _check_client(client)
        if isinstance(timeout, bool) or not isinstance(timeout, numbers.Real) or not timeout > 0:
            raise ArgumentError("timeout", f"timeout must be a number of seconds above 0, not {timeout!r}")
        columns, codes, messages, model_codes = _sweep_on_cluster(client, unit, axes, decimal_separator, timeout,
                                                                  colour, load_on, models)
    return _table(pandas, unit, columns, codes, messages, load is not None, model_codes, models, colour)
