"""Sweeps on a Dask cluster: a local one of two worker processes."""

import os
import pathlib

import pandas as pd
import pytest

import vantrel

distributed = pytest.importorskip("distributed")

# Debian's tornado warns of its own event-loop calls inside distributed.
pytestmark = pytest.mark.filterwarnings("ignore::DeprecationWarning")


@pytest.fixture(scope="module")
def client():
    # Worker processes import the module as this process does.
    package_root = str(pathlib.Path(vantrel.__file__).parents[1])
    paths = [package_root] + [p for p in os.environ.get("PYTHONPATH", "").split(os.pathsep) if p]
    os.environ["PYTHONPATH"] = os.pathsep.join(dict.fromkeys(paths))
    cluster = distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                       dashboard_address=None, silence_logs=40)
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
