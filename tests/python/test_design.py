"""Load-controlled runs and design for a target, against the command line's."""

import re

import pytest

import vantrel
from conftest import bits


def test_a_load_run_writes_the_report_of_the_command_line(cli, tmp_path):
    done = cli("run", "--load", "0.3", "--speed", "3000", "-o", "cli.txt", cwd=tmp_path)
    assert done.returncode == 0, done.stderr
    result = vantrel.run(load=0.3, speed=3000, report=tmp_path / "py.txt")
    assert (tmp_path / "py.txt").read_bytes() == (tmp_path / "cli.txt").read_bytes()
    assert result.load_within_tolerance
    assert abs(result.load - 0.3) <= 1e-9 * 0.3
    # The found gap, typed, is the same run.
    again = vantrel.run(gap=result.gap_text, speed=3000)
    assert bits([again.load, again.hp]).tolist() == bits([result.load, result.hp]).tolist()


def test_a_load_that_no_gap_carries_says_what_the_range_carries(cli, tmp_path):
    done = cli("run", "--load", "5", "-o", "cli.txt", cwd=tmp_path)
    assert done.returncode == 4
    with pytest.raises(vantrel.NoSolutionError) as caught:
        vantrel.run(load=5)
    assert str(caught.value) + "\n" == done.stderr.decode()


@pytest.mark.parametrize("arguments, error", [
    (dict(load="x"), vantrel.InputError),
    (dict(load=0.3, viscosity="-1"), vantrel.InputError),
    (dict(load=0.3, gap=0.02), ValueError),
])
def test_a_load_run_refuses_as_a_run_does(arguments, error):
    with pytest.raises(error):
        vantrel.run(**arguments)


def test_design_finds_the_solution_of_the_command_line(cli, tmp_path):
    done = cli("design", "--vary", "angle", "--range", "10:80", "--target", "hp=0.0104", cwd=tmp_path)
    assert done.returncode == 0, done.stderr
    printed = re.findall(r"solution \d+: --angle (\S+)", done.stdout.decode())

    design = vantrel.design(vary="angle", range=(10, 80), target=("hp", 0.0104))

    assert [s.text for s in design] == printed
    for solution in design:
        assert solution.within_tolerance
        single = vantrel.run(**{k: v for k, v in solution.texts.items()})
        assert bits([single.hp, single.load]).tolist() == bits([solution.achieved, solution.figures["load"]]).tolist()


def test_a_target_out_of_reach_gives_no_solution_and_the_reach():
    design = vantrel.design(vary="angle", range=(10, 80), target=("hp", 0.012))
    assert design == []
    least, greatest = design.reached
    assert 0.0101 < least < greatest < 0.0109


def test_design_under_a_load_varies_the_speed():
    design = vantrel.design(vary="speed", range=(1000, 3000), target=("hp", 0.004), load=0.3)
    assert design
    solution = design[0]
    again = vantrel.run(load=0.3, speed=solution.text)
    assert bits([again.hp]).tolist() == bits([solution.achieved]).tolist()
    assert abs(solution.achieved - 0.004) <= 1e-9 * 0.004


def test_design_refuses_what_it_cannot_vary():
    with pytest.raises(ValueError):
        vantrel.design(vary="colour", range=(0, 1), target=("hp", 0.01))
    with pytest.raises(ValueError):
        vantrel.design(vary="angle", range=(10, 80), target=("hp", 0.01), angle=45)
    with pytest.raises(vantrel.InputError):
        vantrel.design(vary="angle", range=(10, 80), target=("hp", 0.01), viscosity="-1")
