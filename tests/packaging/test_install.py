#!/usr/bin/python3
"""`cmake --install` into a scratch prefix: the installed programs run and
write the golden report, and everything a desktop and a shell look for is
in its place and names every option of the programs."""

import argparse
import configparser
import glob
import gzip
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

# No compiled copies of the imported scripts in the source tree.
sys.dont_write_bytecode = True
from support import help_options, read_bytes, run

ARGS = None


class InstalledTree(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="vantrel-install-")
        cls.prefix = os.path.join(cls.scratch, "prefix")
        done = run(["cmake", "--install", ARGS.build, "--prefix", cls.prefix])
        if done.returncode != 0:
            raise RuntimeError(done.stderr.decode())

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def path(self, *parts):
        return os.path.join(self.prefix, *parts)

    def test_the_installed_command_line_writes_the_golden_reports(self):
        work = tempfile.mkdtemp(dir=self.scratch)
        cli = self.path("bin", "vantrel-cli")
        done = run([cli], cwd=work)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(read_bytes(os.path.join(work, "result.txt")),
                         read_bytes(os.path.join(ARGS.source, "tests", "data", "default-mm.txt")))
        done = run([cli, "run", "--unit", "cm", "--bead-width", "0.5", "--gap", "0.002", "--thickness", "0.01",
                    "--speed", "200", "-o", "cm.txt"], cwd=work)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(read_bytes(os.path.join(work, "cm.txt")),
                         read_bytes(os.path.join(ARGS.source, "tests", "data", "default-cm.txt")))

    def test_the_installed_plot_program_draws_without_a_display(self):
        work = tempfile.mkdtemp(dir=self.scratch)
        env = {"DISPLAY": "", "WAYLAND_DISPLAY": "", "QT_QPA_PLATFORM": ""}
        done = run([self.path("bin", "vantrel-plot"), "-o", "p.png"], cwd=work, env=env)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(read_bytes(os.path.join(work, "p.png"))[:8], b"\x89PNG\r\n\x1a\n")

    def test_the_window_program_is_installed(self):
        self.assertTrue(os.access(self.path("bin", "vantrel"), os.X_OK))

    def test_the_desktop_entry_names_the_installed_program_and_icon(self):
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(self.path("share", "applications", ARGS.app_id + ".desktop"), encoding="utf-8")
        desktop = entry["Desktop Entry"]
        self.assertEqual(desktop["Exec"].split()[0], "vantrel")
        self.assertEqual(desktop["Icon"], ARGS.app_id)
        icons = glob.glob(self.path("share", "icons", "hicolor", "*", "apps", ARGS.app_id + ".*"))
        sizes = sorted(os.path.basename(os.path.dirname(os.path.dirname(icon))) for icon in icons)
        self.assertIn("scalable", sizes)
        for size in ("16x16", "32x32", "48x48", "256x256"):
            self.assertIn(size, sizes)
        with open(self.path("share", "metainfo", ARGS.app_id + ".metainfo.xml"), encoding="utf-8") as f:
            self.assertIn("<launchable type=\"desktop-id\">%s.desktop</launchable>" % ARGS.app_id, f.read())

    def test_manual_pages_and_completion_name_every_option_of_the_help(self):
        for program in ("vantrel-cli", "vantrel-plot"):
            with self.subTest(program=program):
                with gzip.open(self.path("share", "man", "man1", program + ".1.gz"), "rt", encoding="utf-8") as f:
                    page = f.read()
                with open(self.path("share", "bash-completion", "completions", program), encoding="utf-8") as f:
                    completion = f.read()
                options, commands = help_options(ARGS.source, self.path("bin", program))
                self.assertTrue(options)
                for command in commands:
                    self.assertIn(".SS " + command, page)
                for command, item in options:
                    for name in item.names:
                        roff = "\\fB" + name.replace("-", "\\-") + "\\fR"
                        self.assertTrue(roff in page, "%s %s: not in the manual page" % (command, name))
                        self.assertTrue(" " + name in completion, "%s %s: not completed" % (command, name))
                    for choice in item.choices:
                        self.assertTrue(choice in completion, choice)

    def test_bash_completes_the_commands_options_and_choices(self):
        script = self.path("share", "bash-completion", "completions", "vantrel-cli")
        options, commands = help_options(ARGS.source, self.path("bin", "vantrel-cli"))

        def complete(*words):
            line = 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _vantrel_cli; ' \
                   'printf "%s\\n" "${COMPREPLY[@]}"'
            done = subprocess.run(["bash", "-c", line, "-", script, "vantrel-cli", *words],
                                  capture_output=True, text=True, check=True)
            return sorted(filter(None, done.stdout.split("\n")))

        self.assertEqual(complete(""), sorted(set(
            commands + [n for c, item in options if c in ("", "run") for n in item.names])))
        for command in commands:
            expected = sorted(n for c, item in options if c == command for n in item.names if n.startswith("--"))
            self.assertEqual(complete(command, "--"), expected, command)
        self.assertEqual(complete("sweep", "--unit", ""), ["cm", "mm"])
        self.assertEqual(complete("--unit", "c"), ["cm"])
        self.assertEqual(complete("run", "--angle", ""), [])

    def test_manual_pages_are_well_formed(self):
        groff = shutil.which("groff")
        if groff is None:
            self.skipTest("no groff")
        for page in glob.glob(self.path("share", "man", "man1", "*.1.gz")):
            with gzip.open(page, "rb") as f:
                text = f.read()
            done = subprocess.run([groff, "-man", "-ww", "-z", "-Tutf8"], input=text, capture_output=True)
            self.assertEqual(done.stderr.decode(), "", page)

    def test_documents_are_in_the_package_folder(self):
        folder = self.path("share", "doc", "vantrel")
        for name in ("copyright", "changelog.gz", "README.md"):
            self.assertTrue(os.path.isfile(os.path.join(folder, name)), name)


class InstalledForTheUser(unittest.TestCase):
    """`cmake --install --prefix ~/.local`: the module goes where the user's
    Python looks for it (its user site folder), not into a folder that only
    the system's own prefixes use."""

    def test_the_module_is_imported_from_the_user_prefix(self):
        scratch = tempfile.mkdtemp(prefix="vantrel-user-")
        try:
            base = os.path.join(scratch, "home", ".local")
            user = {"PYTHONUSERBASE": base}
            done = run(["cmake", "--install", ARGS.build, "--prefix", base, "--component", "python"], env=user)
            self.assertEqual(done.returncode, 0, done.stderr)
            work = tempfile.mkdtemp(dir=scratch)
            done = run(["/usr/bin/python3", "-c", "import vantrel; print(vantrel.__file__); print(vantrel.run().q)"],
                       cwd=work, env={**user, "PYTHONPATH": ""})
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertTrue(done.stdout.decode().startswith(os.path.join(base, "lib")), done.stdout)
            self.assertIn("site-packages", done.stdout.decode())
        finally:
            shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--app-id", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
