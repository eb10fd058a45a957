#!/usr/bin/env python3
"""scripts/package.sh end to end: the zip holds exactly the runtime layout
under one folder, and unpacked elsewhere it runs: the console front end
starts, and the windowed program scans an (empty) library with the scanner
beside it, verifies it and closes with exit code 0.

usage: package_test.py WINE_RUN WINDOW_DRIVER_EXE
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
WINE_RUN, DRIVER = sys.argv[1], sys.argv[2]
KEY = r"HKCU\Software\Lumenvale\AuralithPackageTest-%d" % os.getpid()


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix="tdpackage-")
        cls.zip = os.path.join(cls.root, "tallydisc.zip")
        subprocess.run(["bash", os.path.join(ROOT, "scripts", "package.sh"), "--no-build", cls.zip], check=True,
                       stdout=subprocess.DEVNULL)

    @classmethod
    def tearDownClass(cls):
        subprocess.run([WINE_RUN, "reg", "delete", KEY, "/f"], capture_output=True)
        shutil.rmtree(cls.root, ignore_errors=True)

    def test_holds_the_runtime_layout_and_nothing_else(self):
        with zipfile.ZipFile(self.zip) as z:
            names = sorted(z.namelist())
        self.assertEqual(names, sorted([
            "Tallydisc/FingerPrintGenerator.exe", "Tallydisc/scanner.exe", "Tallydisc/tallydisc-cli.exe",
            "Tallydisc/tallydisc.exe", "Tallydisc/cddisc.png", "Tallydisc/cddisc-corrupted.png",
            "Tallydisc/decoder/flac.dll", "Tallydisc/decoder/wav.dll"]))

    def test_unpacked_programs_run(self):
        unpacked = os.path.join(self.root, "unpacked")
        with zipfile.ZipFile(self.zip) as z:
            z.extractall(unpacked)
        programs = os.path.join(unpacked, "Tallydisc")
        env = dict(os.environ, WINEDEBUG="-all")
        done = subprocess.run([WINE_RUN, os.path.join(programs, "tallydisc-cli.exe"), "--help"], env=env,
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("verify", done.stdout)

        data = os.path.join(self.root, "appdata")
        os.makedirs(os.path.join(data, "Auralith"))
        music = os.path.join(self.root, "music")
        os.makedirs(music)
        with open(os.path.join(data, "Auralith", "WatchFolderList.bin"), "wb") as f:
            f.write((windows_path(music) + "\r\n").encode("utf-16-le"))
        env.update(TALLYDISC_APPDATA=windows_path(data), TALLYDISC_SETTINGS_KEY=KEY.split("\\", 1)[1],
                   TALLYDISC_MESSAGE_BOX_LOG=windows_path(os.path.join(self.root, "boxes.txt")))
        done = subprocess.run([WINE_RUN, DRIVER, "--program", windows_path(os.path.join(programs, "tallydisc.exe")),
                               "--close", "--timeout", "120"], env=env, capture_output=True, text=True, timeout=300)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertIn("exit-code 0", done.stdout)
        self.assertTrue(os.path.exists(os.path.join(data, "Auralith", "FileIndex.bin")))
        self.assertFalse(os.path.exists(os.path.join(self.root, "boxes.txt")))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
