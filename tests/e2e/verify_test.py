"""The verification run end to end under wine: albums made with the host's
flac, the stand-in scanner, the stand-in rip database and lookup service on
loopback, and the console front end's verify command."""

import json
import os
import re
import shutil
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "standins", "tools"))
import album_factory  # noqa: E402
import rip_checksums  # noqa: E402
from servers import start_lookup_service, start_rip_database  # noqa: E402
from wine_env import interrupt_cli, run_cli, set_setting, write_watch_folders  # noqa: E402


def folder_contents(root):
    """Every file under root with its bytes."""
    contents = {}
    for folder, _, names in os.walk(root):
        for name in names:
            with open(os.path.join(folder, name), "rb") as f:
                contents[os.path.relpath(os.path.join(folder, name), root)] = f.read()
    return contents


class VerifyTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix="tdverify-")
        cls.library = library = os.path.join(cls.root, "library")
        cls.database = database = os.path.join(cls.root, "db")
        cls.albums = {}
        for number, kind in enumerate(("accurate", "errors", "unknown", "accurate"), start=1):
            identifier, folder, lengths = album_factory.make_album(library, database, number, kind, 2, 8)
            cls.albums[number] = (kind, identifier.split(";")[0], folder, lengths)
        # The lookup service knows album 4 (the others get computed identifiers).
        table = os.path.join(cls.root, "lookup.txt")
        _, identifier4, _, lengths4 = cls.albums[4]
        with open(table, "w", encoding="utf-8") as f:
            f.write("%s\t%s\n" % (rip_checksums.toc_key(lengths4), rip_checksums.disc_identifier(lengths4)))
        cls.ripdb_log = os.path.join(cls.root, "ripdb.log")
        cls.ripdb = start_rip_database(database, cls.ripdb_log)
        cls.lookup = start_lookup_service(table)
        set_setting("TD-DatabaseServer", "127.0.0.1:%d" % cls.ripdb.port)
        set_setting("TD-LookupServer", "127.0.0.1:%d" % cls.lookup.port)
        set_setting("TD-DecodeAll", 1)
        cls.data = os.path.join(cls.root, "data")
        write_watch_folders(cls.data, [library])
        run_cli("scan", "--force", data=cls.data)

    @classmethod
    def tearDownClass(cls):
        for name in ("TD-DatabaseServer", "TD-LookupServer", "TD-DecodeAll"):
            set_setting(name, None)
        cls.ripdb.stop()
        cls.lookup.stop()
        shutil.rmtree(cls.root, ignore_errors=True)

    def verify_json(self):
        _, out, _ = run_cli("verify", "--json", data=self.data)
        return json.loads(out)

    def album(self, result, number):
        title = "Test Album %d (%s)" % (number, self.albums[number][0])
        for category in result["categories"]:
            if category["number"] == 4:
                continue
            for album in category["albums"]:
                if album["title"] == title:
                    return category["number"], album
        self.fail("album %d not in any category" % number)

    def test_first_run_verifies_and_second_run_decodes_nothing(self):
        first = self.verify_json()
        numbers = [c["number"] for c in first["categories"]]
        self.assertEqual(numbers, [1, 0, 2, 4])
        self.assertEqual(first["categories"][-1]["text"], "4 Total Albums")

        category, accurate = self.album(first, 1)
        self.assertEqual(category, 0)
        self.assertEqual(accurate["discIds"], self.albums[1][1])
        self.assertEqual([t["status"] for t in accurate["tracks"]], ["accurate", "accurate"])
        self.assertRegex(accurate["tracks"][0]["line"],
                         r"^Track 1: Tallydisc Verified Confidence \d+, Pressing Offset \+0 \[TDv2 CRC [0-9A-F]{8}\]$")

        category, errors = self.album(first, 2)
        self.assertEqual(category, 1)
        self.assertEqual([t["status"] for t in errors["tracks"]][1], "inaccurate")

        category, unknown = self.album(first, 3)
        self.assertEqual(category, 2)
        self.assertEqual(unknown["message"], "Cannot Check: Not In Tallydisc ")

        category, looked_up = self.album(first, 4)
        self.assertEqual(category, 0)
        self.assertEqual(looked_up["discIds"], self.albums[4][1])
        with open(os.path.join(self.data, "Auralith", "TDTocLookup.bin"), "rb") as f:
            self.assertIn(self.albums[4][1], f.read().decode("utf-16-le"))

        # Damage the audio of album 1 without touching its time stamps: an
        # unchanged library is answered from the result cache, not decoded.
        for name in os.listdir(self.albums[1][2]):
            path = os.path.join(self.albums[1][2], name)
            stat = os.stat(path)
            with open(path, "r+b") as f:
                f.seek(stat.st_size // 2)
                f.write(b"\0" * 64)
            os.utime(path, ns=(stat.st_atime_ns, stat.st_mtime_ns))
        requests_before = os.path.getsize(self.ripdb_log)
        second = self.verify_json()
        self.assertEqual(self.album(second, 1)[1]["tracks"], accurate["tracks"])
        self.assertEqual([c["number"] for c in second["categories"]], numbers)
        # Records fetched within five days come from the local record cache;
        # only the album the database does not know is asked about again.
        with open(self.ripdb_log, "rb") as f:
            f.seek(requests_before)
            asked = re.findall(rb"TDbf-([0-9a-f-]+)\.bin", f.read())
        self.assertEqual(asked, [self.albums[3][1].encode()])

    def test_ctrl_c_cancels_at_once_and_saves_nothing(self):
        # Each case holds the run inside one network wait, then presses
        # Ctrl+C once the slow server has the request.
        table = os.path.join(self.root, "lookup.txt")
        cases = {
            "lookup": ("TD-LookupServer", lambda log: start_lookup_service(table, log, ("--delay", "20000")),
                       self.lookup),
            "record fetch": ("TD-DatabaseServer",
                             lambda log: start_rip_database(self.database, log, ("--slow", "3000")), self.ripdb),
        }
        for name, (setting, start_slow, normal) in cases.items():
            with self.subTest(name):
                log = os.path.join(self.root, "slow-%s.log" % name.replace(" ", "-"))
                slow = start_slow(log)
                data = os.path.join(self.root, "data-interrupted-%s" % name.replace(" ", "-"))
                write_watch_folders(data, [self.library])
                run_cli("scan", "--force", data=data)
                before = folder_contents(data)
                set_setting(setting, "127.0.0.1:%d" % slow.port)
                err = os.path.join(self.root, "interrupted-stderr.txt")
                try:
                    report = interrupt_cli(log, err, "verify", data=data)
                finally:
                    set_setting(setting, "127.0.0.1:%d" % normal.port)
                    slow.stop()
                match = re.fullmatch(r"exit=(\d+) after_ms=(\d+)", report)
                self.assertTrue(match, report)
                self.assertEqual(match.group(1), "2")
                # The request in flight is abandoned, not waited out.
                self.assertLess(int(match.group(2)), 2500)
                with open(err, "rb") as f:
                    self.assertEqual(f.read().decode("utf-8").splitlines()[-1], "User Abort")
                self.assertEqual(folder_contents(data), before)

    def test_text_output_names_every_category(self):
        _, out, _ = run_cli("verify", data=self.data)
        lines = out.splitlines()
        for text in ("1 Album With Ripping Errors", "2 Albums Accurately Ripped",
                     "1 Album Not Present in Tallydisc", "4 Total Albums"):
            self.assertIn(text, lines)
        self.assertIn("  Synthetic Artist 3\tTest Album 3 (unknown)\tCannot Check: Not In Tallydisc ", lines)


class LookupBatchTest(unittest.TestCase):
    """250 albums the lookup service does not know: three requests of 99, 99
    and 52 keys, then identifiers computed from the track lengths, asked of
    the rip database and kept out of the lookup cache."""

    ALBUMS = 250

    def test_albums_go_to_the_service_in_batches_of_99(self):
        root = tempfile.mkdtemp(prefix="tdbatch-")
        self.addCleanup(shutil.rmtree, root, True)
        library = os.path.join(root, "library")
        for n in range(1, self.ALBUMS + 1):
            folder = os.path.join(library, "Album %d" % n)
            os.makedirs(folder)
            # One short silent track each; lengths differ so that keys do.
            pcm = bytes((10 + n) * rip_checksums.SECTOR_WORDS * 4)
            tags = [("ARTIST", "Batch Artist"), ("ALBUM", "Album %d" % n), ("TITLE", "Only"),
                    ("TRACKNUMBER", "1"), ("TRACKTOTAL", "1")]
            album_factory.write_flac(os.path.join(folder, "01.flac"), pcm, tags)
        table = os.path.join(root, "lookup.txt")
        open(table, "w").close()
        lookup_log, ripdb_log = os.path.join(root, "lookup.log"), os.path.join(root, "ripdb.log")
        lookup = start_lookup_service(table, lookup_log)
        ripdb = start_rip_database(os.path.join(root, "empty-db"), ripdb_log)
        data = os.path.join(root, "data")
        try:
            set_setting("TD-LookupServer", "127.0.0.1:%d" % lookup.port)
            set_setting("TD-DatabaseServer", "127.0.0.1:%d" % ripdb.port)
            write_watch_folders(data, [library])
            run_cli("scan", "--force", data=data)
            _, out, _ = run_cli("verify", "--json", data=data)
        finally:
            for name in ("TD-DatabaseServer", "TD-LookupServer"):
                set_setting(name, None)
            lookup.stop()
            ripdb.stop()

        with open(lookup_log, "rb") as f:
            requests = [r for r in f.read().split(b"\n=====\n") if r]
        bodies = [r.split(b"\r\n\r\n", 1)[1] for r in requests]
        self.assertEqual([len(b.rstrip(b"\r\n").split(b"\r\n")) for b in bodies], [99, 99, 52])
        with open(ripdb_log, "rb") as f:
            self.assertEqual(len(re.findall(rb"TDbf-001-[0-9a-f]{8}-[0-9a-f]{8}-[0-9a-f]{8}\.bin", f.read())),
                             self.ALBUMS)
        not_present = [c for c in json.loads(out)["categories"] if c["number"] == 2]
        self.assertEqual(len(not_present[0]["albums"]), self.ALBUMS)
        self.assertEqual({a["message"] for a in not_present[0]["albums"]}, {"Cannot Check: Not In Tallydisc "})
        # Computed identifiers are not the service's answers: nothing to cache.
        self.assertFalse(os.path.exists(os.path.join(data, "Auralith", "TDTocLookup.bin")))


if __name__ == "__main__":
    unittest.main()
