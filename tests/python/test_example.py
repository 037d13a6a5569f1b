"""The example script of docs/python.md runs as it stands."""

import os
import pathlib
import subprocess
import sys

EXAMPLES = pathlib.Path(os.environ.get("VANTREL_EXAMPLES", pathlib.Path(__file__).parents[2] / "examples"))


def test_first_steps_example_runs(tmp_path):
    done = subprocess.run([sys.executable, str(EXAMPLES / "python_first_steps.py"), str(tmp_path / "p.png")],
                          capture_output=True, text=True, timeout=300, cwd=tmp_path)
    assert done.returncode == 0, done.stderr
    assert "<vantrel.Result (mm) Q=" in done.stdout
    assert "refused: Input data is not proper, try again!" in done.stdout
    assert "theta (deg)" in done.stdout
    assert "blade angle for Hp = 0.0104 mm: 65.27 deg" in done.stdout
    assert (tmp_path / "p.png").read_bytes().startswith(b"\x89PNG\r\n\x1a\n")
