#!/usr/bin/env python3
"""Runs the windowed program's end-to-end test program beside what lies
outside the system: the demo library (FLAC albums with covers, made with
the host's flac), the stand-in rip database (answering slowly, so the
processing dialog stays long enough to be seen) and the stand-in lookup
service on loopback.

usage: window_e2e.py WINE_RUN TEST_EXE
"""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "standins", "tools"))
from demo_library import make_demo_library  # noqa: E402
from servers import start_lookup_service, start_rip_database  # noqa: E402

# Each record reply waits this long: the covers appear one by one.
SLOW_REPLY_MS = "700"


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def main():
    wine_run, test_exe = sys.argv[1], sys.argv[2]
    root = tempfile.mkdtemp(prefix="tdwindow-")
    try:
        make_demo_library(root)
        ripdb = start_rip_database(os.path.join(root, "database"), options=("--slow", SLOW_REPLY_MS))
        lookup = start_lookup_service(os.path.join(root, "lookup.txt"))
        try:
            env = dict(os.environ, WINEDEBUG="-all",
                       TD_E2E_LIBRARY=windows_path(os.path.join(root, "library")),
                       TD_E2E_RIPDB="127.0.0.1:%d" % ripdb.port,
                       TD_E2E_LOOKUP="127.0.0.1:%d" % lookup.port)
            return subprocess.run([wine_run, test_exe], env=env).returncode
        finally:
            ripdb.stop()
            lookup.stop()
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
