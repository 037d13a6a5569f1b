"""What the packaging tests share: running a program, reading the golden
files, and the options each program's help lists."""

import os
import subprocess
import sys


def run(args, cwd=None, env=None):
    merged = dict(os.environ)
    merged.update(env or {})
    return subprocess.run(args, cwd=cwd, env=merged, capture_output=True)


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def help_options(source, program):
    """(command, option names, choices) of every option in the program's
    help and its subcommands' help, as scripts/help-pages.py reads them."""
    sys.path.insert(0, os.path.join(source, "scripts"))
    import importlib
    pages = importlib.import_module("help-pages")
    top, commands = pages.read_program(program)
    found = [("", item) for item in top.options()]
    for command, _, help_ in commands:
        found += [(command, item) for item in help_.options()]
    return found, [command for command, _, _ in commands]
