"""A verification run over a library of 3,000 albums under wine: every album
is decoded by a worker of its own, and the run must reach its end. One short
track, copied into a folder per album (the folder is part of an album's
key), keeps the library small and quick to make."""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "standins", "tools"))
import rip_checksums  # noqa: E402
from servers import start_lookup_service, start_rip_database  # noqa: E402
from wine_env import run_cli, set_setting, write_watch_folders  # noqa: E402

ALBUMS = 3000
# Just long enough to be checked (452 sectors and more); a quiet tone that
# FLAC packs into a few kilobytes.
SECTORS = 460


def tone_pcm(sectors):
    frames = sectors * rip_checksums.SECTOR_WORDS
    return b"".join(struct.pack("<hh", (i % 100) - 50, 50 - (i % 100)) for i in range(frames))


def write_flac(path, pcm):
    wav = path + ".wav"
    with open(wav, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 36 + len(pcm)) + b"WAVE")
        f.write(b"fmt " + struct.pack("<IHHIIHH", 16, 1, 2, 44100, 44100 * 4, 4, 16))
        f.write(b"data" + struct.pack("<I", len(pcm)) + pcm)
    tags = ["ARTIST=Large Library", "ALBUM=One Track", "TITLE=Tone", "TRACKNUMBER=1", "TRACKTOTAL=1"]
    subprocess.run(["flac", "-s", "-f", "-8", "-o", path] + [a for t in tags for a in ("-T", t)] + [wav], check=True)
    os.remove(wav)


class LargeLibraryTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="tdlarge-")
        library = os.path.join(self.root, "library")
        database = os.path.join(self.root, "db")
        os.makedirs(database)
        pcm = tone_pcm(SECTORS)
        track = os.path.join(self.root, "track.flac")
        write_flac(track, pcm)
        for n in range(ALBUMS):
            folder = os.path.join(library, "%04d" % n)
            os.makedirs(folder)
            os.link(track, os.path.join(folder, "01 - Tone.flac"))
        v1, v2 = rip_checksums.pcm_track_sums(pcm, True, True)
        self.assertNotEqual(v1, v2)
        identifier = rip_checksums.disc_identifier([SECTORS])
        with open(os.path.join(database, rip_checksums.record_file_name(identifier)), "wb") as f:
            f.write(rip_checksums.record_chunk([(4, v2, rip_checksums.pcm_sector_450_checksum(pcm))]))
        table = os.path.join(self.root, "lookup.txt")
        open(table, "w").close()  # the service knows none: identifiers are computed
        self.ripdb = start_rip_database(database)
        self.lookup = start_lookup_service(table)
        set_setting("TD-DatabaseServer", "127.0.0.1:%d" % self.ripdb.port)
        set_setting("TD-LookupServer", "127.0.0.1:%d" % self.lookup.port)
        self.data = os.path.join(self.root, "data")
        write_watch_folders(self.data, [library])

    def tearDown(self):
        for name in ("TD-DatabaseServer", "TD-LookupServer"):
            set_setting(name, None)
        self.ripdb.stop()
        self.lookup.stop()
        shutil.rmtree(self.root, ignore_errors=True)

    def test_every_album_of_a_large_library_is_decoded_and_the_run_ends(self):
        run_cli("scan", "--force", data=self.data)
        code, out, err = run_cli("verify", data=self.data, check=False, timeout=1800)
        self.assertEqual(code, 0, err[-2000:])
        self.assertIn("%d Albums Accurately Ripped" % ALBUMS, out)
        self.assertIn("%d Total Albums" % ALBUMS, out)


if __name__ == "__main__":
    unittest.main()
