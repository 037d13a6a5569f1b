"""Sweeps on a Dask cluster: a local one of two worker processes."""

import itertools
import math
import os
import pathlib
import signal
import threading
import time

import numpy as np
import pandas as pd
import pytest

import vantrel
from vantrel._sweep import chunk_axes, run_chunk

distributed = pytest.importorskip("distributed")

# Debian's tornado warns of its own event-loop calls inside distributed.
pytestmark = pytest.mark.filterwarnings("ignore::DeprecationWarning")


@pytest.fixture(scope="module")
def client(tmp_path_factory):
    # Worker processes import the module as this process does.
    package_root = str(pathlib.Path(vantrel.__file__).parents[1])
    paths = [package_root] + [p for p in os.environ.get("PYTHONPATH", "").split(os.pathsep) if p]
    os.environ["PYTHONPATH"] = os.pathsep.join(dict.fromkeys(paths))
    cluster = distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                       dashboard_address=":0", silence_logs=40,
                                       local_directory=str(tmp_path_factory.mktemp("cluster")))
    with cluster, distributed.Client(cluster, timeout="60s") as c:
        c.wait_for_workers(2, timeout=120)
        yield c


def test_dask_sweep_equals_the_local_one(client):
    # 3 x 4 x 2 = 24 points in 8 chunks, with refused and faulting ones.
    grid = dict(gap=[0.02, 0, 0.03], angle=[30, 45, 60, 95], speed=[500, 2000], bead_width=2.5)
    local = vantrel.sweep(**grid)
    spread = vantrel.sweep(client=client, **grid)
    pd.testing.assert_frame_equal(spread, local, check_exact=True)
    assert set(spread["status"]) == {"ok", "Input data is not proper, try again!", "0 による浮動小数点数除算"}
    # The chunks did run on the cluster.
    assert sum(len(tasks) for tasks in client.processing().values()) == 0
    assert any("run_chunk" in str(key) for key in client.run_on_scheduler(
        lambda dask_scheduler: list(dask_scheduler.task_prefixes)))


def test_dask_sweep_in_centimetres_with_a_comma(client):
    grid = dict(unit="cm", decimal_separator=",", angle=["45,5", 60], speed=[200, "2e2"])
    pd.testing.assert_frame_equal(vantrel.sweep(client=client, **grid), vantrel.sweep(**grid), check_exact=True)


def test_dask_sweep_takes_the_colour_to_every_chunk(client):
    grid = dict(angle=[30, 45, 60, 95], speed=[500, 2000], solids="65%", density=1600)
    spread = vantrel.sweep(client=client, **grid)
    pd.testing.assert_frame_equal(spread, vantrel.sweep(**grid), check_exact=True)
    assert spread.loc[spread["status"] == "ok", "Dry coat weight (g/m2)"].notna().all()


@pytest.mark.parametrize("on", ["continuous", "grid"])
def test_dask_sweep_under_a_load_equals_the_local_one(client, on):
    grid = dict(load=[0.5, 2, 1e9], angle=[30, 45, 60], on=on)
    spread = vantrel.sweep(client=client, **grid)
    pd.testing.assert_frame_equal(spread, vantrel.sweep(**grid), check_exact=True)
    assert spread.columns[-2] == "Load asked (N/m)"


def test_dask_sweep_takes_the_models_axes_to_every_chunk(client):
    grid = dict(angle=[45, 95], density=1600,
                blade=vantrel.FlexibleBlade(free_length=[10, 0, 14, 16, "x"], stiffness=[1, 2]))
    spread = vantrel.sweep(client=client, **grid)
    pd.testing.assert_frame_equal(spread, vantrel.sweep(**grid), check_exact=True)
    assert (spread["model status"] == "ok").sum() == 6


def test_dask_sweep_of_one_long_axis_equals_the_local_one(client):
    # 2 x 60 x 3 points in chunks that cut the angles into stretches.
    grid = dict(gap=[0.02, 0.03], angle=np.linspace(30, 60, 60), speed=[500, 2000, "x"])
    pd.testing.assert_frame_equal(vantrel.sweep(client=client, **grid), vantrel.sweep(**grid), check_exact=True)


@pytest.mark.parametrize("lengths, size", [
    ((1, 1, 1, 400_000, 1, 1), 1000),   # one long axis: stretches of it
    ((3, 1, 5, 7, 2, 1), 4),            # several axes, chunks smaller than the fastest block
    ((3, 1, 5, 7, 2, 1), 30),
    ((2, 2, 2, 2, 2, 2), 64),           # one chunk: the whole grid
    ((1, 1, 1, 1, 1, 9), 1),            # a point a chunk
])
def test_each_chunk_is_sent_only_its_own_points(lengths, size):
    axes = [[f"{i}.{j}" for j in range(n)] for i, n in enumerate(lengths)]
    expected_first = 0
    points = []
    for first, part in chunk_axes(axes, size):
        count = math.prod(len(a) for a in part)
        assert first == expected_first and 0 < count <= size
        # Texts in proportion to the chunk's points, not the grid's.
        assert sum(len(a) for a in part) <= count + 5
        if lengths[3] > 1000:
            points.append((first, part[3][0], part[3][-1]))
        else:
            points.extend(itertools.product(*part))
        expected_first += count
    assert expected_first == math.prod(lengths)
    if lengths[3] > 1000:
        assert points[0][1] == "3.0" and points[-1][2] == f"3.{lengths[3] - 1}"
    else:
        # The chunks in order are the grid in input order.
        assert points == list(itertools.product(*axes))


@pytest.fixture
def empty_cluster(tmp_path):
    cluster = distributed.LocalCluster(n_workers=0, processes=False, dashboard_address=":0", silence_logs=40,
                                       local_directory=str(tmp_path))
    with cluster:
        yield cluster


def test_a_cluster_without_workers_fails_after_the_timeout(empty_cluster):
    with distributed.Client(empty_cluster, timeout="60s") as c:
        with pytest.raises(vantrel.ClusterError) as caught:
            vantrel.sweep(client=c, angle=[30, 45], timeout=0.5)
        assert "has no workers: none joined within 0.5 s" in str(caught.value)
        assert isinstance(caught.value, TimeoutError)


def test_a_client_that_is_none_or_closed_is_refused(empty_cluster):
    with pytest.raises(vantrel.ArgumentTypeError) as caught:
        vantrel.sweep(client="x", angle=[30, 45])
    assert str(caught.value) == "client must be a dask.distributed Client, not str"
    c = distributed.Client(empty_cluster, timeout="60s")
    c.close()
    with pytest.raises(vantrel.ArgumentError) as caught:
        vantrel.sweep(client=c, angle=[30, 45])
    assert str(caught.value) == "client is closed: the sweep needs a running one"
    with pytest.raises(vantrel.ArgumentError):
        vantrel.sweep(client=c, angle=[30, 45], timeout=0)


def test_ctrl_c_cancels_the_chunks_that_are_running(tmp_path):
    # One worker thread, and four chunks of about 2.5 million of the largest
    # runs: far longer than the wait below on any machine. Ctrl+C comes once
    # a chunk is running; the worker's one thread is then free for a new
    # task only if that chunk stopped.
    cluster = distributed.LocalCluster(n_workers=1, threads_per_worker=1, processes=True, dashboard_address=":0",
                                       silence_logs=40, local_directory=str(tmp_path))
    with cluster, distributed.Client(cluster, timeout="60s") as c:
        c.wait_for_workers(1, timeout=120)

        def interrupt_once_running():
            while not any(c.run(lambda dask_worker: len(dask_worker.active_threads)).values()):
                time.sleep(0.01)
            os.kill(os.getpid(), signal.SIGINT)

        previous = signal.signal(signal.SIGINT, signal.default_int_handler)
        try:
            interrupter = threading.Thread(target=interrupt_once_running, daemon=True)
            interrupter.start()
            with pytest.raises(KeyboardInterrupt):
                vantrel.sweep(client=c, bead_width=[60], angle=range(5, 90), speed=range(100, 3000),
                              viscosity=np.linspace(0.001, 0.01, 40))
            interrupter.join()
        finally:
            signal.signal(signal.SIGINT, previous)
        small = c.submit(run_chunk, "mm", [["5.0"], ["0.02"], ["0.1"], ["45"], ["2000.0"], ["0.005"]], ".",
                         pure=False)
        columns, codes, messages, model_codes = small.result(timeout=60)
        assert messages[codes[0]] == "ok"
        assert model_codes is None  # no models asked for
