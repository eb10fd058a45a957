"""What every whole-program benchmark sets up first (import it before the
stand-in tools): the python3 with numpy, the paths of the stand-in tools,
the runtime layout and the Windows build's wine prefix."""
import os
import subprocess
import sys

try:
    import numpy  # noqa: F401
except ImportError:
    # Without numpy the reference checksums of a library take minutes; the
    # system's python3 has it where python3-numpy is installed.
    if os.path.exists("/usr/bin/python3") and \
            subprocess.run(["/usr/bin/python3", "-c", "import numpy"], capture_output=True).returncode == 0:
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "standins", "tools"))
os.environ.setdefault("TD_DIST_DIR", os.path.join(ROOT, "build", "dist"))
os.environ.setdefault("WINEPREFIX", os.path.join(ROOT, "build", "win", "wineprefix"))
