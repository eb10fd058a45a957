"""One 25 ms tick of a flung touch-scrolling list under wine, at 1920 x 1080
with 10,000 album rows 52 dialog units high (a cover, Tahoma texts, result
markers and buttons), with the list's drawing shortcuts (ring buffer turned
instead of redrawn, only the uncovered strip drawn, rows from the bitmap
cache) on and, for comparison, off. The target: a tick costs at most 4 ms
with the shortcuts on.

Starts its own Xvfb display of that size and runs
tests/scroll_list_tick_timing.exe of a Windows build (scripts/build.sh windows)
in turns, on and off, ROUNDS times each. Prints per configuration:
  - wall-clock milliseconds per tick, from the timer message through the
    paints it causes: median, 95th percentile, worst; these grow with other
    work on the machine (the load average is printed too);
  - the median time wine then takes to hand the frame to the X server (a
    whole-window copy while the list moves; on Windows the compositor's),
    and the median of tick and hand-over together;
  - processor milliseconds per tick of the list's thread (tick and hand-over),
    of the wine server and of the X server.

  python3 bench/scroll_list_tick_bench.py [BUILD_WIN_DIR] [--ticks N] [--rounds R]
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def free_display():
    for n in range(150, 400):
        if not os.path.exists("/tmp/.X%d-lock" % n) and not os.path.exists("/tmp/.X11-unix/X%d" % n):
            return n
    raise RuntimeError("no free X display number")


def cpu_ms(pid):
    """User and system time of a process so far, in milliseconds."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) * 1000.0 / CLOCK_TICKS


def wineserver_of(prefix):
    """The wine server process of a prefix (its environment names the prefix)."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                if b"wineserver" not in f.read().split(b"\0")[0]:
                    continue
            with open("/proc/%s/environ" % entry, "rb") as f:
                if ("WINEPREFIX=" + prefix).encode() in f.read().split(b"\0"):
                    return int(entry)
        except OSError:
            continue
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default=os.path.join(HERE, "..", "build", "win"))
    parser.add_argument("--ticks", type=int, default=400, help="ticks per run (default 400)")
    parser.add_argument("--rounds", type=int, default=2, help="runs of each configuration (default 2)")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    prefix = os.path.join(build, "wineprefix")
    timing = os.path.join(build, "tests", "scroll_list_tick_timing.exe")
    if not os.path.exists(timing):
        sys.exit("build the Windows programs first (scripts/build.sh windows): %s is missing" % timing)

    display = ":%d" % free_display()
    quiet = dict(stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"], **quiet)
    try:
        time.sleep(1.0)
        env = dict(os.environ, DISPLAY=display, WINEPREFIX=prefix, WINEDEBUG="-all")
        # wine's own services start with the first program; not under the pipe we read.
        subprocess.run(["wineserver", "-p"], env=env, **quiet)
        subprocess.run([os.path.join(build, "wine-run"), "cmd.exe", "/c", "exit"], env=env, **quiet)
        server = wineserver_of(prefix)
        runs = {"on": [], "off": []}
        for _ in range(args.rounds):
            for mode in ("on", "off"):
                before = (cpu_ms(server) if server else 0.0, cpu_ms(xvfb.pid))
                done = subprocess.run([os.path.join(build, "wine-run"), timing, mode, str(args.ticks)], env=env,
                                      capture_output=True, text=True, timeout=1800)
                after = (cpu_ms(server) if server else 0.0, cpu_ms(xvfb.pid))
                if done.returncode != 0:
                    sys.exit("timing failed (%d): %s" % (done.returncode, done.stderr))
                lines = dict(line.split("=", 1) for line in done.stdout.split() if "=" in line)
                runs[mode].append({
                    "ticks": int(lines["ticks"]),
                    "cpu": float(lines["cpu_ms"]),
                    "px": float(lines["px_per_tick"]),
                    "ms": [float(v) for v in lines["ms"].split(",")],
                    "flush": [float(v) for v in lines["flush_ms"].split(",")],
                    "server": after[0] - before[0],
                    "x": after[1] - before[1],
                })
        load = os.getloadavg()[0]
        medians = {}
        for mode in ("on", "off"):
            samples = sorted(v for r in runs[mode] for v in r["ms"])
            ticks = sum(r["ticks"] for r in runs[mode])
            medians[mode] = statistics.median(samples)
            flush = statistics.median(v for r in runs[mode] for v in r["flush"])
            whole = statistics.median(t + f for r in runs[mode] for t, f in zip(r["ms"], r["flush"]))
            print("shortcuts=%-3s ticks=%d median_ms=%.2f p95_ms=%.2f worst_ms=%.2f flush_median_ms=%.2f "
                  "with_flush_median_ms=%.2f | cpu_ms_per_tick list=%.2f wineserver=%.2f xserver=%.2f | "
                  "px_per_tick=%.1f" % (
                      mode, ticks, medians[mode], samples[int(len(samples) * 0.95)], samples[-1], flush, whole,
                      sum(r["cpu"] for r in runs[mode]) / ticks, sum(r["server"] for r in runs[mode]) / ticks,
                      sum(r["x"] for r in runs[mode]) / ticks, sum(r["px"] for r in runs[mode]) / len(runs[mode])))
        print("load average %.1f on %d processors%s" % (load, os.cpu_count(), "" if server else
                                                         " (wine server not found: its time is not counted)"))
        print("median tick with the shortcuts %.2f ms (%s the 4 ms target); without them %.2f ms, %.1f times as long"
              % (medians["on"], "within" if medians["on"] <= 4.0 else "OVER", medians["off"],
                 medians["off"] / max(medians["on"], 1e-6)))
    finally:
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    main()
