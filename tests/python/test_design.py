"""Load-controlled runs and design for a target, against the command line's."""

import re

import numpy as np
import pytest

import vantrel
from conftest import bits


@pytest.mark.parametrize("on", ["continuous", "grid"])
def test_a_load_run_writes_the_report_of_the_command_line(on, cli, tmp_path):
    done = cli("run", "--load", "0.3", "--speed", "3000", "--on", on, "-o", "cli.txt", cwd=tmp_path)
    assert done.returncode == 0, done.stderr
    result = vantrel.run(load=0.3, speed=3000, report=tmp_path / "py.txt", on=on)
    assert (tmp_path / "py.txt").read_bytes() == (tmp_path / "cli.txt").read_bytes()
    assert result.load_within_tolerance
    assert result.load_solved_on == on
    assert result.load_gap == float(result.gap_text)
    assert result.gap_text in done.stdout.decode()
    # The found gap, typed, is the same run.
    again = vantrel.run(gap=result.gap_text, speed=3000)
    assert bits([again.load, again.hp]).tolist() == bits([result.load, result.hp]).tolist()
    assert again.load_solved_on is None and again.load_gap is None


def test_on_the_continuous_solution_the_result_holds_both_solutions_at_the_gap():
    continuous = vantrel.run(load=0.15, speed=500)
    # The continuous solution carries the load; the grid at that gap, whose
    # wedge opens by 8 gaps within one spacing, carries 13 % less.
    assert abs(continuous.load_continuous - 0.15) <= 1e-12 * 0.15
    assert -0.13 < (continuous.load - continuous.load_continuous) / continuous.load_continuous < -0.12
    # The grid's own search lands elsewhere: its Hp is 31 % below the model's.
    grid = vantrel.run(load=0.15, speed=500, on="grid")
    assert abs(grid.load - 0.15) <= 1e-9 * 0.15
    assert -0.32 < (grid.hp - continuous.hp_continuous) / continuous.hp_continuous < -0.30
    assert grid.load_gap < continuous.load_gap


@pytest.mark.parametrize("inputs", [dict(angle=75, load=0.15), dict(load=10)])
def test_loads_the_grid_cannot_carry_are_carried_on_the_continuous_solution(inputs, cli, tmp_path):
    result = vantrel.run(**inputs)
    assert abs(result.load_continuous - inputs["load"]) <= 1e-12 * inputs["load"]
    with pytest.raises(vantrel.NoSolutionError) as caught:
        vantrel.run(**inputs, on="grid")
    args = [a for k, v in inputs.items() for a in ("--" + k, str(v))]
    done = cli("run", *args, "--on", "grid", cwd=tmp_path)
    assert done.returncode == 4
    assert str(caught.value) + "\n" == done.stderr.decode()


@pytest.mark.parametrize("on", ["continuous", "grid"])
def test_a_load_that_no_gap_carries_says_what_the_range_carries(on, cli, tmp_path):
    done = cli("run", "--load", "50", "--on", on, "-o", "cli.txt", cwd=tmp_path)
    assert done.returncode == 4
    with pytest.raises(vantrel.NoSolutionError) as caught:
        vantrel.run(load=50, on=on)
    assert str(caught.value) + "\n" == done.stderr.decode()


@pytest.mark.parametrize("arguments, error", [
    (dict(load="x"), vantrel.InputError),
    (dict(load=0.3, viscosity="-1"), vantrel.InputError),
    (dict(load=0.3, gap=0.02), ValueError),
    (dict(load=0.3, angle=0), vantrel.CalculationError),
    (dict(load=0.3, angle=0, on="grid"), vantrel.CalculationError),
])
def test_a_load_run_refuses_as_a_run_does(arguments, error):
    with pytest.raises(error):
        vantrel.run(**arguments)


@pytest.mark.parametrize("arguments, error, message", [
    (dict(load=0.3, on="sideways"), vantrel.ArgumentError, "on must be one of continuous, grid, not 'sideways'"),
    (dict(load=0.3, on=1), vantrel.ArgumentError, "on must be one of continuous, grid, not 1"),
    (dict(on="grid"), vantrel.ArgumentError, "on='grid' says what a load's gap is solved on: give load= too"),
])
def test_what_the_load_is_solved_on_is_checked(arguments, error, message):
    with pytest.raises(error) as caught:
        vantrel.run(**arguments)
    assert str(caught.value) == message


def test_design_finds_the_solution_of_the_command_line(cli, tmp_path):
    done = cli("design", "--vary", "angle", "--range", "10:80", "--target", "hp=0.0104", cwd=tmp_path)
    assert done.returncode == 0, done.stderr
    printed = re.findall(r"solution \d+: --angle (\S+)", done.stdout.decode())

    design = vantrel.design(vary="angle", bounds=(10, 80), target=("hp", 0.0104))

    assert [s.text for s in design] == printed
    for solution in design:
        assert solution.within_tolerance and solution.on == "continuous"
        single = vantrel.run(**{k: v for k, v in solution.texts.items()})
        # The continuous value met, and the grid's run beside it.
        assert bits([single.hp_continuous, single.hp, single.load]).tolist() == bits(
            [solution.achieved, solution.figures["hp"], solution.figures["load"]]).tolist()
        assert solution.continuous["hp"] == single.hp_continuous
        assert solution.continuous["load"] == single.load_continuous


def test_design_on_the_grid_finds_the_solutions_of_the_command_line_on_the_grid(cli, tmp_path):
    done = cli("design", "--on", "grid", "--vary", "angle", "--range", "5:45", "--target", "hp=10.82um",
               cwd=tmp_path)
    assert done.returncode == 0, done.stderr
    printed = re.findall(r"solution \d+: --angle (\S+)", done.stdout.decode())
    assert len(printed) == 4
    design = vantrel.design(vary="angle", bounds=(5, 45), target=("hp", "10.82um"), on="grid")
    assert design.on == "grid" and [s.text for s in design] == printed
    for solution in design:
        single = vantrel.run(angle=solution.text)
        assert bits([single.hp]).tolist() == bits([solution.achieved]).tolist()
        assert solution.figures["hp"] == solution.achieved
        # The continuous figures of the same texts are there too.
        assert solution.continuous["hp"] == single.hp_continuous


def test_design_on_the_continuous_solution_has_the_models_two_angles():
    design = vantrel.design(vary="angle", bounds=(5, 45), target=("hp", "10.82um"))
    assert design.on == "continuous"
    assert [round(s.value, 6) for s in design] == [5.653242, 24.28861]
    for solution in design:
        assert abs(solution.achieved - 0.01082) <= 1e-12 * 0.01082
        # The coat weights are None without the colour's density.
        assert tuple(solution.continuous) == ("q", "hp", "pmax", "x_pmax", "load", "coat_weight", "dry_coat_weight")
        assert solution.continuous["coat_weight"] is None
        assert solution.continuous["q"] == pytest.approx(2000 * solution.continuous["hp"], rel=1e-15)
        assert solution.grid_error is None
        assert abs(solution.figures["hp"] / solution.achieved - 1) < 0.002
    assert design.runs == 2


def test_a_target_out_of_reach_gives_no_solution_and_the_reach():
    design = vantrel.design(vary="angle", bounds=(10, 80), target=("hp", 0.012))
    assert design == []
    least, greatest = design.reached
    assert 0.0101 < least < greatest < 0.0109


def test_design_under_a_load_varies_the_speed():
    design = vantrel.design(vary="speed", bounds=(1000, 3000), target=("hp", 0.004), load=0.3, on="grid")
    assert design
    solution = design[0]
    again = vantrel.run(gap=solution.texts["gap"], speed=solution.text)
    assert bits([again.hp]).tolist() == bits([solution.achieved]).tolist()
    assert abs(solution.achieved - 0.004) <= 1e-9 * 0.004
    assert abs(again.load - 0.3) <= 1e-9 * 0.3


def test_design_under_a_load_on_the_continuous_solution_runs_at_the_continuous_gap():
    design = vantrel.design(vary="speed", bounds=(1000, 3000), target=("hp", 0.004), load=0.3)
    assert len(design) == 1
    solution = design[0]
    again = vantrel.run(gap=solution.texts["gap"], speed=solution.text)
    assert again.hp_continuous == solution.achieved
    assert abs(solution.achieved - 0.004) <= 1e-12 * 0.004
    assert abs(again.load_continuous - 0.3) <= 1e-12 * 0.3
    assert again.hp == solution.figures["hp"]


@pytest.mark.parametrize("on", ["continuous", "grid"])
def test_a_run_under_the_load_takes_the_gap_a_design_under_it_runs_at(on):
    design = vantrel.design(vary="speed", bounds=(1000, 3000), target=("hp", 0.004), load=0.3, on=on)
    assert design
    for solution in design:
        run = vantrel.run(load=0.3, speed=solution.text, on=on)
        assert run.gap_text == solution.texts["gap"]


def test_design_refuses_what_it_cannot_vary():
    with pytest.raises(ValueError):
        vantrel.design(vary="colour", bounds=(0, 1), target=("hp", 0.01))
    with pytest.raises(ValueError):
        vantrel.design(vary="angle", bounds=(10, 80), target=("hp", 0.01), angle=45)
    with pytest.raises(vantrel.InputError):
        vantrel.design(vary="angle", bounds=(10, 80), target=("hp", 0.01), viscosity="-1")


NAN, INF = float("nan"), float("inf")


# A target typed with a unit of its kind is the command line's target of
# the same text: the same solutions.
@pytest.mark.parametrize("target, option", [
    (("hp", "10.4um"), "hp=10.4um"),
    (("hp", "0.0104 mm"), "hp=0.0104mm"),
    (("pmax", "1.5kPa"), "pmax=1.5kPa"),
])
def test_a_target_with_a_unit_is_the_command_lines(cli, tmp_path, target, option):
    done = cli("design", "--vary", "angle", "--range", "10:80", "--target", option, cwd=tmp_path)
    assert done.returncode in (0, 4), done.stderr
    printed = re.findall(r"solution \d+: --angle (\S+)", done.stdout.decode())
    design = vantrel.design(vary="angle", bounds=(10, 80), target=target)
    assert [s.text for s in design] == printed


@pytest.mark.parametrize("target, message", [
    (("hp", "2m/s"), "target m/s is a speed; hp takes mm, cm, um, \u00b5m or m (target=('hp', '2m/s'))"),
    (("load", "5Pa"), "target Pa is a pressure; load takes N/m, N/mm or kN/m"),
    (("q", "fast"), "target must be a number, in the run's unit or with a unit of its kind"),
])
def test_a_target_whose_unit_does_not_fit_says_why(target, message):
    with pytest.raises(vantrel.ArgumentError) as caught:
        vantrel.design(vary="angle", bounds=(10, 80), target=target)
    assert str(caught.value).startswith(message), str(caught.value)

# What the command line refuses, the module refuses with the same reason
# (one check serves both): the arguments of vantrel.design, the options of
# `vantrel-cli design` that say the same, and the option's name with the
# reason after it (design's bounds= is the command line's --range).
PYTHON_KEYWORD = {"range": "bounds"}
REFUSED_BY_BOTH = [
    (dict(target=("hp", INF)), ["--target", "hp=1e4000"], vantrel.ArgumentError, "target must have a finite value"),
    (dict(target=("pmax", NAN)), ["--target", "pmax=1e4000"], vantrel.ArgumentError,
     "target must have a finite value"),
    (dict(bounds=(NAN, 80)), ["--range", "1e4000:80"], vantrel.ArgumentError,
     "range must be two different finite numbers"),
    (dict(bounds=(10, INF)), ["--range", "10:1e4000"], vantrel.ArgumentError,
     "range must be two different finite numbers"),
    (dict(bounds=(45, 45)), ["--range", "45:45"], vantrel.ArgumentError, "range must be two different finite numbers"),
    (dict(vary="gap", bounds=(0.01, 0.1), load=0.3), ["--vary", "gap", "--range", "0.01:0.1", "--load", "0.3"],
     vantrel.ArgumentError, "vary cannot be the gap under a load: the gap is found from the load"),
    (dict(vary="load", bounds=(0.1, 1), target=("load", 0.3)), ["--vary", "load", "--range", "0.1:1",
                                                               "--target", "load=0.3"],
     vantrel.ArgumentError, "target cannot be the load under a load: the load is an input, not a target"),
    (dict(target=("load", 0.3), load=0.3), ["--target", "load=0.3", "--load", "0.3"],
     vantrel.ArgumentError, "target cannot be the load under a load: the load is an input, not a target"),
    (dict(vary="load", bounds=(0.1, 1), load=0.3), ["--vary", "load", "--range", "0.1:1", "--load", "0.3"],
     vantrel.ArgumentError, "load cannot be given when the load is varied: its values come from the range"),
]


@pytest.mark.parametrize("arguments, options, error, reason", REFUSED_BY_BOTH)
def test_design_refuses_what_the_command_line_refuses_with_its_reason(arguments, options, error, reason, cli,
                                                                       tmp_path):
    given = dict(dict(vary="angle", bounds=(10, 80), target=("hp", 0.0104)), **arguments)
    option, why = reason.split(" ", 1)
    keyword = PYTHON_KEYWORD.get(option, option)
    with pytest.raises(error) as caught:
        vantrel.design(**given)
    assert str(caught.value).startswith(f"{keyword} {why} (")
    assert caught.value.argument == keyword

    defaults = {"--vary": "angle", "--range": "10:80", "--target": "hp=0.0104"}
    defaults.update(zip(options[::2], options[1::2]))
    done = cli("design", *[item for pair in defaults.items() for item in pair], cwd=tmp_path)
    assert done.returncode == 64
    assert done.stderr.decode().startswith("vantrel-cli design: --" + reason)


@pytest.mark.parametrize("arguments, error, message", [
    (dict(load=NAN), vantrel.InputError, "Input data is not proper, try again!"),
    (dict(load=INF), vantrel.InputError, "Input data is not proper, try again!"),
    (dict(bounds=(True, 80)), vantrel.ArgumentTypeError, "bounds must be a number, not a bool (True)"),
    (dict(bounds=(10, np.bool_(True))), vantrel.ArgumentTypeError, "bounds must be a number, not a bool"),
    (dict(bounds=("10", 80)), vantrel.ArgumentTypeError, "bounds must be a number, not str"),
    (dict(bounds=(10, 45, 80)), vantrel.ArgumentError, "bounds must be a pair, not 3 items"),
    (dict(bounds=10), vantrel.ArgumentTypeError, "bounds must be a pair (a tuple or a list of two), not int"),
    (dict(target=("hp", True)), vantrel.ArgumentTypeError, "target must be a number, not a bool (True)"),
    (dict(target="hp=0.01"), vantrel.ArgumentTypeError, "target must be a pair"),
    (dict(target=("width", 1)), vantrel.ArgumentError, "the target's quantity must be one of hp, q, pmax, load"),
    (dict(load=True), vantrel.ArgumentTypeError, "load must be a number, not a bool (True)"),
    (dict(workers=True), vantrel.ArgumentTypeError, "workers must be a whole number, not bool"),
    (dict(workers=2**40), vantrel.ArgumentError, "workers must be at most 4294967295"),
    (dict(vary=["angle"]), vantrel.ArgumentError, "vary must be one of"),
    (dict(on="model"), vantrel.ArgumentError, "on must be one of continuous, grid, not 'model'"),
    (dict(on=None), vantrel.ArgumentError, "on must be one of continuous, grid"),
])
def test_design_arguments_of_no_use_are_refused_with_the_reason(arguments, error, message):
    given = dict(dict(vary="angle", bounds=(10, 80), target=("hp", 0.0104)), **arguments)
    with pytest.raises(error) as caught:
        vantrel.design(**given)
    assert str(caught.value).startswith(message)
    if error is vantrel.InputError:
        assert caught.value.reason.startswith("load must be a finite number (N/m)")


def test_the_former_range_keyword_still_works_with_a_warning_and_its_old_messages():
    with pytest.warns(DeprecationWarning, match=r"use bounds=\(a, b\)") as warned:
        old = vantrel.design(vary="angle", range=(10, 80), target=("hp", 0.0104))
    # The warning points at the caller's line.
    assert warned[0].filename == __file__
    new = vantrel.design(vary="angle", bounds=(10, 80), target=("hp", 0.0104))
    assert [s.text for s in old] == [s.text for s in new]
    # Its refusals name it as they did.
    with pytest.warns(DeprecationWarning), pytest.raises(vantrel.ArgumentError) as caught:
        vantrel.design(vary="angle", range=(45, 45), target=("hp", 0.0104))
    assert str(caught.value) == "range must be two different finite numbers (range=(45, 45))"
    assert caught.value.argument == "range"
    with pytest.warns(DeprecationWarning), pytest.raises(vantrel.ArgumentError) as caught:
        vantrel.design(vary="angle", range=(10, 80), target=("hp", 0.0104), angle=45)
    assert str(caught.value) == "angle is varied: give its range only"


@pytest.mark.parametrize("arguments, message", [
    (dict(bounds=(10, 80), range=(10, 80)), "give bounds=(a, b) only: range= is its former name"),
    (dict(), "design() needs bounds=(a, b): the interval of the varied input"),
    (dict(bounds=(10, 80), target=None), "design() needs target=(quantity, value)"),
])
def test_design_without_its_interval_or_target_or_with_both_names_is_refused(arguments, message):
    given = dict(dict(vary="angle", target=("hp", 0.0104)), **arguments)
    with pytest.raises(vantrel.ArgumentTypeError) as caught:
        vantrel.design(**given)
    assert str(caught.value) == message


def test_design_for_a_coat_weight_finds_the_solution_of_the_command_line(cli, tmp_path):
    done = cli("design", "--density", "1600", "--vary", "gap", "--range", "0.005:0.05", "--target",
               "coat-weight=12g/m2", cwd=tmp_path)
    assert done.returncode == 0, done.stderr
    printed = re.findall(r"solution \d+: --gap (\S+)", done.stdout.decode())

    design = vantrel.design(vary="gap", bounds=(0.005, 0.05), target=("coat_weight", "12g/m2"), density=1600)

    assert [s.text for s in design] == printed and len(design) == 1
    solution = design[0]
    # On the continuous solution (the default): its coat weight at the texts
    # is the continuous twin of the grid's run of them, to the bit.
    assert abs(solution.achieved - 12) <= 1e-12 * 12
    assert solution.continuous["coat_weight"] == solution.achieved
    assert solution.continuous["dry_coat_weight"] is None and solution.figures["dry_coat_weight"] is None
    single = vantrel.run(gap=solution.text, density=1600)
    assert bits([single.coat_weight_continuous, single.coat_weight]).tolist() == bits(
        [solution.achieved, solution.figures["coat_weight"]]).tolist()

    on_the_grid = vantrel.design(vary="gap", bounds=(0.005, 0.05), target=("coat_weight", 12), density=1600, on="grid")
    assert len(on_the_grid) == 1
    grid_solution = on_the_grid[0]
    assert abs(grid_solution.achieved - 12) <= 1e-9 * 12
    assert grid_solution.figures["coat_weight"] == grid_solution.achieved
    assert bits([vantrel.run(gap=grid_solution.text, density=1600).coat_weight]).tolist() == bits(
        [grid_solution.achieved]).tolist()


@pytest.mark.parametrize("on", ["continuous", "grid"])
def test_design_for_a_dry_coat_weight_under_a_load(on):
    design = vantrel.design(vary="speed", bounds=(1000, 3000), target=("dry_coat_weight", 3.12), load=0.3,
                            density=1600, solids=0.65, on=on)
    assert design
    solution = design[0]
    again = vantrel.run(**solution.texts, density=1600, solids=0.65)
    achieved = again.dry_coat_weight if on == "grid" else again.dry_coat_weight_continuous
    assert bits([achieved]).tolist() == bits([solution.achieved]).tolist()


@pytest.mark.parametrize("arguments, error, argument, message", [
    (dict(target=("coat_weight", 12)), vantrel.ArgumentError, "density",
     "density must be given for a coat weight as the target: the coat weight is the wet colour's density (kg/m3) "
     "times Hp (density=None)"),
    (dict(target=("dry_coat_weight", 8), density=1600), vantrel.ArgumentError, "solids",
     "solids must be given for the dry coat weight as the target: it is the solids' share of the wet coat weight "
     "(solids=None)"),
    (dict(target=("coat_weight", "12um"), density=1600), vantrel.ArgumentError, "target",
     "target um is a length; coat-weight takes g/m2 or kg/m2 (target=('coat_weight', '12um'))"),
])
def test_a_coat_weight_target_needs_its_colour(arguments, error, argument, message):
    with pytest.raises(error) as caught:
        vantrel.design(vary="gap", bounds=(0.005, 0.05), **arguments)
    assert caught.value.argument == argument
    assert str(caught.value) == message


def test_design_refuses_a_colour_that_is_no_value():
    with pytest.raises(vantrel.InputError) as caught:
        vantrel.design(vary="gap", bounds=(0.005, 0.05), target=("hp", 0.01), density="heavy")
    assert caught.value.reason == 'density "heavy": not a number'
