"""What a run that gives no results says about why: the same reasons as the command line's."""

import pytest

import vantrel


@pytest.mark.parametrize("inputs, reason", [
    (dict(speed="fast"), 'speed "fast": not a number'),
    (dict(angle=90), 'angle "90": the blade angle must be at least 0 and below 90'),
    (dict(bead_width=70), 'bead_width "70": the bead width gives N = 7,000 nodes; at most 6,000 (60.00 mm)'),
    (dict(gap=-0.01, angle="steep"), 'angle "steep": not a number'),
])
@pytest.mark.parametrize("with_report", [False, True])
def test_a_refused_input_is_named_with_its_reason(inputs, reason, with_report, tmp_path, cli):
    report = tmp_path / "refused.txt" if with_report else None
    with pytest.raises(vantrel.InputError) as refused:
        vantrel.run(report=report, **inputs)
    assert str(refused.value) == "Input data is not proper, try again!"
    assert refused.value.reason == reason
    assert report is None or not report.exists()
    # The command line's reason, with the option in place of the keyword.
    options = [a for name, value in inputs.items() for a in ("--" + name.replace("_", "-"), str(value))]
    done = cli("run", *options, "-o", "cli.txt", cwd=tmp_path)
    keyword = reason.split(" ", 1)[0]
    assert done.stderr.decode().splitlines()[1] == "--" + keyword.replace("_", "-") + reason[len(keyword):]


@pytest.mark.parametrize("inputs, fault, kind, cause", [
    (dict(gap=0), "division_by_zero", "floating_point", "Likely cause: the minimum gap is 0."),
    (dict(speed=0), "invalid_operation", "floating_point",
     "Likely cause: the surface speed is 0, so the coating thickness Q / U has no value."),
    (dict(gap="1e-30", speed="1e-300"), None, "convergence",
     "Likely cause: the flux U x H0 lies below the range of doubles, so the search's steps cannot move the flow rate."),
])
@pytest.mark.parametrize("with_report", [False, True])
def test_a_fault_says_which_and_its_likely_cause(inputs, fault, kind, cause, with_report, tmp_path):
    report = tmp_path / "faulted.txt" if with_report else None
    with pytest.raises(vantrel.CalculationError) as caught:
        vantrel.run(report=report, **inputs)
    assert caught.value.fault == fault
    assert caught.value.kind == kind
    assert caught.value.cause == cause


def test_a_design_whose_points_cannot_run_says_why():
    with pytest.raises(vantrel.InputError) as refused:
        vantrel.design(vary="angle", bounds=(5, 45), target=("hp", 0.01), speed=-1)
    assert refused.value.reason == 'speed "-1": negative'
    with pytest.raises(vantrel.CalculationError) as faulted:
        vantrel.design(vary="angle", bounds=(5, 45), target=("hp", 0.01), gap=0)
    assert faulted.value.fault == "division_by_zero"
    assert faulted.value.cause == "Likely cause: the minimum gap is 0."


def test_a_load_that_is_no_number_is_named():
    with pytest.raises(vantrel.InputError) as refused:
        vantrel.run(load="heavy")
    assert refused.value.reason == 'load "heavy": not a number'
