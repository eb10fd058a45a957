"""A full refresh of the album list over 10,000 albums under wine: the
visible list rebuilt (search and sort), every row rebuilt, and the rows in
sight drawn, in dialog 101 at 96 DPI. The target: at most 30 ms.

Starts its own Xvfb display and runs tests/album-list-refresh-timing.exe of
a Windows build (scripts/build.sh windows); prints its figures (median,
95th percentile and worst per sort mode and with a search) and the load
average, since wall times grow with other work on the machine.

  python3 bench/album_list_refresh_bench.py [BUILD_WIN_DIR] [--rounds R]
"""
import argparse
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def free_display():
    for n in range(400, 600):
        if not os.path.exists("/tmp/.X%d-lock" % n) and not os.path.exists("/tmp/.X11-unix/X%d" % n):
            return n
    raise RuntimeError("no free X display number")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default=os.path.join(HERE, "..", "build", "win"))
    parser.add_argument("--rounds", type=int, default=30)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    program = os.path.join(build, "tests", "album-list-refresh-timing.exe")
    if not os.path.exists(program):
        sys.exit("build the Windows programs first (scripts/build.sh windows): %s is missing" % program)
    display = ":%d" % free_display()
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1)
        env = dict(os.environ, DISPLAY=display, WINEPREFIX=os.path.join(build, "wineprefix"), WINEDEBUG="-all")
        quiet = dict(stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-p"], env=env, **quiet)
        subprocess.run(["wine", "cmd.exe", "/c", "exit"], env=env, **quiet)
        done = subprocess.run(["wine", program, str(args.rounds)], env=env, stdin=subprocess.DEVNULL,
                              capture_output=True, text=True, timeout=900)
        sys.stdout.write(done.stdout)
        print("load average: %.2f %.2f %.2f" % os.getloadavg())
        if done.returncode != 0:
            sys.exit("the timing program failed (%d): %s" % (done.returncode, done.stderr[-2000:]))
    finally:
        xvfb.terminate()
        xvfb.wait(timeout=10)


if __name__ == "__main__":
    main()
