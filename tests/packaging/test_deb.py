#!/usr/bin/python3
"""The Debian package as `cmake --build build --target package` makes it:
its fields, its programs unpacked and run, and lintian's verdict."""

import argparse
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

# No compiled copies of the imported scripts in the source tree.
sys.dont_write_bytecode = True
from support import read_bytes, run

ARGS = None


class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="vantrel-deb-")
        # The package's own configuration, written into the scratch folder.
        done = run(["cpack", "--config", os.path.join(ARGS.build, "CPackConfig.cmake"), "-B", cls.scratch])
        if done.returncode != 0:
            raise RuntimeError(done.stdout.decode() + done.stderr.decode())
        cls.deb = glob.glob(os.path.join(cls.scratch, "vantrel_*.deb"))[0]
        cls.root = os.path.join(cls.scratch, "root")
        subprocess.run(["dpkg-deb", "-x", cls.deb, cls.root], check=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def field(self, name):
        return subprocess.run(["dpkg-deb", "-f", self.deb, name], capture_output=True, text=True,
                              check=True).stdout.strip()

    def test_fields(self):
        self.assertEqual(self.field("Package"), "vantrel")
        self.assertEqual(self.field("Section"), "science")
        self.assertEqual(self.field("Homepage"), "")
        depends = self.field("Depends")
        # Computed from the programs' shared libraries.
        for library in ("libc6", "libstdc++6", "libqt6widgets6", "libqt6charts6", "libqt6svg6"):
            self.assertIn(library, depends)

    def test_the_unpacked_command_line_writes_the_golden_report(self):
        work = tempfile.mkdtemp(dir=self.scratch)
        done = run([os.path.join(self.root, "usr", "bin", "vantrel-cli")], cwd=work)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(read_bytes(os.path.join(work, "result.txt")),
                         read_bytes(os.path.join(ARGS.source, "tests", "data", "default-mm.txt")))

    def test_it_holds_the_desktop_integration(self):
        for path in ("usr/bin/vantrel", "usr/bin/vantrel-plot",
                     "usr/share/applications/%s.desktop" % ARGS.app_id,
                     "usr/share/metainfo/%s.metainfo.xml" % ARGS.app_id,
                     "usr/share/icons/hicolor/scalable/apps/%s.svg" % ARGS.app_id,
                     "usr/share/icons/hicolor/16x16/apps/%s.png" % ARGS.app_id,
                     "usr/share/man/man1/vantrel-cli.1.gz", "usr/share/man/man1/vantrel-plot.1.gz",
                     "usr/share/bash-completion/completions/vantrel-cli",
                     "usr/share/doc/vantrel/copyright"):
            self.assertTrue(os.path.exists(os.path.join(self.root, path)), path)

    def test_it_leaves_out_the_cores_development_files(self):
        # `cmake --install` puts them beside the programs, for projects that
        # build on the core; the package is for the programs' users.
        found = []
        for folder, _, files in os.walk(self.root):
            relative = os.path.relpath(folder, self.root)
            if relative.startswith(os.path.join("usr", "include")) or os.path.basename(folder) == "cmake":
                found.append(relative)
            found += [os.path.join(relative, name) for name in files if name.endswith(".a")]
        self.assertEqual(found, [])
        self.assertTrue(glob.glob(os.path.join(self.root, "usr", "lib", "python3", "dist-packages", "vantrel", "*.py")))

    def test_lintian_finds_no_error(self):
        lintian = shutil.which("lintian")
        if lintian is None:
            self.skipTest("no lintian")
        done = subprocess.run([lintian, "--no-cfg", "--display-info", "--display-experimental", self.deb],
                              capture_output=True, text=True)
        print(done.stdout, end="")
        errors = [line for line in done.stdout.splitlines() if line.startswith("E:")]
        self.assertEqual(errors, [])
        # Lintian exits non-zero for errors only; anything else is a crash.
        self.assertEqual(done.returncode, 0, done.stderr)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--app-id", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
