"""Result tags end to end under wine: `verify --write-tags` writes them into
real FLAC files (read back with metaflac), a later run answers those albums
from the tags without decoding, `clear-tags` removes them, `undo-tags` puts
back what the files had, and `details` explains a damaged file."""

import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "standins", "tools"))
sys.path.insert(0, os.path.join(HERE, "..", "library"))
import album_factory  # noqa: E402
import rip_checksums  # noqa: E402
import undo_journal_reader as journal  # noqa: E402
from servers import start_lookup_service, start_rip_database  # noqa: E402
from wine_env import run_cli, set_setting, windows_path, write_watch_folders  # noqa: E402

TRACKS = 3


def tags_of(path):
    out = subprocess.run(["metaflac", "--export-tags-to=-", path], check=True, capture_output=True).stdout
    return out.decode("utf-8").splitlines()


def tag(path, name):
    values = [t.split("=", 1)[1] for t in tags_of(path) if t.split("=", 1)[0].upper() == name]
    return values[0] if len(values) == 1 else values


def pcm_md5(path):
    return hashlib.md5(subprocess.run(["flac", "-d", "-s", "-c", "--force-raw-format", "--endian=little",
                                       "--sign=signed", path], check=True, capture_output=True).stdout).hexdigest()


class ResultTags(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix="tdtags-e2e-")
        library = os.path.join(cls.root, "library")
        database = os.path.join(cls.root, "db")
        cls.albums = {}
        for number, kind in ((1, "accurate"), (2, "errors")):
            identifier, folder, lengths = album_factory.make_album(library, database, number, kind, TRACKS, 6)
            files = sorted(os.path.join(folder, f) for f in os.listdir(folder))
            cls.albums[number] = dict(kind=kind, id=identifier.split(";")[0], files=files, lengths=lengths,
                                      tags={f: sorted(tags_of(f)) for f in files})
        table = os.path.join(cls.root, "lookup.txt")
        open(table, "w").close()
        cls.ripdb = start_rip_database(database)
        cls.lookup = start_lookup_service(table)
        set_setting("TD-DatabaseServer", "127.0.0.1:%d" % cls.ripdb.port)
        set_setting("TD-LookupServer", "127.0.0.1:%d" % cls.lookup.port)
        cls.data = os.path.join(cls.root, "data")
        write_watch_folders(cls.data, [library])
        run_cli("scan", "--force", data=cls.data)

    @classmethod
    def tearDownClass(cls):
        for name in ("TD-DatabaseServer", "TD-LookupServer"):
            set_setting(name, None)
        cls.ripdb.stop()
        cls.lookup.stop()
        shutil.rmtree(cls.root, ignore_errors=True)

    def expected_accurate_tag(self, number, t):
        """What the rip database knows of track t, as the result tag says it."""
        lengths = self.albums[number]["lengths"]
        pcm = album_factory.pcm_bytes(number * 1000 + t, lengths[t])
        v1, v2 = rip_checksums.pcm_track_sums(pcm, t == 0, t == len(lengths) - 1)
        checksum = v2 if t % 2 == 0 else v1  # the database holds odd tracks by TDv2, even ones by TDv1
        return "Tallydisc: Accurate (confidence %d)   [%08X]" % (5 + number % 3, checksum)

    def test_a_written_tags_answer_the_next_run_without_decoding(self):
        album = self.albums[1]
        audio = [pcm_md5(f) for f in album["files"]]
        code, _, err = run_cli("verify", "--json", "--write-tags", "0", data=self.data)
        self.assertIn("result tags: 1 albums, 3 files written, 0 failed", err)
        for t, path in enumerate(album["files"]):
            self.assertEqual(tag(path, "TALLYDISCRESULT"), self.expected_accurate_tag(1, t))
            self.assertEqual(tag(path, "TALLYDISCDISCID"), "%s-%d" % (album["id"], t + 1))
            others = sorted(x for x in tags_of(path) if not x.startswith("TALLYDISC"))
            self.assertEqual(others, album["tags"][path])
            self.assertEqual(pcm_md5(path), audio[t])
        # Album 2 was not asked for.
        self.assertEqual(tag(self.albums[2]["files"][0], "TALLYDISCRESULT"), [])

        # The scanner takes the new tags; then, with no result cache and the
        # audio damaged (time stamps kept), only the tags can say "accurate".
        run_cli("scan", data=self.data)
        os.remove(os.path.join(self.data, "Auralith", "TDResultCache.bin"))
        for path in album["files"]:
            stat = os.stat(path)
            with open(path, "r+b") as f:
                f.seek(stat.st_size - 5000)
                f.write(b"\x55" * 64)
            os.utime(path, ns=(stat.st_atime_ns, stat.st_mtime_ns))
        _, out, _ = run_cli("verify", "--json", data=self.data)
        lines = re.findall(r'"line": "(Track \d: [^"]*)"', out)
        for t in range(TRACKS):
            checksum = self.expected_accurate_tag(1, t)[-9:-1]
            self.assertIn("Track %d: Tallydisc Verified Confidence %d [CRC %s]" % (t + 1, 6, checksum), lines)

    def test_b_clear_then_undo_puts_back_the_original_tags(self):
        album = self.albums[2]
        code, out, err = run_cli("verify", "--write-tags", "1", data=self.data)
        self.assertIn("result tags: 1 albums, 3 files written, 0 failed", err)
        first, second = album["files"][0], album["files"][1]
        self.assertRegex(tag(first, "TALLYDISCRESULT"), r"^Tallydisc: Accurate \(confidence 7\)   \[[0-9A-F]{8}\]$")
        self.assertFalse(tag(second, "TALLYDISCRESULT").startswith("Tallydisc: Accurate"))

        _, out, _ = run_cli("clear-tags", windows_path(first), windows_path(second), data=self.data)
        self.assertEqual(out.splitlines(), ["cleared: " + windows_path(first), "cleared: " + windows_path(second)])
        for path in (first, second):
            self.assertEqual(sorted(tags_of(path)), album["tags"][path])
        self.assertTrue(tag(album["files"][2], "TALLYDISCRESULT"))

        _, out, _ = run_cli("undo-tags", windows_path(album["files"][2]), data=self.data)
        self.assertEqual(out.splitlines()[0], "restored: " + windows_path(album["files"][2]))
        for path in album["files"]:
            self.assertEqual(sorted(tags_of(path)), album["tags"][path])

        code, _, err = run_cli("undo-tags", windows_path(os.path.join(self.root, "never.flac")), data=self.data,
                               check=False)
        self.assertEqual(code, 2)
        self.assertIn("not in the undo journal: ", err)

        # Every changed file is in the journal once, with its first tags.
        with open(os.path.join(self.data, "Auralith", "Undo-FileIndex.bin"), "rb") as f:
            paths = journal.read_file_index(f.read())
        with open(os.path.join(self.data, "Auralith", "Undo-Tag.bin"), "rb") as f:
            records = journal.read_tags(f.read())
        self.assertEqual(len(paths), len(set(p.lower() for p in paths)))
        self.assertEqual(sorted(i for i, _ in records), list(range(len(paths))))
        self.assertIn(windows_path(first), paths)

        # Without names: every journalled file (album 1 loses its tags too).
        _, out, _ = run_cli("undo-tags", data=self.data)
        self.assertEqual(len(re.findall(r"^restored: ", out, re.M)), len(paths))
        for number in (1, 2):
            for path in self.albums[number]["files"]:
                self.assertEqual(sorted(tags_of(path)), self.albums[number]["tags"][path])

    def test_c_details_of_a_damaged_file(self):
        source = self.albums[2]["files"][0]
        cut = os.path.join(self.root, "cut.flac")
        with open(source, "rb") as f:
            data = f.read()
        with open(cut, "wb") as f:
            f.write(data[:len(data) // 2])
        _, out, _ = run_cli("details", windows_path(cut), data=self.data)
        self.assertRegex(out.splitlines()[-1], r"^Decode error after \d+ sample frames in '%s'$" %
                         re.escape(windows_path(cut)))
        other = os.path.join(self.root, "notes.xyz")
        open(other, "w").close()
        _, out, _ = run_cli("details", windows_path(other), data=self.data)
        self.assertEqual(out.splitlines(), ["Unsupported file format: .xyz"])


if __name__ == "__main__":
    unittest.main()
