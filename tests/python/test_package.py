"""The package as Python tools see it: its types, its stub, its dataclasses, its names."""

import builtins
import dataclasses
import inspect
import os
import pathlib
import subprocess
import sys
import typing

import numpy as np
import pytest

import vantrel
from vantrel import _core, _result, _vocabulary

PACKAGE = pathlib.Path(vantrel.__file__).parent
SOURCE = pathlib.Path(os.environ.get("VANTREL_SOURCE_DIR", pathlib.Path(__file__).parents[2]))
CONFIG = SOURCE / "pyproject.toml"


def mypy(*args, cache):
    pytest.importorskip("mypy")
    return subprocess.run([sys.executable, "-m", "mypy", "--config-file", str(CONFIG), "--cache-dir", str(cache),
                           *args], cwd=PACKAGE.parent, capture_output=True, text=True, timeout=600)


def test_the_package_and_a_users_script_pass_a_strict_type_check_and_mistakes_are_caught(tmp_path):
    good = tmp_path / "good.py"
    good.write_text(
        "import numpy as np\nimport numpy.typing as npt\nimport vantrel\n"
        "r: vantrel.Result = vantrel.run(unit='cm', angle=45, speed='2 m/s')\n"
        "p: npt.NDArray[np.float64] = r.p\nhp: float = r.hp\nn: int = r.n\n"
        "d: vantrel.Design = vantrel.design(vary='load', bounds=(0.1, 1.0), target=('hp', 0.004))\n"
        "first: float = d[0].value\nversion: str = vantrel.__version__\n"
        "table = vantrel.sweep(angle=np.linspace(30, 60, 4), speed=[500, '1500'], gap=np.float32(0.02))\n"
        "loaded = vantrel.run(load='0.3', viscosity=np.int64(1), report=b'r.txt')\n"
        "gridded = vantrel.run(load=0.3, on='grid')\non: str = gridded.load_solved_on or ''\n")
    done = mypy(str(PACKAGE), str(good), cache=tmp_path / "cache")
    assert done.returncode == 0, done.stdout + done.stderr

    bad = tmp_path / "bad.py"
    bad.write_text(
        "import vantrel\n"
        "vantrel.run(unit='m')\n"                                  # line 2: no such unit
        "vantrel.design(vary='colour', bounds=(1, 2), target=('hp', 1.0))\n"   # line 3: no such input
        "vantrel.run().hp = 1.0\n"                                 # line 4: a Result does not change
        "vantrel.run().no_such_field\n"                            # line 5: no such field
        "vantrel.run(load=0.3, on='mesh')\n")                      # line 6: nothing to solve on by that name
    done = mypy(str(bad), cache=tmp_path / "cache")
    lines = {int(line.split(":")[1]) for line in done.stdout.splitlines() if line.startswith(str(bad))}
    assert lines == {2, 3, 4, 5, 6}, done.stdout


def test_the_stub_matches_the_native_module(tmp_path):
    pytest.importorskip("mypy")
    # pybind11's classes have a metaclass of their own that a stub cannot name.
    allowlist = tmp_path / "allowlist.txt"
    allowlist.write_text("".join(f"vantrel._core.{name}\n" for name in dir(_core)
                                 if isinstance(getattr(_core, name), type)))
    done = subprocess.run([sys.executable, "-m", "mypy.stubtest", "--mypy-config-file", str(CONFIG),
                           "--allowlist", str(allowlist), "--ignore-unused-allowlist", "vantrel._core"],
                          cwd=tmp_path, capture_output=True, text=True, timeout=600,
                          env=dict(os.environ, MYPY_CACHE_DIR=str(tmp_path / "cache")))
    assert done.returncode == 0, done.stdout + done.stderr
    stub = (PACKAGE / "_core.pyi").read_text(encoding="utf-8")
    # The enums' members: stubtest passes over them as attributes of a class it may not check.
    for name in dir(_core):
        kind = getattr(_core, name)
        if isinstance(kind, type) and hasattr(kind, "__members__"):
            declared = [m for m in kind.__members__ if f'    {m}: "{name}"' in stub]
            assert declared == list(kind.__members__), name
    assert (PACKAGE / "py.typed").exists()


def test_the_names_for_type_checkers_are_the_native_ones():
    # The Literal types spell the enums' names, in their order.
    assert typing.get_args(_vocabulary.UnitName) == tuple(_core.Unit.__members__)
    assert typing.get_args(_vocabulary.InputName) == tuple(_core.Input.__members__)
    assert typing.get_args(_vocabulary.VariedName) == tuple(_core.DesignInput.__members__)
    assert typing.get_args(_vocabulary.QuantityName) == tuple(_core.DesignQuantity.__members__)
    assert typing.get_args(_vocabulary.SolveOnName) == tuple(_core.SolveOn.__members__)
    assert set(typing.get_args(_vocabulary.SeparatorText)) == set(_vocabulary.SEPARATORS)
    # The inputs are the core's six, in the order a run reads them.
    assert _vocabulary.INPUT_NAMES == ("bead_width", "gap", "thickness", "angle", "speed", "viscosity")
    assert [int(field) for field in _core.Input.__members__.values()] == list(range(6))


def test_every_figure_of_the_figure_table_is_a_result_field_and_a_solutions_figure():
    # A figure added to the core's table without its field here fails this.
    assert set(_core.FIGURE_KEYS) <= set(_result.NATIVE_FIELDS)
    design = vantrel.design(vary="angle", bounds=(10, 80), target=("hp", 0.0104))
    assert design and all(tuple(s.figures) == _core.FIGURE_KEYS for s in design)


def test_the_result_fields_are_the_ones_the_native_part_gives():
    texts = [_core.DEFAULT_TEXTS[f] for f in _core.Input.__members__.values()]
    status, _, fields, _, _ = _core.run(_core.Unit.mm, texts, None, _core.DecimalSeparator.point)
    assert status == _core.RunEnd.completed
    assert list(fields) and set(fields) == set(_result.NATIVE_FIELDS)


def test_a_result_is_a_frozen_dataclass_with_read_only_arrays():
    result = vantrel.run(angle=45)
    assert dataclasses.is_dataclass(result)
    with pytest.raises(dataclasses.FrozenInstanceError):
        result.hp = 1.0
    for name in ("x", "h", "p", "p_ratio", "dpdx", "v", "load_to_x"):
        array = getattr(result, name)
        assert isinstance(array, np.ndarray) and array.dtype == np.float64
        with pytest.raises(ValueError):
            array[0] = 1.0
    assert result.load_within_tolerance is None and result.gap_text == "0.02"
    assert result.load_solved_on is None and result.load_gap is None
    # A changed copy is a new result; the old one stays as it was.
    changed = dataclasses.replace(result, unit="cm")
    assert changed.unit == "cm" and result.unit == "mm" and changed.p is result.p
    # Equal only to itself: its arrays have no one truth value.
    assert result == result and result != vantrel.run(angle=45)
    assert len({result, changed}) == 2
    solution = vantrel.design(vary="angle", bounds=(10, 80), target=("hp", 0.0104))[0]
    with pytest.raises(dataclasses.FrozenInstanceError):
        solution.value = 1.0


def test_the_native_part_takes_its_enums_and_no_texts_or_indices():
    texts = [_core.DEFAULT_TEXTS[f] for f in _core.Input.__members__.values()]
    for bad in (("mm", texts, None, _core.DecimalSeparator.point), (_core.Unit.mm, texts, None, "."),
                (0, texts, None, _core.DecimalSeparator.point)):
        with pytest.raises(TypeError):
            _core.run(*bad)
    with pytest.raises(TypeError):
        _core.convert_unit_suffix(3, "45", _core.Unit.mm, _core.DecimalSeparator.point)
    assert _core.convert_unit_suffix(_core.Input.speed, "1m/s", _core.Unit.cm, _core.DecimalSeparator.comma) == (
        "100", "")


def test_no_argument_hides_a_builtin():
    for function in (vantrel.run, vantrel.sweep, vantrel.design):
        hidden = [name for name in inspect.signature(function).parameters if hasattr(builtins, name)]
        assert hidden == [], function.__name__


def test_the_version_is_the_projects():
    assert vantrel.__version__ == os.environ.get("VANTREL_PROJECT_VERSION", vantrel.__version__)
    assert vantrel.__version__ == _core.__version__ and "__version__" in vantrel.__all__
