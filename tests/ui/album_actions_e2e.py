#!/usr/bin/env python3
"""Runs the album actions' end-to-end test program beside what lies outside
the system: a library made with the host's flac (an accurate album, one
with a ripping error, one of many short tracks and three corrupted files),
the stand-in rip database and lookup service on loopback, and the stand-in
scanner, which indexes the library before the program starts.

A program under wine cannot start the host's metaflac, so this script reads
tags for it: the program writes "N.request" into the bridge folder (one
Windows path per line) and waits for "N.reply", which holds per path a line
"FILE", metaflac's "NAME=value" lines and "END", or "MISSING" when metaflac
could not read the file.

usage: album_actions_e2e.py WINE_RUN TEST_EXE   (WINEPREFIX: WINE_RUN's prefix;
TD_DIST_DIR: the runtime layout)
"""
import os
import shutil
import subprocess
import sys
import tempfile
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "standins", "tools"))
import album_factory  # noqa: E402
from servers import start_lookup_service, start_rip_database  # noqa: E402
from wine_env import run_cli, windows_path, write_watch_folders  # noqa: E402

# The third album's tracks: with the other two albums' three each, the
# library has exactly the number of tracks from which "Write Tags to All"
# asks first.
SHORT_TRACKS = 94
CORRUPTED = ("01 - Cut Short.flac", "02 - Nothing But Noise.flac", "03 - Held Open.flac")


def host_path(windows):
    return windows[2:].replace("\\", "/") if windows[:2].upper() == "Z:" else windows


def make_library(root):
    library = os.path.join(root, "library")
    database = os.path.join(root, "db")
    identifiers = [album_factory.make_album(library, database, number, kind, tracks, seconds)[0].split(";")[0]
                   for number, kind, tracks, seconds in ((1, "accurate", 3, 7), (2, "errors", 3, 7),
                                                         (3, "unknown", SHORT_TRACKS, 1))]
    broken = os.path.join(library, "Broken Rips")
    os.makedirs(broken)
    for name in CORRUPTED:
        with open(os.path.join(broken, name), "wb") as f:
            f.write(b"fLaC" + os.urandom(400))
    open(os.path.join(root, "lookup.txt"), "w").close()
    return library, database, identifiers


def read_tags(windows):
    done = subprocess.run(["metaflac", "--export-tags-to=-", host_path(windows)], capture_output=True)
    if done.returncode != 0:
        return "MISSING\n"
    return "FILE\n" + done.stdout.decode("utf-8") + "END\n"


def serve_tags(bridge, stop):
    """Answers the program's requests until `stop` is set."""
    while not stop.wait(0.02):
        for name in sorted(os.listdir(bridge)):
            if not name.endswith(".request"):
                continue
            request = os.path.join(bridge, name)
            with open(request, encoding="utf-8") as f:
                paths = [line for line in f.read().split("\n") if line]
            os.remove(request)
            reply = os.path.join(bridge, name[:-len(".request")] + ".reply")
            with open(reply + ".part", "w", encoding="utf-8", newline="\n") as f:
                f.write("".join(read_tags(p) for p in paths))
            os.replace(reply + ".part", reply)


def main():
    wine_run, test_exe = sys.argv[1], sys.argv[2]
    root = tempfile.mkdtemp(prefix="tdactions-")
    stop = threading.Event()
    try:
        library, database, identifiers = make_library(root)
        data = os.path.join(root, "data")
        write_watch_folders(data, [library])
        run_cli("scan", "--force", data=data)
        bridge = os.path.join(root, "bridge")
        os.makedirs(bridge)
        reader = threading.Thread(target=serve_tags, args=(bridge, stop), daemon=True)
        reader.start()
        ripdb = start_rip_database(database)
        lookup = start_lookup_service(os.path.join(root, "lookup.txt"))
        try:
            env = dict(os.environ, WINEDEBUG="-all",
                       TD_E2E_DATA=windows_path(data),
                       TD_E2E_LIBRARY=windows_path(library),
                       TD_E2E_BRIDGE=windows_path(bridge),
                       TD_E2E_DISC_IDS=";".join(identifiers),
                       TD_E2E_RIPDB="127.0.0.1:%d" % ripdb.port,
                       TD_E2E_LOOKUP="127.0.0.1:%d" % lookup.port)
            return subprocess.run([wine_run, test_exe], env=env).returncode
        finally:
            ripdb.stop()
            lookup.stop()
    finally:
        stop.set()
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
