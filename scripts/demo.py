"""The main job's demo: a small library of synthetic albums (FLAC with
tags) in a private data folder, the stand-in rip database and lookup
service on loopback with records that make some albums accurate, some with
errors and some unknown; then the scanner and the verification run through
the console front end, and their result. Tests make the same library with
make_demo_library (standins/tools/demo_library.py) and demo_servers."""

import contextlib
import os
import shutil
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "standins", "tools"))
from demo_library import KINDS, make_demo_library  # noqa: E402
from servers import start_lookup_service, start_rip_database  # noqa: E402
from wine_env import run_cli, set_setting, write_watch_folders  # noqa: E402

DEMO = os.path.join(ROOT, "build", "demo")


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


def main():
    shutil.rmtree(DEMO, ignore_errors=True)
    os.makedirs(DEMO)
    library, data = os.path.join(DEMO, "library"), os.path.join(DEMO, "data")
    print("Making %d synthetic albums in %s ..." % (len(KINDS), library), flush=True)
    make_demo_library(DEMO)
    with demo_servers(DEMO) as (ripdb_port, lookup_port):
        write_watch_folders(data, [library])
        print("Scanning the library ...", flush=True)
        run_cli("scan", "--force", data=data)
        print("Verifying (rip database on port %d, lookup service on port %d) ...\n" % (ripdb_port, lookup_port),
              flush=True)
        started = time.monotonic()
        _, out, _ = run_cli("verify", data=data)
        first = time.monotonic() - started
        print(out)
        started = time.monotonic()
        run_cli("verify", data=data)
        second = time.monotonic() - started
        print("First run %.1f s; the second run, answered from the caches, %.1f s." % (first, second))


if __name__ == "__main__":
    main()
