"""Shared fixtures of the module's tests: CTest passes the paths in the environment."""

import os
import pathlib
import subprocess

import numpy as np
import pytest

CLI = os.environ.get("VANTREL_CLI", "vantrel-cli")
DATA = pathlib.Path(os.environ.get("VANTREL_TEST_DATA", pathlib.Path(__file__).parents[1] / "data"))


def run_cli(*args, cwd):
    """vantrel-cli with the "." separator, whatever the machine's setting."""
    env = dict(os.environ, LC_ALL="C", LANG="C")
    return subprocess.run([CLI, *args], cwd=cwd, env=env, capture_output=True, timeout=120)


def bits(values):
    """The stored doubles as integers: equal arrays hold the same bits (NaN and -0 included)."""
    return np.ascontiguousarray(values, dtype=np.float64).view(np.uint64)


def assert_same_bits(actual, expected):
    np.testing.assert_array_equal(bits(actual), bits(expected))


@pytest.fixture
def cli():
    return run_cli
