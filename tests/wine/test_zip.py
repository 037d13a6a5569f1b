#!/usr/bin/python3
"""The zip for Windows users, as `cmake --build build --target windows-zip`
makes it: what it holds, and its program run under Wine from the unpacked
folder, writing the golden report."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile

ARGS = None


class WindowsZip(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="vantrel-zip-")
        config = os.path.join(ARGS.windows_build, "CPackConfig.cmake")
        subprocess.run(["cpack", "--config", config, "-B", cls.scratch], check=True, capture_output=True)
        [name] = [n for n in os.listdir(cls.scratch) if n.endswith(".zip")]
        cls.zip = zipfile.ZipFile(os.path.join(cls.scratch, name))
        cls.folder = name[:-len(".zip")]

    @classmethod
    def tearDownClass(cls):
        cls.zip.close()
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def test_it_holds_the_program_and_its_readme_in_one_folder(self):
        self.assertEqual(sorted(self.zip.namelist()),
                         sorted(self.folder + "/" + n for n in ("vantrel-cli.exe", "README.txt", "THIRD-PARTY.txt")))
        for text in ("README.txt", "THIRD-PARTY.txt"):
            content = self.zip.read(self.folder + "/" + text)
            self.assertNotIn(b"\n", content.replace(b"\r\n", b""), text)  # CR LF only

    def test_the_unpacked_program_writes_the_golden_report(self):
        self.zip.extractall(self.scratch)
        program = os.path.join(self.scratch, self.folder, "vantrel-cli.exe")
        work = tempfile.mkdtemp(dir=self.scratch)
        done = subprocess.run([ARGS.wine, program], cwd=work, capture_output=True)
        self.assertEqual(done.returncode, 0, done.stderr)
        with open(os.path.join(work, "result.txt"), "rb") as f, \
                open(os.path.join(ARGS.source, "tests", "data", "default-mm.txt"), "rb") as golden:
            self.assertEqual(f.read(), golden.read())


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--windows-build", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--wine", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
