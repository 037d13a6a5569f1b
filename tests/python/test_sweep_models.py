"""Sweeps of the continuous models: their inputs vary like the six, each row
holds what a single run of its point gives, and the CLI's table."""

import math

import numpy as np
import pandas as pd
import pytest

import vantrel
from conftest import run_cli

BLADE = dict(modulus=207, plate_thickness=0.381)
HP = "Coating Thickness Hp, flexible blade (mm)"
WET = "Coat weight, flexible blade (g/m2)"
DRY = "Dry coat weight, flexible blade (g/m2)"


def test_each_row_is_the_single_run_of_its_point():
    lengths = [10, 15, 20]
    table = vantrel.sweep(speed="1500m/min", angle=[45, 60], density=1600, solids="65%",
                          blade=vantrel.FlexibleBlade(free_length=lengths, **BLADE))
    assert len(table) == 6
    # The model's inputs vary fastest, after the six.
    assert table["free-length (mm)"].tolist() == lengths * 2
    assert table["theta (deg)"].tolist() == [45.0] * 3 + [60.0] * 3
    for _, row in table.iterrows():
        alone = vantrel.run(speed="1500m/min", angle=row["theta (deg)"], density=1600, solids="65%",
                            blade=vantrel.FlexibleBlade(free_length=row["free-length (mm)"], **BLADE))
        assert row[HP] == alone.blade.hp
        assert row["Tip Deflection, flexible blade (mm)"] == alone.blade.deflection
        assert row["model status"] == "ok"
    for angle in (45.0, 60.0):
        assert table[table["theta (deg)"] == angle][WET].is_monotonic_increasing


def test_matches_the_table_of_the_cli(tmp_path):
    done = run_cli("sweep", "--speed", "1500m/min", "--blade", "flexible", "--free-length", "10:20:5", "--modulus",
                   "207", "--blade-plate-thickness", "0.381", "--density", "1600", "-o", "sweep.csv", cwd=tmp_path)
    assert done.returncode == 0, done.stderr
    expected = pd.read_csv(tmp_path / "sweep.csv", float_precision="round_trip")
    table = vantrel.sweep(speed="1500m/min", density=1600,
                          blade=vantrel.FlexibleBlade(free_length=np.arange(10, 21, 5), **BLADE))
    assert table.columns.tolist() == expected.columns.tolist()
    assert DRY not in table.columns
    pd.testing.assert_frame_equal(table, expected, check_exact=True, check_dtype=False)


def test_a_refused_model_leaves_nan_and_says_why():
    table = vantrel.sweep(blade=vantrel.FlexibleBlade(free_length=[12, 0, "long"], stiffness=1), density=1600,
                          angle=[60, 95])
    statuses = table["model status"].tolist()
    assert statuses == ["ok", 'free-length "0": must be positive', 'free-length "long": not a number'] + \
        ["not solved: the run's inputs are refused"] * 3
    assert not math.isnan(table[WET][0])
    assert table[[HP, WET]].iloc[1:].isna().all().all()
    assert math.isnan(table["free-length (mm)"][2])  # a text that is no number


def test_a_shear_thinning_liquid_sweeps_its_index():
    table = vantrel.sweep(fluid=vantrel.PowerLaw(consistency=0.05, index=[0.8, 1.0]), density=1600)
    hp = table["Coating Thickness Hp, power-law liquid (mm)"]
    assert table["model status"].tolist() == ["ok", "ok"]
    # n = 1 is the Newtonian liquid of 0.05 Pa.s, whose film the continuous solution gives.
    plain = vantrel.run(viscosity=0.05)
    assert hp[1] == pytest.approx(plain.hp_continuous, rel=1e-6)
    assert "Coat weight, power-law liquid (g/m2)" in table.columns


@pytest.mark.parametrize("models, keyword", [
    (dict(blade=vantrel.FlexibleBlade(free_length=[10, 12])), "stiffness"),
    (dict(fluid=vantrel.PowerLaw(consistency=[0.5], index=None)), "index"),
])
def test_a_choice_that_makes_no_model_is_refused_before_the_sweep(models, keyword):
    with pytest.raises(vantrel.ArgumentError) as raised:
        vantrel.sweep(**models)
    assert raised.value.argument == keyword


def test_without_models_the_table_is_as_before():
    table = vantrel.sweep(angle=[45, 60])
    assert table.columns[-1] == "status"
    assert not any("flexible" in c for c in table.columns)
