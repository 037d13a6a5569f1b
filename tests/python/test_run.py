"""Single runs: results against the node table and the report, inputs, errors, threads."""

import concurrent.futures
import csv
import errno
import os

import numpy as np
import pytest

import vantrel
from conftest import DATA, assert_same_bits, bits, run_cli

UNITS = ["mm", "cm"]


def read_csv(path):
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    return rows[0], rows[1:]


# The default blade at 60 degrees stretches the thin-film model three ways
# (in either unit); a 5 degree blade with a long land does not, until the
# web is fast enough for inertia to count.
@pytest.mark.parametrize("inputs, count", [
    ({}, 3),
    ({"unit": "cm", "bead_width": "0.5", "gap": "0.002", "thickness": "0.01", "speed": "200"}, 3),
    ({"angle": "5"}, 0),
    ({"angle": "5", "speed": "200000"}, 1),
    # With the colour's density the inertia note takes it, and does not say
    # it assumed one.
    ({"angle": "5", "speed": "200000", "density": "1600"}, 1),
])
def test_warnings_are_the_notes_the_cli_prints_under_the_summary(inputs, count, tmp_path):
    args = []
    for name, text in inputs.items():
        args += ["--" + name.replace("_", "-"), text]
    done = run_cli("run", *args, "-o", "r.txt", cwd=tmp_path)
    assert done.returncode == 0, done.stderr
    notes = tuple(line for line in done.stdout.decode().splitlines()
                  if line.startswith(("Steep wedge:", "Thick film:", "Short land:", "Inertia:")))
    result = vantrel.run(**inputs)
    assert result.warnings == notes
    assert len(notes) == count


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
    # The module's own, and no refusal of the run's inputs.
    assert isinstance(caught.value, (vantrel.ArgumentError, vantrel.ArgumentTypeError))
    assert not isinstance(caught.value, vantrel.InputError)


@pytest.mark.parametrize("bad, error, message", [
    (dict(angle="4\ud8005"), vantrel.ArgumentError, "angle '4\\ud8005' is no text: surrogates not allowed at position 1"),
    (dict(report="r\ud800.txt"), vantrel.ArgumentError, "report 'r\\ud800.txt' is no file name"),
    (dict(report=12), vantrel.ArgumentTypeError, "report must be a path (str, bytes or os.PathLike), not int"),
    (dict(angle=b"45"), vantrel.ArgumentTypeError, "angle: expected a text or a number, not bytes"),
    (dict(load=0.3, gap=0.02), vantrel.ArgumentError, "give either gap or load, not both"),
])
def test_bad_run_arguments_get_the_modules_errors_with_the_reason(bad, error, message):
    with pytest.raises(error) as caught:
        vantrel.run(**bad)
    assert str(caught.value) == message or str(caught.value).startswith(message)


def test_a_report_name_that_is_no_utf8_is_the_file_of_its_bytes(tmp_path):
    # Given as bytes or as Python's str form of them (surrogate escapes),
    # the name is the file of those bytes.
    vantrel.run(report=os.fsencode(tmp_path) + b"/r\xff.txt")
    vantrel.run(report=os.fsdecode(os.fsencode(tmp_path) + b"/s\xfe.txt"))
    vantrel.run(report=tmp_path / "plain.txt")
    assert sorted(os.listdir(os.fsencode(tmp_path))) == [b"plain.txt", b"r\xff.txt", b"s\xfe.txt"]
    plain = (tmp_path / "plain.txt").read_bytes()
    assert open(os.fsencode(tmp_path) + b"/r\xff.txt", "rb").read() == plain
    assert open(os.fsencode(tmp_path) + b"/s\xfe.txt", "rb").read() == plain


def test_report_that_cannot_be_created_or_written_raises_report_error(tmp_path):
    missing = tmp_path / "no such folder" / "r.txt"
    with pytest.raises(vantrel.ReportError) as caught:
        vantrel.run(report=missing)
    assert str(caught.value) == "File can not open!"
    assert (caught.value.filename, caught.value.errno, caught.value.strerror) == (
        str(missing), errno.ENOENT, "No such file or directory")
    with pytest.raises(vantrel.ReportError) as caught:
        vantrel.run(report="/dev/full")
    assert str(caught.value) == "I/O エラー (28)"
    assert (caught.value.filename, caught.value.errno, caught.value.strerror) == (
        "/dev/full", errno.ENOSPC, os.strerror(errno.ENOSPC))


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


COAT_WEIGHTS = ["coat_weight", "dry_coat_weight", "coat_weight_continuous", "dry_coat_weight_continuous"]


@pytest.mark.parametrize("unit", UNITS)
def test_coat_weights_are_the_ones_of_the_cli_sweep_row(unit, tmp_path):
    done = run_cli("sweep", "--unit", unit, "--solids", "0.65", "--density", "1600", "-o", "sweep.csv", cwd=tmp_path)
    assert done.returncode == 0, done.stderr
    header, (row,) = read_csv(tmp_path / "sweep.csv")
    assert header[16:20] == ["Coat weight (g/m2)", "Dry coat weight (g/m2)", "Coat weight continuous solution (g/m2)",
                             "Dry coat weight continuous solution (g/m2)"]

    result = vantrel.run(unit=unit, solids=0.65, density=1600)

    assert_same_bits([getattr(result, name) for name in COAT_WEIGHTS], [float(v) for v in row[16:20]])
    if unit == "mm":
        # Hp 10.478 um of 1600 kg/m3 with 65 % solids.
        assert result.coat_weight == pytest.approx(16.7653, abs=1e-4)
        assert result.dry_coat_weight == pytest.approx(10.8975, abs=1e-4)


def test_coat_weights_need_the_colour_they_are_formed_from():
    assert all(getattr(vantrel.run(), name) is None for name in COAT_WEIGHTS)
    assert all(getattr(vantrel.run(solids=0.65), name) is None for name in COAT_WEIGHTS)
    wet = vantrel.run(density="1.6g/cm3")
    assert wet.coat_weight == vantrel.run(density=1600).coat_weight
    assert wet.dry_coat_weight is None and wet.dry_coat_weight_continuous is None
    both = vantrel.run(density=np.float64(1600), solids="65%")
    assert both.dry_coat_weight == vantrel.run(density=1600, solids=0.65).dry_coat_weight
    assert both.dry_coat_weight == pytest.approx(0.65 * both.coat_weight, rel=1e-15)
    # Under a comma the texts take the comma, as the inputs' do.
    comma = vantrel.run(decimal_separator=",", density="1,6g/cm3", solids="0,65")
    assert bits([comma.coat_weight, comma.dry_coat_weight]).tolist() == bits([both.coat_weight,
                                                                             both.dry_coat_weight]).tolist()


@pytest.mark.parametrize("colour, reason", [
    (dict(solids=1.5), 'solids "1.5": the solids fraction must be above 0 and at most 1'),
    (dict(solids="most"), 'solids "most": not a number'),
    (dict(solids=0, density=1600), 'solids "0": the solids fraction must be above 0 and at most 1'),
    (dict(density=-1600), 'density "-1600": the density must be above 0'),
    (dict(density="1.6mm"), 'density "1.6mm": mm is a length; the density takes kg/m3 or g/cm3'),
    (dict(density="1e400"), 'density "1e400": too large for a double'),
])
def test_a_colour_that_is_no_value_is_refused_as_the_cli_refuses_it(colour, reason, tmp_path):
    report = tmp_path / "result.txt"
    with pytest.raises(vantrel.InputError) as caught:
        vantrel.run(report=report, **colour)
    assert str(caught.value) == "Input data is not proper, try again!"
    assert caught.value.reason == reason
    assert not report.exists()
    args = [text for name, value in colour.items() for text in (f"--{name}", str(value))]
    done = run_cli("run", *args, "-o", "cli.txt", cwd=tmp_path)
    assert done.returncode == 1
    assert done.stderr.decode().splitlines() == ["Input data is not proper, try again!", "--" + reason]


def test_a_colour_is_a_number_or_a_text():
    for value in (True, b"1600", [1600]):
        with pytest.raises(vantrel.ArgumentTypeError):
            vantrel.run(density=value)
