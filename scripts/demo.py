"""The main job's demo: a small library of synthetic albums (FLAC with
tags and covers) in a private data folder, the stand-in rip database and
lookup service on loopback with records that make some albums accurate,
some with errors and some unknown; then the windowed program over it, and
the console front end's result of the same library.

With a display (DISPLAY set) the window opens there and the demo goes on
when it is closed. Without one it runs on a private Xvfb display until its
first run has ended, and a picture of the window is saved next to the demo.
Tests make the same library with make_demo_library
(standins/tools/demo_library.py) and demo_servers."""

import contextlib
import os
import shutil
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "standins", "tools"))
from demo_library import KINDS, make_demo_library  # noqa: E402
from servers import start_lookup_service, start_rip_database  # noqa: E402
from wine_env import DIST, private_display, run_cli, run_window, set_setting, windows_path  # noqa: E402
from wine_env import write_watch_folders  # noqa: E402

DEMO = os.path.join(ROOT, "build", "demo")
SCREENSHOT = os.path.join(DEMO, "tallydisc-window.png")


@contextlib.contextmanager
def demo_servers(root):
    """The stand-in servers over the demo library under root, with the
    settings that point the system at them and decode every song."""
    ripdb = start_rip_database(os.path.join(root, "database"))
    lookup = start_lookup_service(os.path.join(root, "lookup.txt"))
    try:
        set_setting("TD-DatabaseServer", "127.0.0.1:%d" % ripdb.port)
        set_setting("TD-LookupServer", "127.0.0.1:%d" % lookup.port)
        set_setting("TD-DecodeAll", 1)
        yield ripdb.port, lookup.port
    finally:
        for name in ("TD-DatabaseServer", "TD-LookupServer", "TD-DecodeAll"):
            set_setting(name, None)
        ripdb.stop()
        lookup.stop()


def show_window(data):
    """Runs tallydisc.exe over the demo's data folder (the program takes it
    from TALLYDISC_APPDATA, as the console's --data)."""
    env = dict(os.environ, WINEDEBUG="-all", TALLYDISC_APPDATA=windows_path(data))
    if os.environ.get("DISPLAY"):
        print("The window is open on your display; close it to go on.", flush=True)
        subprocess.run(["wine", os.path.join(DIST, "tallydisc.exe")], env=env)
        return
    print("No display: the window runs on a private Xvfb display.", flush=True)
    with private_display() as display:
        report = run_window("--screenshot", windows_path(SCREENSHOT), "--close", data=data, env={"DISPLAY": display})
    print("The window's first run ended %.1f s after the start; the program closed with exit code %s." %
          (int(report["run-ended-ms"]) / 1000.0, report["exit-code"]))
    print("Picture of the window after its run: %s" % SCREENSHOT)


def main():
    shutil.rmtree(DEMO, ignore_errors=True)
    os.makedirs(DEMO)
    library, data = os.path.join(DEMO, "library"), os.path.join(DEMO, "data")
    print("Making %d synthetic albums in %s ..." % (len(KINDS), library), flush=True)
    make_demo_library(DEMO)
    with demo_servers(DEMO) as (ripdb_port, lookup_port):
        write_watch_folders(data, [library])
        print("Starting tallydisc.exe (rip database on port %d, lookup service on port %d) ..." %
              (ripdb_port, lookup_port), flush=True)
        show_window(data)
        print("\nThe console front end over the same library:\n", flush=True)
        run_cli("scan", data=data)
        started = time.monotonic()
        _, out, _ = run_cli("verify", data=data)
        print(out)
        print("Verified in %.1f s." % (time.monotonic() - started))


if __name__ == "__main__":
    main()
