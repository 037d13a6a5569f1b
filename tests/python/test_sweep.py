"""Sweeps on this machine: the CLI's table, single runs, input forms, Ctrl+C."""

import os
import signal
import subprocess
import sys
import textwrap
import time
import tracemalloc

import numpy as np
import pandas as pd
import pytest

import vantrel
from conftest import assert_same_bits, bits, run_cli

# 2 x 3 x 2 x 3 = 36 cheap points with refused (95 degrees, "x") and
# faulting (zero gap) ones among them.
GRID = dict(bead_width=["0.5", "1"], gap=["0.02", "0", "0.03"], angle=["60", "95"], speed=["500", "x", "2500"])
CLI_GRID = ["--bead-width", "0.5,1", "--gap", "0.02,0,0.03", "--angle", "60,95", "--speed", "500,x,2500"]

RESULTS = ["Q (mm3/s.mm)", "Hp (mm)", "HpRatio", "Pmax (Pa)", "xPmax (mm)"]


def test_sweep_equals_the_table_of_the_cli(tmp_path):
    done = run_cli("sweep", *CLI_GRID, "-o", "sweep.csv", cwd=tmp_path)
    assert done.returncode == 0, done.stderr
    expected = pd.read_csv(tmp_path / "sweep.csv", float_precision="round_trip")
    # The CLI writes a text that is not a number as it stands; here it is NaN.
    expected["U (mm/s)"] = pd.to_numeric(expected["U (mm/s)"], errors="coerce")

    table = vantrel.sweep(**GRID)

    assert list(table.columns) == list(expected.columns)
    for column in table.columns[:-1]:
        assert_same_bits(table[column].to_numpy(), expected[column].to_numpy(dtype=np.float64))
    assert table["status"].tolist() == expected["status"].tolist()
    assert set(table["status"]) == {"ok", "Input data is not proper, try again!", "0 による浮動小数点数除算"}


def test_every_row_equals_the_single_run_of_its_inputs():
    table = vantrel.sweep(unit="cm", bead_width=[0.25, 0.5], angle=np.array([30.0, 45.5, 60.0]), gap=[0.002, 0],
                          speed=200, viscosity=0.005, thickness="0.01")
    assert len(table) == 12
    for row in table.itertuples(index=False):
        inputs = dict(unit="cm", bead_width=row[0], gap=row[1], thickness=row[2], angle=row[3], speed=row[4],
                      viscosity=row[5])
        try:
            single = vantrel.run(**inputs)
        except vantrel.VantrelError as error:
            assert row.status == str(error)
            assert np.isnan(row[6:16]).all()
            continue
        assert row.status == "ok"
        assert bits(row[6:16]).tolist() == bits([single.q, single.hp, single.hp_ratio, single.pmax,
                                                 single.x_pmax, single.load, single.hp_continuous,
                                                 single.pmax_continuous, single.x_pmax_continuous,
                                                 single.load_continuous]).tolist()


def test_inputs_vary_in_order_and_take_every_form():
    table = vantrel.sweep(angle=range(40, 61, 10), speed=np.array([1000, 2000]), viscosity=(0.005,),
                          bead_width=np.float64(5.0), workers=1)
    assert table["theta (deg)"].tolist() == [40, 40, 50, 50, 60, 60]
    assert table["U (mm/s)"].tolist() == [1000, 2000] * 3
    assert (table["L (mm)"] == 5.0).all() and (table["status"] == "ok").all()


def test_threads_do_not_change_the_table():
    grid = dict(angle=np.linspace(30, 80, 11), speed=[500, 1500])
    one = vantrel.sweep(workers=1, **grid)
    many = vantrel.sweep(workers=4, **grid)
    pd.testing.assert_frame_equal(one, many, check_exact=True)


@pytest.mark.parametrize("bad, error", [
    (dict(angle=[30, True]), TypeError),
    (dict(angle=np.array([True])), TypeError),
    (dict(angle=[]), ValueError),
    (dict(angle=object()), TypeError),
    (dict(angel=30), TypeError),
    (dict(angle=np.arange(10000), speed=np.arange(1001)), ValueError),  # more than ten million points
    (dict(workers=0), ValueError),
])
def test_sweeps_that_cannot_be_laid_out_are_refused(bad, error):
    with pytest.raises(error):
        vantrel.sweep(**bad)


@pytest.mark.parametrize("bad, error, message", [
    # bytes are no text (b"45" would sweep the angles 52 and 53).
    (dict(angle=b"45"), vantrel.ArgumentTypeError, "angle: expected a text or a number, not bytes"),
    (dict(angle=bytearray(b"45")), vantrel.ArgumentTypeError, "not bytearray"),
    (dict(angle=[30, b"45"]), vantrel.ArgumentTypeError, "angle: expected a text or a number, not bytes"),
    # No order of their own, or no clear values: refused, not taken in hash order.
    (dict(angle={30, 45, 60}), vantrel.ArgumentTypeError, "angle: a set has no order of its own"),
    (dict(speed=frozenset([1000, 2000])), vantrel.ArgumentTypeError, "speed: a frozenset has no order of its own"),
    (dict(angle={30: "a", 45: "b"}), vantrel.ArgumentTypeError, "angle: of a dict either the keys or the values"),
    (dict(angle={30: "a"}.keys()), vantrel.ArgumentTypeError, "has no order of its own"),
    (dict(angle=["4\ud8005"]), vantrel.ArgumentError, "angle '4\\ud8005' is no text: surrogates not allowed"),
    (dict(workers=2**40), vantrel.ArgumentError, "workers must be at most 4294967295, not 1099511627776"),
    (dict(workers=True), vantrel.ArgumentTypeError, "workers must be a whole number, not bool"),
    (dict(workers=1.5), vantrel.ArgumentTypeError, "workers must be a whole number, not float"),
    (dict(unit=b"mm"), vantrel.ArgumentError, "unit must be \"mm\" or \"cm\", not b'mm'"),
])
def test_bad_sweep_arguments_get_the_modules_errors_with_the_reason(bad, error, message):
    with pytest.raises(error) as caught:
        vantrel.sweep(**bad)
    assert message in str(caught.value)


def test_dict_values_keep_their_order():
    # The values of a dict are a sequence in insertion order: taken as given.
    table = vantrel.sweep(angle={"b": 60, "a": 30}.values())
    assert table["theta (deg)"].tolist() == [60, 30]


def test_a_sweep_peaks_near_the_size_of_its_table():
    # 200,000 points of a short bead from two small axes: what the sweep
    # holds beyond its table is the table's columns built more than once.
    vantrel.sweep(angle=[30])  # the module's own first-call allocations
    tracemalloc.start()
    try:
        table = vantrel.sweep(bead_width=0.05, angle=np.linspace(30, 60, 500), speed=np.linspace(1000, 3000, 400))
        _, peak = tracemalloc.get_traced_memory()
    finally:
        tracemalloc.stop()
    size = table.memory_usage(index=False, deep=False).sum()
    assert len(table) == 200_000
    # The columns are the sweep's own arrays, not copies of them.
    assert peak < 1.25 * size, (peak, size)


def test_a_sweep_is_always_a_data_frame_and_without_pandas_says_what_is_missing(monkeypatch):
    assert isinstance(vantrel.sweep(angle=[45, 95]), pd.DataFrame)
    monkeypatch.setitem(sys.modules, "pandas", None)
    with pytest.raises(ImportError) as caught:
        vantrel.sweep(angle=[45, 95])
    assert "needs pandas" in str(caught.value) and "python3-pandas" in str(caught.value)
    # Single runs do not need it.
    assert vantrel.run(angle=45).unit == "mm"


def test_ctrl_c_stops_a_long_sweep_promptly():
    # About 250,000 points of the largest grid: far more than any machine
    # runs before the test acts. The child says how many threads it has
    # before the sweep; the sweep's own threads then show that it is under
    # way, so that Ctrl+C comes while it runs, however fast the machine.
    script = textwrap.dedent("""
        import os, sys, vantrel
        try:
            print("started", len(os.listdir("/proc/self/task")), flush=True)
            vantrel.sweep(bead_width=[60], angle=range(5, 90), speed=range(100, 3000, 1))
        except KeyboardInterrupt:
            print("interrupted", flush=True)
            sys.exit(0)
        sys.exit(1)
    """)
    child = subprocess.Popen([sys.executable, "-c", script], stdout=subprocess.PIPE, text=True, env=os.environ)
    try:
        word, threads = child.stdout.readline().split()
        assert word == "started"
        tasks = f"/proc/{child.pid}/task"
        while len(os.listdir(tasks)) <= int(threads):
            assert child.poll() is None, "the child ended before its sweep started"
            time.sleep(0.005)
        child.send_signal(signal.SIGINT)
        asked = time.monotonic()
        out, _ = child.communicate(timeout=60)
        assert child.returncode == 0 and "interrupted" in out
        # The largest grids take tens of milliseconds a point: the sweep
        # stops after the points under way.
        assert time.monotonic() - asked < 30
    finally:
        child.kill()


def test_a_bead_on_the_land_alone_has_its_exact_figures_as_the_csv_row(tmp_path):
    """Hp = H0 / 2 with no pressure and no load, on the grid and in the
    continuous solution, though P/Pmax has no value; the same numbers as the
    command line's row."""
    table = vantrel.sweep(bead_width=0.1, thickness=[0.2, 0.01])
    land = table.iloc[0]
    assert land["status"] == "不正な浮動小数点数演算命令"  # the fault of P/Pmax, as a single run raises it
    assert land["Hp (mm)"] == 0.01 and land["Hp continuous solution (mm)"] == 0.01
    for column in ("Pmax (Pa)", "Load (N/m)", "Pmax continuous solution (Pa)", "Load continuous solution (N/m)"):
        assert land[column] == 0, column
    assert table.iloc[1]["status"] == "ok"
    done = run_cli("sweep", "--bead-width", "0.1", "--thickness", "0.2;0.01", "-o", "s.csv", cwd=tmp_path)
    assert done.returncode == 0, done.stderr
    row = (tmp_path / "s.csv").read_text(encoding="utf-8").splitlines()[1].split(",")
    header = (tmp_path / "s.csv").read_text(encoding="utf-8").splitlines()[0].split(",")
    for name, text in zip(header[6:16], row[6:16]):
        assert bits(land[name]) == bits(float(text)), name


COAT_WEIGHT_COLUMNS = ["Coat weight (g/m2)", "Dry coat weight (g/m2)", "Coat weight continuous solution (g/m2)",
                       "Dry coat weight continuous solution (g/m2)"]


def test_the_colours_coat_weights_are_the_columns_of_the_cli(tmp_path):
    done = run_cli("sweep", *CLI_GRID, "--density", "1600", "--solids", "0.65", "-o", "sweep.csv", cwd=tmp_path)
    assert done.returncode == 0, done.stderr
    expected = pd.read_csv(tmp_path / "sweep.csv", float_precision="round_trip")
    expected["U (mm/s)"] = pd.to_numeric(expected["U (mm/s)"], errors="coerce")

    table = vantrel.sweep(**GRID, density="1.6g/cm3", solids="65%")

    assert list(table.columns) == list(expected.columns)
    for column in table.columns[:-1]:
        assert_same_bits(table[column].to_numpy(), expected[column].to_numpy(dtype=np.float64))
    solved = table["status"] == "ok"
    assert solved.any() and table.loc[solved, COAT_WEIGHT_COLUMNS].notna().all().all()
    assert table.loc[~solved, COAT_WEIGHT_COLUMNS].isna().all().all()
    # Without the colour its columns are NaN, the others the same.
    plain = vantrel.sweep(**GRID)
    assert plain[COAT_WEIGHT_COLUMNS].isna().all().all()
    pd.testing.assert_frame_equal(plain.drop(columns=COAT_WEIGHT_COLUMNS), table.drop(columns=COAT_WEIGHT_COLUMNS),
                                  check_exact=True)


def test_the_colour_is_one_value_for_the_whole_sweep():
    with pytest.raises(vantrel.ArgumentTypeError):
        vantrel.sweep(angle=[30, 60], density=[1000, 1600])
    with pytest.raises(vantrel.InputError) as caught:
        vantrel.sweep(angle=[30, 60], solids="2")
    assert caught.value.reason == 'solids "2": the solids fraction must be above 0 and at most 1'


# Loads the model carries at both angles, one the grid does not carry at 60
# degrees, one no gap carries, and one that is no number.
LOADS = ["0.5", "2", "1e9", "heavy"]


@pytest.mark.parametrize("on", ["continuous", "grid"])
def test_a_sweep_under_a_load_equals_the_table_of_the_cli(tmp_path, on):
    done = run_cli("sweep", "--load", ",".join(LOADS), "--angle", "30,60", "--on", on, "-o", "sweep.csv",
                   cwd=tmp_path)
    assert done.returncode == 0, done.stderr
    expected = pd.read_csv(tmp_path / "sweep.csv", float_precision="round_trip")
    expected["Load asked (N/m)"] = pd.to_numeric(expected["Load asked (N/m)"], errors="coerce")

    table = vantrel.sweep(load=LOADS, angle=[30, 60], on=on)

    assert list(table.columns) == list(expected.columns)
    assert list(table.columns)[-2:] == ["Load asked (N/m)", "status"]
    for column in table.columns[:-1]:
        assert_same_bits(table[column].to_numpy(), expected[column].to_numpy(dtype=np.float64))
    assert table["status"].tolist() == expected["status"].tolist()
    assert any(status.startswith("No gap from 0.0001 to 5 mm carries 1e+09 N/m") for status in table["status"])


def test_each_row_under_a_load_is_the_run_under_it():
    table = vantrel.sweep(load=[0.5, 2], angle=[30, 45])
    for row in table.itertuples(index=False):
        single = vantrel.run(load=row[-2], angle=row[3])
        assert row.status == "ok"
        assert bits([row[1]]).tolist() == bits([single.load_gap]).tolist()
        assert bits([row[7], row[11], row[15]]).tolist() == bits([single.hp, single.load,
                                                                   single.load_continuous]).tolist()


@pytest.mark.parametrize("bad, error", [
    (dict(load=1, gap=0.02), "give either gap or load"),
    (dict(on="grid"), "give load= too"),
    (dict(load=1, on="model"), "on must be one of"),
    (dict(load=[]), "load: the sweep has no values for it"),
])
def test_a_sweep_under_a_load_refuses_what_run_refuses(bad, error):
    with pytest.raises(vantrel.ArgumentError, match=error):
        vantrel.sweep(**bad)
