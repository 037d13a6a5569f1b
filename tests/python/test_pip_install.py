"""`pip install .` builds the package from the sources into a fresh virtual environment."""

import os
import pathlib
import shutil
import subprocess
import sys

SOURCE = pathlib.Path(os.environ.get("VANTREL_SOURCE_DIR", pathlib.Path(__file__).parents[2]))

# What the pip route builds from: the project's CMake, the core and the
# module, and the package's own files. A copy of them, so that the build's
# folders never land in the sources (or in another test's way).
NEEDED = ["CMakeLists.txt", "pyproject.toml", "setup.py", "cmake", "src", "docs/python.md"]


def test_pip_install_builds_a_package_that_runs_and_knows_its_version(tmp_path):
    tree = tmp_path / "source"
    for name in NEEDED:
        source = SOURCE / name
        if source.is_dir():
            shutil.copytree(source, tree / name)
        else:
            (tree / name).parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(source, tree / name)
    environment = tmp_path / "venv"
    subprocess.run(["/usr/bin/python3", "-m", "venv", "--system-site-packages", str(environment)], check=True)
    python = environment / "bin" / "python"
    env = {k: v for k, v in os.environ.items() if k != "PYTHONPATH"}
    env.update(CMAKE_BUILD_PARALLEL_LEVEL="2", PIP_NO_INDEX="1", PIP_DISABLE_PIP_VERSION_CHECK="1",
               PIP_CACHE_DIR=str(tmp_path / "pip-cache"))
    done = subprocess.run([str(python), "-m", "pip", "install", "--no-build-isolation", str(tree)], env=env,
                          capture_output=True, text=True, timeout=1200, cwd=tmp_path)
    assert done.returncode == 0, done.stdout[-4000:] + done.stderr[-4000:]

    check = (
        "import importlib.metadata, pathlib, vantrel\n"
        "folder = pathlib.Path(vantrel.__file__).parent\n"
        "print(folder.is_relative_to(pathlib.Path(__import__('sys').prefix)))\n"
        "print(vantrel.__version__, importlib.metadata.version('vantrel'))\n"
        "print(sorted(importlib.metadata.requires('vantrel')))\n"
        "print((folder / 'py.typed').exists(), (folder / '_core.pyi').exists())\n"
        "print(repr(vantrel.run(angle=45).hp), len(vantrel.sweep(angle=[30, 45])))\n")
    done = subprocess.run([str(python), "-c", check], env=env, capture_output=True, text=True, timeout=120,
                          cwd=tmp_path)
    assert done.returncode == 0, done.stderr
    inside, versions, requires, typed, figures = done.stdout.splitlines()
    assert inside == "True"
    expected = os.environ.get("VANTREL_PROJECT_VERSION")
    version, metadata_version = versions.split()
    assert version == metadata_version and (expected is None or version == expected)
    assert "'numpy'" in requires and "'pandas'" in requires
    assert typed == "True True"
    # The installed module computes what the build tree's does.
    assert figures == "0.010620931824282094 2"
