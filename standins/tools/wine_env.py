"""Running the built Windows programs from end-to-end tests."""

import contextlib
import os
import subprocess
import time

DIST = os.environ["TD_DIST_DIR"]
WINEPREFIX = os.environ["WINEPREFIX"]
SETTINGS_KEY = r"HKCU\Software\Lumenvale\Auralith"


def _start_wine_services():
    """Keeps wine's server running between programs (each start costs
    seconds otherwise). The first wine program of a prefix starts wine's own
    services, which keep the output pipes they inherit open for as long as
    they live; start them here without pipes, so that capturing a program's
    output ends."""
    quiet = dict(stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = dict(os.environ, WINEDEBUG="-all")
    subprocess.run(["wineserver", "-p"], env=env, **quiet)
    subprocess.run(["wine", "cmd.exe", "/c", "exit"], env=env, **quiet)


def stop_wine():
    """Ends the prefix's wine server and services (for scripts run on their own)."""
    subprocess.run(["wineserver", "-k"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


_start_wine_services()


def windows_path(host_path):
    return "Z:" + os.path.abspath(host_path).replace("/", "\\")


def run_cli(*args, data=None, check=True, timeout=600):
    """Runs tallydisc-cli.exe; returns the completed process (text in UTF-8)."""
    argv = ["wine", os.path.join(DIST, "tallydisc-cli.exe")]
    if data:
        argv += ["--data", windows_path(data)]
    env = dict(os.environ, WINEDEBUG="-all")
    done = subprocess.run(argv + list(args), capture_output=True, env=env, timeout=timeout)
    out = done.stdout.decode("utf-8")
    err = done.stderr.decode("utf-8", "replace")
    if check and done.returncode != 0:
        raise AssertionError("tallydisc-cli %s failed (%d): %s" % (" ".join(args), done.returncode, err))
    return done.returncode, out, err


def interrupt_cli(trigger_file, err_file, *args, data=None):
    """Runs tallydisc-cli.exe in a console of its own and presses Ctrl+C
    there once trigger_file has bytes in it (tests/console_interrupt.exe);
    returns that program's report line, such as "exit=2 after_ms=40"."""
    helper = os.path.join(os.environ["TD_TEST_BIN_DIR"], "console_interrupt.exe")
    command = ['"%s"' % windows_path(os.path.join(DIST, "tallydisc-cli.exe"))]
    if data:
        command += ["--data", '"%s"' % windows_path(data)]
    command += list(args)
    done = subprocess.run(["wine", helper, windows_path(trigger_file), windows_path(err_file), " ".join(command)],
                          capture_output=True, env=dict(os.environ, WINEDEBUG="-all"), timeout=300)
    return done.stdout.decode("ascii", "replace").strip()


def set_setting(name, value):
    """A number (int) or a string setting; None deletes it."""
    env = dict(os.environ, WINEDEBUG="-all")
    if value is None:
        subprocess.run(["wine", "reg", "delete", SETTINGS_KEY, "/v", name, "/f"], env=env, capture_output=True)
    elif isinstance(value, int):
        subprocess.run(["wine", "reg", "add", SETTINGS_KEY, "/v", name, "/t", "REG_DWORD", "/d", str(value), "/f"],
                       env=env, check=True, capture_output=True)
    else:
        subprocess.run(["wine", "reg", "add", SETTINGS_KEY, "/v", name, "/t", "REG_SZ", "/d", value, "/f"],
                       env=env, check=True, capture_output=True)


def write_watch_folders(data_dir, folders):
    os.makedirs(os.path.join(data_dir, "Auralith"), exist_ok=True)
    text = "".join(windows_path(f) + "\r\n" for f in folders)
    with open(os.path.join(data_dir, "Auralith", "WatchFolderList.bin"), "wb") as f:
        f.write(text.encode("utf-16-le"))


@contextlib.contextmanager
def private_display():
    """An Xvfb display of its own, for windows on a machine without one;
    yields its name (":N")."""
    number = next(n for n in range(90, 500) if not os.path.exists("/tmp/.X11-unix/X%d" % n)
                  and not os.path.exists("/tmp/.X%d-lock" % n))
    xvfb = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 20
        while not os.path.exists("/tmp/.X11-unix/X%d" % number):
            if time.monotonic() > deadline or xvfb.poll() is not None:
                raise RuntimeError("Xvfb did not start")
            time.sleep(0.05)
        yield ":%d" % number
    finally:
        xvfb.terminate()
        xvfb.wait(timeout=10)


def run_window(*args, data=None, env=None, timeout=900):
    """Runs window-driver.exe (build/win/tests) with args on the windowed
    program over the data folder; returns its report as a dict of its lines
    ("run-ended-ms", "screenshot", "exit-code")."""
    driver = os.path.join(os.path.dirname(DIST), "win", "tests", "window-driver.exe")
    run_env = dict(os.environ, WINEDEBUG="-all", **(env or {}))
    if data:
        run_env["TALLYDISC_APPDATA"] = windows_path(data)
    done = subprocess.run(["wine", driver] + list(args), env=run_env, capture_output=True, text=True,
                          timeout=timeout)
    if done.returncode != 0:
        raise AssertionError("window-driver %s failed (%d): %s" % (" ".join(args), done.returncode, done.stderr))
    return dict(line.split(" ", 1) for line in done.stdout.splitlines() if " " in line)
