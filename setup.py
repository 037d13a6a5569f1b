"""The build step of `pip install .` (see pyproject.toml): CMake builds the
native module vantrel._core, setuptools packages it with the Python files.

Only the core and the module are configured (no programs, tests or Qt), in
setuptools' own build folder; CMAKE_BUILD_PARALLEL_LEVEL sets the number of
compile jobs, CMAKE_ARGS adds options (-DCMAKE_BUILD_TYPE=Debug, say).
"""

import os
import pathlib
import re
import shlex
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = pathlib.Path(__file__).resolve().parent


def project_version():
    """The version project() states in CMakeLists.txt: the package's too."""
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    found = re.search(r"project\(\s*Vantrel\s+VERSION\s+([0-9][0-9.]*)", text)
    if not found:
        sys.exit("CMakeLists.txt states no project version")
    return found.group(1)


class CMakeBuild(build_ext):
    """Builds each extension as the CMake target of the same module."""

    def build_extension(self, ext):
        build = pathlib.Path(self.build_temp).resolve() / "cmake"
        configure = [
            "cmake", "-S", str(ROOT), "-B", str(build),
            "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
            f"-DPython_EXECUTABLE={sys.executable}",
            "-DVANTREL_BUILD_PYTHON=ON", "-DVANTREL_BUILD_CLI=OFF", "-DVANTREL_BUILD_UI=OFF",
            "-DVANTREL_BUILD_TESTS=OFF", "-DVANTREL_BUILD_BENCH=OFF", "-DVANTREL_INSTALL=OFF",
            *shlex.split(os.environ.get("CMAKE_ARGS", "")),
        ]
        if shutil.which("ninja"):
            configure += ["-G", "Ninja"]
        subprocess.run(configure, check=True)
        subprocess.run(["cmake", "--build", str(build), "--target", "vantrel_python"], check=True)
        built = next((build / "python" / "vantrel").glob("_core*" + os.path.splitext(self.get_ext_filename("x"))[1]))
        target = pathlib.Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, target)


setup(
    version=project_version(),
    # No sources of its own: the module is CMake's (src/python/ModuleRuns.cpp).
    ext_modules=[Extension("vantrel._core", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
)
