"""Parameter sweeps: on this machine's cores, or on a Dask cluster."""

import math
import numbers

import numpy as np

from . import _core
from ._texts import INPUT_NAMES, check_separator, check_unit, converted_text, default_text, text_of

# Chunks per thread of a Dask cluster: enough that a slow chunk does not
# hold the others up for long, few enough that their overhead stays small.
CHUNKS_PER_CLUSTER_THREAD = 4


def _axis_texts(name, value, separator, index):
    if value is None:
        return [default_text(index, separator)]
    if isinstance(value, np.ndarray):
        if value.ndim == 0:
            return [text_of(name, value.item(), separator)]
        if value.dtype.kind == "b":
            raise TypeError(f"{name}: a bool is not an input value")
        return [text_of(name, v, separator) for v in value.ravel().tolist()]
    if isinstance(value, (str, numbers.Number)):
        return [text_of(name, value, separator)]
    try:
        items = list(value)
    except TypeError:
        raise TypeError(f"{name}: expected a text, a number, a sequence or an array, "
                        f"not {type(value).__name__}") from None
    if not items:
        raise ValueError(f"{name}: the sweep has no values for it")
    return [text_of(name, v, separator) for v in items]


def sweep_axes(unit, decimal_separator, inputs):
    """The texts each input takes, in input order."""
    check_unit(unit)
    check_separator(decimal_separator)
    unknown = set(inputs) - set(INPUT_NAMES)
    if unknown:
        raise TypeError(f"sweep() got unknown inputs: {', '.join(sorted(unknown))}")
    axes = [_axis_texts(name, inputs.get(name), decimal_separator, i) for i, name in enumerate(INPUT_NAMES)]
    # A text with a unit that does not fit its input stays as typed: its
    # points are refused, as a text that is not a number.
    axes = [[converted_text(i, text, unit, decimal_separator)[0] for text in axis] for i, axis in enumerate(axes)]
    points = math.prod(len(a) for a in axes)
    if points > _core.MAX_SWEEP_POINTS:
        raise ValueError(f"the sweep has more than {_core.MAX_SWEEP_POINTS} points")
    return axes


def run_chunk(unit, axes, decimal_separator, first, count):
    """Points first .. first + count - 1 of a sweep, on one thread: a Dask task."""
    return _core.sweep(unit, axes, decimal_separator, 1, first, count)


def _sweep_on_cluster(client, unit, axes, separator):
    total = math.prod(len(a) for a in axes)
    threads = max(1, sum(client.nthreads().values()))
    size = max(1, math.ceil(total / (threads * CHUNKS_PER_CLUSTER_THREAD)))
    futures = [client.submit(run_chunk, unit, axes, separator, first, min(size, total - first), pure=False)
               for first in range(0, total, size)]
    try:
        parts = client.gather(futures)
    finally:
        client.cancel(futures)
    # Each chunk numbers the messages it met on its own: one list for all.
    messages = ["ok"]
    values, codes = [], []
    for part_values, part_codes, part_messages in parts:
        mapping = []
        for m in part_messages:
            if m not in messages:
                messages.append(m)
            mapping.append(messages.index(m))
        values.append(part_values)
        codes.append(np.asarray(mapping, dtype=np.int32)[part_codes])
    return np.concatenate(values), np.concatenate(codes), messages


def _table(unit, values, codes, messages):
    names = _core.sweep_columns(unit).split(",")
    columns = {name: values[:, i].copy() for i, name in enumerate(names[:-1])}
    columns[names[-1]] = np.asarray(messages, dtype=object)[codes]
    try:
        import pandas
    except ImportError:
        return columns
    return pandas.DataFrame(columns)


def sweep(unit="mm", workers=None, client=None, decimal_separator=".", **inputs):
    """Runs every combination of the inputs and returns one row per point.

    Each input (bead_width, gap, thickness, angle, speed, viscosity) is a
    text, a number, a sequence or a NumPy array; a missing one takes the
    window's default. Points are in input order: the first input varies
    slowest, the last fastest. The columns are those of `vantrel-cli sweep`:
    the six inputs, Q, Hp, HpRatio, Pmax, xPmax, Load and the continuous
    solution's Hp, Pmax, xPmax and load (NaN unless solved) and status ("ok" or the program's message). Returns a pandas.DataFrame, or
    a dict of NumPy arrays without pandas.

    workers: threads on this machine (None: every core). client: a
    dask.distributed Client; the grid then runs in chunks on its workers,
    one thread per chunk, and comes back in input order, bit for bit the
    table of the local sweep. Ctrl+C stops either.
    """
    axes = sweep_axes(unit, decimal_separator, inputs)
    if client is None:
        threads = 0 if workers is None else int(workers)
        if workers is not None and threads < 1:
            raise ValueError("workers must be at least 1")
        values, codes, messages = _core.sweep(unit, axes, decimal_separator, threads)
    else:
        values, codes, messages = _sweep_on_cluster(client, unit, axes, decimal_separator)
    return _table(unit, values, codes, messages)
