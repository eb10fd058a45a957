"""The windowed program as a whole, timed under wine against the console
front end in the same run, on the run benchmark's library
(verification_run_bench.make_library: accurate albums, every track decoded):
  - tallydisc.exe from its start to the album list filled after its first
    run, against `tallydisc-cli scan` + `verify` over a data folder of their
    own; target at most 1.10 x. Both are timed from the host, from the start
    of the first wine process (`wine tallydisc-cli.exe scan`; `wine
    window-driver.exe`, which starts tallydisc.exe and prints the moment its
    run has ended) to the end; the program's own time from its process
    start is printed beside;
  - the longest gap between two ticks of the main window's 250 ms timer
    while the run works (the program's TALLYDISC_TIMER_GAP_LOG); target at
    most 50 ms beyond the tick, that is no gap above 300 ms.
Each side runs --repeat times in turn, over fresh data folders (so each
first run decodes everything); the best time of each side counts.

  python3 bench/window_run_bench.py [--albums 20] [--tracks 5] [--seconds 240] [--repeat 2]
Needs the Windows build (scripts/build.sh windows) and Xvfb."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
# Sets up the environment and the python with numpy as the run benchmark does.
from verification_run_bench import make_library  # noqa: E402
from servers import start_lookup_service, start_rip_database  # noqa: E402
from wine_env import DIST, private_display, run_cli, set_setting, stop_wine, windows_path  # noqa: E402
from wine_env import write_watch_folders  # noqa: E402

TICK_MS = 250
DRIVER = os.path.join(os.path.dirname(DIST), "win", "tests", "window-driver.exe")


def time_window(data, env):
    """Seconds from `wine window-driver.exe` to its report that the run has
    ended, and the program's own milliseconds from its process start."""
    run_env = dict(os.environ, WINEDEBUG="-all", TALLYDISC_APPDATA=windows_path(data), **env)
    started = time.monotonic()
    driver = subprocess.Popen(["wine", DRIVER, "--close"], env=run_env, stdout=subprocess.PIPE, text=True)
    ended = program_ms = None
    for line in driver.stdout:
        if line.startswith("run-ended-ms "):
            ended = time.monotonic() - started
            program_ms = int(line.split()[1])
        elif line.startswith("exit-code ") and line.split()[1] != "0":
            raise SystemExit("the window ended with exit code %s" % line.split()[1])
    if driver.wait() != 0 or ended is None:
        raise SystemExit("window-driver failed")
    return ended, program_ms


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--albums", type=int, default=20)
    parser.add_argument("--tracks", type=int, default=5)
    parser.add_argument("--seconds", type=int, default=240)
    parser.add_argument("--repeat", type=int, default=2)
    args = parser.parse_args()
    root = tempfile.mkdtemp(prefix="tdwinbench-")
    table = os.path.join(root, "lookup.txt")
    open(table, "w").close()
    try:
        print("making %d albums of %d x %d s ..." % (args.albums, args.tracks, args.seconds), flush=True)
        library, database, _ = make_library(root, args.albums, args.tracks, args.seconds)
        ripdb, lookup = start_rip_database(database), start_lookup_service(table)
        console, window, program, gaps = [], [], [], []
        try:
            set_setting("TD-DatabaseServer", "127.0.0.1:%d" % ripdb.port)
            set_setting("TD-LookupServer", "127.0.0.1:%d" % lookup.port)
            set_setting("TD-DecodeAll", 0)
            with private_display() as display:
                for n in range(args.repeat):
                    data = os.path.join(root, "console-%d" % n)
                    write_watch_folders(data, [library])
                    started = time.monotonic()
                    run_cli("scan", data=data)
                    run_cli("verify", data=data)
                    console.append(time.monotonic() - started)

                    data = os.path.join(root, "window-%d" % n)
                    write_watch_folders(data, [library])
                    log = os.path.join(root, "gaps-%d.txt" % n)
                    seconds, program_ms = time_window(
                        data, {"DISPLAY": display, "TALLYDISC_TIMER_GAP_LOG": windows_path(log)})
                    window.append(seconds)
                    program.append(program_ms / 1000.0)
                    with open(log) as f:
                        longest, ticks = (int(v) for v in f.readline().split())
                    gaps.append((longest, ticks))
                    print("round %d: console scan + verify %.2f s, window %.2f s (the program itself %.2f s), "
                          "longest tick gap %d ms over %d ticks" %
                          (n + 1, console[-1], window[-1], program[-1], longest, ticks), flush=True)
        finally:
            for name in ("TD-DatabaseServer", "TD-LookupServer", "TD-DecodeAll"):
                set_setting(name, None)
            ripdb.stop()
            lookup.stop()
        best_console, best_window = min(console), min(window)
        worst_gap = max(g for g, _ in gaps)
        print("console scan + verify: %.2f s" % best_console)
        print("window, start to list filled: %.2f s = %.3f x the console (target <= 1.10); the program from its "
              "process start: %.2f s" % (best_window, best_window / best_console, min(program)))
        print("longest gap between timer ticks during a run: %d ms, %d ms beyond the %d ms tick (target <= 50)" %
              (worst_gap, max(0, worst_gap - TICK_MS), TICK_MS))
    finally:
        stop_wine()
        if not os.environ.get("TD_BENCH_KEEP"):
            shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
