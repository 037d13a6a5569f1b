"""Single runs: results against the node table and the report, inputs, errors, threads."""

import concurrent.futures
import csv

import numpy as np
import pytest

import vantrel
from conftest import DATA, assert_same_bits, bits, run_cli

UNITS = ["mm", "cm"]


def read_csv(path):
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    return rows[0], rows[1:]


@pytest.mark.parametrize("unit", UNITS)
def test_default_run_equals_the_node_table_and_sweep_row_of_the_cli(unit, tmp_path):
    done = run_cli("run", "--unit", unit, "--table", "nodes.csv", "-o", "r.txt", cwd=tmp_path)
    assert done.returncode == 0, done.stderr
    done = run_cli("sweep", "--unit", unit, "-o", "sweep.csv", cwd=tmp_path)
    assert done.returncode == 0, done.stderr

    result = vantrel.run(unit=unit)

    _, rows = read_csv(tmp_path / "nodes.csv")
    table = np.array([[float(v) for v in row] for row in rows])
    assert result.n == len(rows) - 1
    for column, name in enumerate(["x", "h", "p", "p_ratio", "dpdx"]):
        assert getattr(result, name).shape == (result.n + 1,)
        assert_same_bits(getattr(result, name), table[:, column])
    assert result.v.shape == (result.n + 1, 11)
    assert_same_bits(result.v, table[:, 5:16])
    assert_same_bits(result.load_to_x, table[:, 16])
    assert result.load_to_x[-1] == result.load

    header, (row,) = read_csv(tmp_path / "sweep.csv")
    assert row[-1] == "ok"
    summary = [result.q, result.hp, result.hp_ratio, result.pmax, result.x_pmax, result.load,
               result.hp_continuous, result.pmax_continuous, result.x_pmax_continuous, result.load_continuous]
    assert_same_bits(summary, [float(v) for v in row[6:16]])
    assert result.unit == unit


# The defaults are the window's texts in either unit, as on the command
# line; the golden cm report holds the same conditions typed in cm.
@pytest.mark.parametrize(
    "unit, inputs",
    [("mm", {}), ("cm", dict(bead_width="0.5", gap="0.002", thickness="0.01", angle=60.0, speed=200, viscosity=0.005))],
)
def test_report_written_from_python_equals_the_golden_file(unit, inputs, tmp_path):
    path = tmp_path / "result.txt"
    vantrel.run(unit=unit, report=path, **inputs)
    assert path.read_bytes() == (DATA / f"default-{unit}.txt").read_bytes()


def test_reference_cases_write_their_golden_reports(tmp_path):
    names = ["unit", "bead_width", "gap", "thickness", "angle", "speed", "viscosity"]
    for line in (DATA / "reference" / "cases.txt").read_text(encoding="utf-8").splitlines():
        if line.startswith("#"):
            continue
        name, *fields = line.split("|")
        if name == "-" or fields[7] != "0":
            continue
        inputs = dict(zip(names, fields[:7]))
        vantrel.run(report=tmp_path / name, **inputs)
        assert (tmp_path / name).read_bytes() == (DATA / "reference" / name).read_bytes(), name


def same_run(a, b):
    for name in ["q", "hp", "hp_ratio", "pmax", "x_pmax", "n"]:
        assert bits([getattr(a, name)]) == bits([getattr(b, name)]), name
    for name in ["x", "h", "p", "p_ratio", "dpdx", "v"]:
        assert_same_bits(getattr(a, name), getattr(b, name))


@pytest.mark.parametrize(
    "number, text, separator",
    [
        (dict(bead_width=5.0), dict(bead_width="5.0"), "."),
        (dict(thickness=0.1, speed=1234.5), dict(thickness="0.1", speed="1234.5"), "."),
        (dict(angle=45), dict(angle="45"), "."),
        (dict(gap=np.float64(0.013)), dict(gap="0.013"), "."),
        (dict(viscosity=np.int64(1)), dict(viscosity="1"), "."),
        (dict(angle=33.3, bead_width=7.77), dict(angle="33,3", bead_width="7,77"), ","),
        (dict(viscosity=5e-3), dict(viscosity="0.005"), "."),
    ],
)
def test_numbers_and_their_texts_give_the_same_run(number, text, separator):
    same_run(vantrel.run(decimal_separator=separator, **number), vantrel.run(decimal_separator=separator, **text))


@pytest.mark.parametrize("unit, suffixed, plain", [
    ("mm", dict(speed="1500m/min", gap="20um", viscosity="50mPa.s"), dict(speed=25000, gap=0.02, viscosity=0.05)),
    ("cm", dict(bead_width="5mm", speed="2 m/s", viscosity="5cP"), dict(bead_width=0.5, speed=200, viscosity=0.005)),
])
def test_engineering_units_give_the_run_of_the_converted_value(unit, suffixed, plain, tmp_path):
    a = vantrel.run(unit=unit, report=tmp_path / "a.txt", **suffixed)
    b = vantrel.run(unit=unit, report=tmp_path / "b.txt", **plain)
    assert (tmp_path / "a.txt").read_bytes() == (tmp_path / "b.txt").read_bytes()
    assert_same_bits(a.p, b.p)
    with pytest.raises(vantrel.InputError) as refused:
        vantrel.run(speed="20um")
    assert str(refused.value) == "Input data is not proper, try again!"
    assert "um is a length" in refused.value.reason
    # A sweep's values are converted one by one.
    from vantrel._sweep import sweep_axes
    assert sweep_axes(unit, ".", dict(speed=["1m/s", "2.5m/s"]))[4] == (
        ["1000", "2500"] if unit == "mm" else ["100", "250"])


def test_comma_separator_reads_texts_and_defaults_with_a_comma():
    same_run(vantrel.run(decimal_separator=",", angle="45,5"), vantrel.run(angle="45.5"))
    with pytest.raises(vantrel.InputError):
        vantrel.run(angle="45.5", decimal_separator=",")


@pytest.mark.parametrize("bad", [dict(angle=True), dict(gap=[0.02]), dict(unit="m"), dict(decimal_separator=";")])
def test_values_that_are_no_input_are_refused_before_the_run(bad):
    with pytest.raises((TypeError, ValueError)) as caught:
        vantrel.run(**bad)
    assert not isinstance(caught.value, vantrel.VantrelError)


@pytest.mark.parametrize(
    "inputs, error, message, kind, fault",
    [
        (dict(angle="fast"), vantrel.InputError, "Input data is not proper, try again!", None, None),
        (dict(gap=-0.02), vantrel.InputError, "Input data is not proper, try again!", None, None),
        (dict(angle="1e-4000"), vantrel.CalculationError, "0 による浮動小数点数除算", "floating_point", "division_by_zero"),
        (dict(angle="1e-320"), vantrel.CalculationError, "浮動小数点数のオーバーフロー", "floating_point", "overflow"),
        (dict(unit="cm", bead_width=0.5, gap=0.002, thickness=0.01, angle=60, speed=200, viscosity=0),
         vantrel.CalculationError, "不正な浮動小数点数演算命令", "floating_point", "invalid_operation"),
        (dict(unit="cm", bead_width="5.3", gap="0.000000000002", thickness="0.1", angle="60.0", speed="20.1e-320",
              viscosity="05"),
         vantrel.CalculationError, "Pressure solution does not converge!", "convergence", None),
    ],
)
@pytest.mark.parametrize("with_report", [False, True])
def test_errors_carry_the_programs_message(inputs, error, message, kind, fault, with_report, tmp_path):
    report = tmp_path / "r.txt" if with_report else None
    with pytest.raises(error) as caught:
        vantrel.run(report=report, **inputs)
    assert str(caught.value) == message
    if kind is not None:
        assert (caught.value.kind, caught.value.fault) == (kind, fault)


def test_report_that_cannot_be_created_or_written_raises_report_error(tmp_path):
    with pytest.raises(vantrel.ReportError) as caught:
        vantrel.run(report=tmp_path / "no such folder" / "r.txt")
    assert str(caught.value) == "File can not open!"
    with pytest.raises(vantrel.ReportError) as caught:
        vantrel.run(report="/dev/full")
    assert str(caught.value) == "I/O エラー (28)"


def test_refused_run_leaves_an_existing_report_untouched(tmp_path):
    path = tmp_path / "result.txt"
    path.write_bytes(b"an earlier report\r\n")
    with pytest.raises(vantrel.InputError):
        vantrel.run(bead_width="5,0", report=path)
    assert path.read_bytes() == b"an earlier report\r\n"


def test_result_to_dict_and_repr():
    result = vantrel.run()
    fields = result.to_dict()
    assert list(fields)[:7] == ["unit", "q", "hp", "hp_ratio", "pmax", "x_pmax", "n"]
    assert set(fields) >= {"x", "h", "p", "p_ratio", "dpdx", "v"}
    fields["x"][0] = 99  # a copy
    assert result.x[0] != 99
    assert repr(result).startswith("<vantrel.Result (mm) Q=20.95665835757742 mm3/s.mm")
    with pytest.raises(AttributeError):
        result.no_such_field


def test_runs_from_several_threads_equal_the_same_runs_one_after_another():
    conditions = [dict(angle=a, speed=s, bead_width=b) for a in (30, 45, 60) for s in (500, 2000) for b in (2.5, 20)]
    alone = [vantrel.run(**c) for c in conditions]
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        together = list(pool.map(lambda c: vantrel.run(**c), conditions * 2))
    for a, b in zip(alone * 2, together):
        same_run(a, b)
