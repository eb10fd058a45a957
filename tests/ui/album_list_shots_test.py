"""The album list over a real library: 34 albums made with the host's flac
(covers of several sizes and orientations, long titles, accented names,
every kind of result) and two corrupted files, scanned by the stand-in
scanner, verified against the stand-in servers by album-list-shots.exe,
which also excludes an album with the pointer and checks that the next run
has it user excluded, and writes pictures of every category in both themes
into build/screenshots/album-list/, at 96 and at 144 DPI, on a display of
its own that is large enough for the rows at 144 DPI."""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "standins", "tools"))
import album_factory  # noqa: E402
from servers import start_lookup_service, start_rip_database  # noqa: E402
from wine_env import run_cli, set_setting, windows_path, write_watch_folders  # noqa: E402

TOOL = os.path.join(os.environ["TD_TEST_BIN_DIR"], "album-list-shots.exe")
PREFIX_144 = os.environ["WINEPREFIX"] + "-144"

ARTISTS = ["Amber Fields", "The Quiet Harbour", "Joëlle Durand", "Nils Økafor & Friends", "Lumen Street Band",
           "Cora Véll", "Ostrava Strings Quartet", "Mira Tanaka", "Brass Lantern", "Zoë Ångström",
           "Søren Kirkegård Ensemble", "Façade", "Joelle Durand"]
TITLES = ["Songs 2", "Songs 10", "Paper Boats", "Live at the Old Mill", "Harbour Nights",
          "A Very Long Title That Goes On Through Every Season of the Year (Remastered Deluxe Anniversary Edition)",
          "Échos & Braises", "Second Wind", "Complete Sonatas, Vol. 2", "Über den Wolken", "Northern Lights",
          "Año Nuevo en Córdoba", "Songs 1"]
# Every kind of result, in turn: the factory's three and an incomplete album
# (its track total is larger than its tracks), which cannot be checked.
KINDS = ["accurate", "errors", "unknown", "accurate", "incomplete", "accurate"]
ALBUMS = 34
# Long enough for a track to be checked (more than 451 sectors).
SECONDS = 7


def exif_orientation_segment(orientation):
    """A JPEG APP1 segment whose EXIF data holds only the orientation."""
    tiff = b"MM\x00\x2a\x00\x00\x00\x08" + struct.pack(">H", 1)
    tiff += struct.pack(">HHIHH", 0x0112, 3, 1, orientation, 0) + b"\x00\x00\x00\x00"
    body = b"Exif\x00\x00" + tiff
    return b"\xff\xe1" + struct.pack(">H", len(body) + 2) + body


def picture(path, width, height, hue):
    """A gradient with a white arrow pointing to the picture's top."""
    w, h = width, height
    arrow = "polygon %d,%d %d,%d %d,%d" % (w // 2, h // 10, w // 2 - w // 6, h * 3 // 10, w // 2 + w // 6, h * 3 // 10)
    subprocess.run(["convert", "-size", "%dx%d" % (w, h), "gradient:hsl(%d,70%%,35%%)-hsl(%d,70%%,75%%)" % (hue, hue + 40),
                    "-fill", "white", "-draw", arrow, "-strip", path], check=True)


def cover(folder, number):
    """Covers of several sizes and orientations; every sixth album has none."""
    variant = number % 6
    hue = number * 37 % 360
    if variant == 0:
        picture(os.path.join(folder, "folder.jpg"), 600, 600, hue)
    elif variant == 1:
        picture(os.path.join(folder, "cover.png"), 300, 450, hue)
    elif variant == 2:
        picture(os.path.join(folder, "folder.jpg"), 900, 400, hue)
    elif variant == 3:
        # Stored on its side, upright through the EXIF orientation 6.
        upright = os.path.join(folder, "upright.png")
        picture(upright, 400, 700, hue)
        stored = os.path.join(folder, "folder.jpg")
        subprocess.run(["convert", upright, "-rotate", "-90", "-strip", stored], check=True)
        os.remove(upright)
        with open(stored, "rb") as f:
            data = f.read()
        with open(stored, "wb") as f:
            f.write(data[:2] + exif_orientation_segment(6) + data[2:])
    elif variant == 4:
        picture(os.path.join(folder, "cover.png"), 48, 48, hue)


def make_library(library, database):
    for n in range(ALBUMS):
        kind = KINDS[n % len(KINDS)]
        artist = ARTISTS[n % len(ARTISTS)]
        title = TITLES[(n * 5) % len(TITLES)]
        if n >= len(TITLES):
            title = "%s (Disc %d)" % (title, n // len(TITLES) + 1)
        _, folder, _ = album_factory.make_album(
            library, database, n + 1, "unknown" if kind == "incomplete" else kind, 2 + n % 2, SECONDS,
            artist=artist, title=title, total=(4 + n % 2) if kind == "incomplete" else None)
        cover(folder, n)
    broken = os.path.join(library, "Broken Rips", "A Folder With A Rather Long Name For The Path Column")
    os.makedirs(broken)
    for name in ("01 - Cut Short.flac", "02 - Nothing But Noise.flac"):
        with open(os.path.join(broken, name), "wb") as f:
            f.write(b"fLaC" + os.urandom(300))


def free_display():
    for number in range(600, 700):
        if not os.path.exists("/tmp/.X11-unix/X%d" % number) and not os.path.exists("/tmp/.X%d-lock" % number):
            return ":%d" % number
    raise RuntimeError("no free display number")


class AlbumListShotsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # Servers left from elsewhere may sit on another display.
        for prefix in (os.environ["WINEPREFIX"], PREFIX_144):
            cls.restart_wine(dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all"))
        cls.root = tempfile.mkdtemp(prefix="tdshots-")
        library = os.path.join(cls.root, "library")
        database = os.path.join(cls.root, "db")
        make_library(library, database)
        table = os.path.join(cls.root, "lookup.txt")
        open(table, "w").close()
        cls.ripdb = start_rip_database(database)
        cls.lookup = start_lookup_service(table)
        cls.settings = {"TD-DatabaseServer": "127.0.0.1:%d" % cls.ripdb.port,
                        "TD-LookupServer": "127.0.0.1:%d" % cls.lookup.port}
        cls.data = os.path.join(cls.root, "data")
        write_watch_folders(cls.data, [library])
        cls.set_settings(cls.settings)
        run_cli("scan", "--force", data=cls.data)
        cls.display = free_display()
        cls.xvfb = subprocess.Popen(["Xvfb", cls.display, "-screen", "0", "1920x1200x24", "-nolisten", "tcp"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)

    @classmethod
    def set_settings(cls, values):
        for prefix in (os.environ["WINEPREFIX"], PREFIX_144):
            saved = os.environ["WINEPREFIX"]
            os.environ["WINEPREFIX"] = prefix
            try:
                for name, value in values.items():
                    set_setting(name, value)
            finally:
                os.environ["WINEPREFIX"] = saved

    @classmethod
    def tearDownClass(cls):
        cls.set_settings({name: None for name in cls.settings})
        cls.xvfb.terminate()
        cls.xvfb.wait(timeout=10)
        cls.ripdb.stop()
        cls.lookup.stop()
        shutil.rmtree(cls.root, ignore_errors=True)

    @staticmethod
    def restart_wine(env):
        """Wine's desktop takes its size from the display its server started
        on: the prefix's server starts again on `env`'s display (the test
        runs alone, so no other program uses the prefix meanwhile)."""
        quiet = dict(stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-k"], env=env, **quiet)
        subprocess.run(["wineserver", "-w"], env=env, **quiet)
        subprocess.run(["wineserver", "-p"], env=env, **quiet)
        subprocess.run(["wine", "cmd.exe", "/c", "exit"], env=env, **quiet)

    def shots(self, prefix):
        ignored = os.path.join(self.data, "Auralith", "TD-IgnoredAlbums.txt")
        if os.path.exists(ignored):
            os.remove(ignored)
        env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all", DISPLAY=self.display)
        self.restart_wine(env)
        # Into a file, not a pipe: wine's services that the program starts
        # for this display would hold a pipe open after it ended.
        log = os.path.join(self.root, "shots.log")
        with open(log, "wb") as f:
            done = subprocess.run(["wine", TOOL, windows_path(self.data)], env=env, stdin=subprocess.DEVNULL,
                                  stdout=f, stderr=subprocess.STDOUT, timeout=900)
        with open(log, "rb") as f:
            out = f.read().decode("utf-8", "replace")
        print(out)
        self.assertEqual(done.returncode, 0, out[-4000:])
        self.assertNotIn("FAILED", out)
        self.assertIn("the next run has the album user excluded", out)
        # Back on the display of the other tests.
        self.restart_wine(dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all"))

    def test_at_96_and_144_dpi(self):
        self.shots(os.environ["WINEPREFIX"])
        self.shots(PREFIX_144)


if __name__ == "__main__":
    unittest.main()
