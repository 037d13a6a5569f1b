"""The continuous models from Python: run(fluid=..., blade=...) returns their figures beside the grid's, equal to
the command line's, in the limits the continuous solution's, and refuses their inputs as the command line does."""

import dataclasses
import os
import subprocess

import pytest

import vantrel
from vantrel import _core

CLI = os.environ["VANTREL_CLI"]


def cli_block(args, tmp_path, heading):
    """The figures of the command line's model block whose heading starts with `heading`, by their labels."""
    done = subprocess.run([CLI, "run", "-o", str(tmp_path / "r.txt"), *args], capture_output=True, text=True,
                          timeout=60)
    assert done.returncode == 0, done.stderr
    lines = done.stdout.splitlines()
    start = next(i for i, line in enumerate(lines) if line.startswith(heading))
    return [float(line.split("=  ")[1]) for line in lines[start + 1:] if "=  " in line][:7]


def test_the_model_classes_hold_the_inputs_of_the_native_table():
    for model, name in [(vantrel.PowerLaw, "power-law"), (vantrel.Carreau, "carreau"),
                        (vantrel.FlexibleBlade, "flexible")]:
        fields = {f.name for f in dataclasses.fields(model)} - {"mode"}
        assert fields == {k for k, models in _core.MODEL_INPUTS.items() if name in models}, model
    assert tuple(f.name for f in dataclasses.fields(vantrel.FluidFigures)) == _core.FLUID_FIGURE_KEYS
    assert tuple(f.name for f in dataclasses.fields(vantrel.BladeFigures)) == _core.BLADE_FIGURE_KEYS


def test_without_a_model_the_result_has_none_and_the_grids_figures_are_unchanged():
    plain = vantrel.run()
    assert plain.fluid is None and plain.blade is None
    with_fluid = vantrel.run(fluid=vantrel.PowerLaw(consistency=0.005, index=1))
    assert with_fluid.blade is None
    assert (with_fluid.hp, with_fluid.pmax, with_fluid.load) == (plain.hp, plain.pmax, plain.load)


@pytest.mark.parametrize("unit", ["mm", "cm"])
def test_a_power_law_of_index_one_and_a_blade_that_does_not_bend_give_the_continuous_solution(unit):
    lengths = dict(bead_width=0.5, gap=0.002, thickness=0.01, speed=200) if unit == "cm" else {}
    fluid = vantrel.run(unit=unit, **lengths, fluid=vantrel.PowerLaw(consistency="5mPa.s^n", index=1)).fluid
    r = vantrel.run(unit=unit, **lengths, blade=vantrel.FlexibleBlade(free_length="15mm", stiffness="1e30N.m"))
    assert fluid is not None and r.blade is not None
    for value, continuous in [(fluid.hp, r.hp_continuous), (fluid.pmax, r.pmax_continuous),
                              (fluid.load, r.load_continuous), (r.blade.hp, r.hp_continuous),
                              (r.blade.load, r.load_continuous), (r.blade.gap, 0.002 if unit == "cm" else 0.02)]:
        assert value == pytest.approx(continuous, rel=1e-7)
    assert fluid.land_viscosity == pytest.approx(0.005, rel=1e-12)


def test_the_figures_are_the_command_lines(tmp_path):
    # Each model on its own: the blade with a thinning liquid takes half a
    # minute (a bead for every step of its equilibrium).
    fluid = vantrel.run(fluid=vantrel.PowerLaw(consistency=0.5, index=0.6)).fluid
    blade = vantrel.run(blade=vantrel.FlexibleBlade(free_length=15, modulus="210GPa", plate_thickness="381um",
                                                    mode="stiff")).blade
    assert fluid is not None and blade is not None
    assert cli_block(["--fluid", "power-law", "--consistency", "0.5", "--index", "0.6"], tmp_path,
                     "Power-law")[:5] == pytest.approx(list(dataclasses.astuple(fluid)), rel=1e-4)
    assert cli_block(["--blade", "flexible", "--free-length", "15", "--modulus", "210", "--blade-plate-thickness",
                      "0.381"], tmp_path, "Flexible blade") == pytest.approx(list(dataclasses.astuple(blade)),
                                                                            rel=1e-4)


def test_a_bent_blade_set_into_the_web_lifts_onto_a_film():
    r = vantrel.run(blade=vantrel.FlexibleBlade(free_length=15, stiffness=1, mode="bent", interference="20um",
                                                holder_angle=12, bevel_angle=2, land_length=0.5))
    assert r.blade is not None
    assert r.blade.gap > 0 and r.blade.deflection > 0.02 and r.blade.rotation > 0


@pytest.mark.parametrize("model, reason", [
    (dict(fluid=vantrel.PowerLaw(consistency=0.5, index=-0.5)),
     'index "-0.5": must lie between 0.1 and 3 (coating colours lie between 0.2 and 1)'),
    (dict(fluid=vantrel.PowerLaw(consistency="thick", index=0.5)), 'consistency "thick": not a number'),
    (dict(fluid=vantrel.Carreau(zero_shear_viscosity=0.05, time_constant="-1ms", index=0.5)),
     'time_constant "-1ms": must be positive'),
    (dict(blade=vantrel.FlexibleBlade(free_length=15, modulus=0, plate_thickness=0.4)),
     'modulus "0": must be positive'),
    (dict(blade=vantrel.FlexibleBlade(free_length=15, modulus=210, plate_thickness=0.4, poissons_ratio=0.5)),
     'poissons_ratio "0.5": must lie between 0 and 0.5'),
    (dict(blade=vantrel.FlexibleBlade(free_length="2mm", stiffness=1)),
     'free_length "2mm": must be at least the bead width L: the bead would reach past the holder'),
])
def test_a_refused_input_names_its_keyword_and_reason_and_writes_no_report(model, reason, tmp_path):
    report = tmp_path / "r.txt"
    with pytest.raises(vantrel.InputError) as refused:
        vantrel.run(report=report, **model)
    assert refused.value.reason == reason
    assert not report.exists()


def test_a_choice_that_makes_no_model_is_an_argument_error():
    with pytest.raises(vantrel.ArgumentError, match="stiffness: is needed by the flexible blade"):
        vantrel.run(blade=vantrel.FlexibleBlade(free_length=15))
    with pytest.raises(vantrel.ArgumentError, match="fluid must be"):
        vantrel.run(fluid=vantrel.FlexibleBlade(free_length=15))  # type: ignore[arg-type]
