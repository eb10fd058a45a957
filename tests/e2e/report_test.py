"""The album list's view in the console front end, end to end under wine:
the demo library (standins/tools/demo_library.py) with one more album written with accents,
scanned and verified; then verify --search, --sort and --report."""

import json
import os
import re
import shutil
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
import demo  # noqa: E402
import demo_library  # noqa: E402
from album_factory import write_flac  # noqa: E402
from rip_checksums import SECTOR_WORDS  # noqa: E402
from wine_env import run_cli, windows_path, write_watch_folders  # noqa: E402

DAY = 86400
# Last-write times in days after 2001-01-01 per album: the newest first
# order is 4, 2, 6, 1, 5, 3, then the extra album. Files are created now,
# so the earlier of a file's two stamps is its last-write time.
WRITTEN_DAY = {1: 3, 2: 5, 3: 1, 4: 6, 5: 2, 6: 4, "extra": 0}
EXTRA_ARTIST = "Beyonc\u00e9"
EXTRA_TITLE = "Stra\u00dfe"


def set_written(folder, day):
    stamp = 978307200 + day * DAY
    for name in os.listdir(folder):
        os.utime(os.path.join(folder, name), (stamp, stamp))


class ReportTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix="tdreport-")
        cls.addClassCleanup(shutil.rmtree, cls.root, True)
        cls.albums = demo_library.make_demo_library(cls.root)
        library = os.path.join(cls.root, "library")
        cls.extra = os.path.join(library, "extra")
        os.makedirs(cls.extra)
        write_flac(os.path.join(cls.extra, "01.flac"), bytes(20 * SECTOR_WORDS * 4),
                   [("ARTIST", EXTRA_ARTIST), ("ALBUM", EXTRA_TITLE), ("TRACKNUMBER", "1"), ("TRACKTOTAL", "1")])
        for number, (_, _, folder) in cls.albums.items():
            set_written(folder, WRITTEN_DAY[number])
        set_written(cls.extra, WRITTEN_DAY["extra"])
        cls.data = os.path.join(cls.root, "data")
        write_watch_folders(cls.data, [library])
        servers = demo.demo_servers(cls.root)
        servers.__enter__()
        cls.addClassCleanup(servers.__exit__, None, None, None)
        run_cli("scan", "--force", data=cls.data)
        run_cli("verify", data=cls.data)

    def cli(self, *args, check=True):
        return run_cli("verify", *args, data=self.data, check=check)

    def titles_by_category(self, *args):
        _, out, _ = self.cli("--json", *args)
        return {c["number"]: [a["title"] for a in c["albums"]] for c in json.loads(out)["categories"]}

    def expected_total_report(self):
        """Patterns of the lines of the total category's report, artist order."""
        def path(folder, name):
            return re.escape(windows_path(os.path.join(folder, name)))
        lines = [re.escape("%s - %s   " % (EXTRA_ARTIST, EXTRA_TITLE)) + r"\[Tallydisc DiscIDs: 001-[0-9a-f-]{26}\]",
                 r"  Track 1: " + path(self.extra, "01.flac"), ""]
        for number in sorted(self.albums):
            kind, identifier, folder = self.albums[number]
            lines.append(re.escape("Synthetic Artist %d - Test Album %d (%s)   [Tallydisc DiscIDs: %s]"
                                   % (number, number, kind, identifier)))
            for t in range(1, demo_library.TRACKS + 1):
                if kind == "unknown":
                    verdict = ""
                elif kind == "errors" and t == 2:
                    verdict = "Track InAccurate  "
                else:
                    # Odd tracks are known to the database by their TDv2 sum.
                    verdict = (r"Tallydisc Verified Confidence %d, Pressing Offset \+0 \[TDv%d CRC [0-9A-F]{8}\]  "
                               % (5 + number % 3, 2 if t % 2 else 1))
                lines.append("  Track %d: %s%s" % (t, verdict, path(folder, "%02d - Track %d.flac" % (t, t))))
            lines.append("")
        return lines

    def test_report_of_the_demo_library_line_by_line(self):
        _, out, _ = self.cli("--report", "4", "--sort", "0")
        lines = out.split("\n")
        self.assertEqual(lines.pop(), "")  # the text ends with its last line's end
        expected = self.expected_total_report()
        self.assertEqual(len(lines), len(expected), out)
        for got, pattern in zip(lines, expected):
            self.assertRegex(got, "^" + pattern + "$")

        # The file: the same lines in UTF-16LE after a byte-order mark, CR LF.
        report = os.path.join(self.root, "report.txt")
        self.cli("--report", "4", "--sort", "0", "--out", windows_path(report))
        with open(report, "rb") as f:
            self.assertEqual(f.read(), b"\xff\xfe" + "".join(line + "\r\n" for line in lines).encode("utf-16-le"))

        _, out, _ = self.cli("--report", "5")
        self.assertEqual(out, "Corrupted Tracks\n\n\n")
        _, out, _ = self.cli("--report", "1", "--search", "album 5")
        self.assertEqual(out.split("\n")[0], "Synthetic Artist 5 - Test Album 5 (errors)   [Tallydisc DiscIDs: %s]"
                         % self.albums[5][1])
        self.assertEqual(len(out.split("\n")), 1 + demo_library.TRACKS + 2)

    def test_search_and_sort_order_each_category(self):
        everything = self.titles_by_category("--sort", "0")
        self.assertEqual(everything[4], [EXTRA_TITLE] + ["Test Album %d (%s)" % (n, k) for n, (k, _, _) in
                                                          sorted(self.albums.items())])
        newest = self.titles_by_category("--sort", "2")
        self.assertEqual([t.split()[2] for t in newest[4][:-1]], ["4", "2", "6", "1", "5", "3"])
        self.assertEqual(newest[4][-1], EXTRA_TITLE)
        self.assertEqual(newest[0], ["Test Album 4 (accurate)", "Test Album 6 (accurate)", "Test Album 1 (accurate)"])

        for query in ("beyonce", "BEYONC\u00c9", "STRASSE"):
            found = self.titles_by_category("--search", query)
            self.assertEqual(found[4], [EXTRA_TITLE], query)
            self.assertEqual(found[2], [EXTRA_TITLE], query)
            self.assertEqual(found[0], [], query)
        found = self.titles_by_category("--search", '"album 4"', "--sort", "1")
        self.assertEqual(found[4], ["Test Album 4 (accurate)"])
        found = self.titles_by_category("--search", "synthetic album")
        self.assertEqual(found[4], [])  # one word of the artist, one of the title

        _, out, _ = self.cli("--search", "album 2")
        self.assertIn("  Synthetic Artist 2\tTest Album 2 (errors)\t", out.split("\n"))
        self.assertNotIn("Test Album 5", out)

    def test_bad_options_are_usage_errors(self):
        for args in (["--sort", "3"], ["--out", "x.txt"], ["--report", "7"], ["--report", "1", "--json"],
                     ["--search"]):
            code, _, err = self.cli(*args, check=False)
            self.assertEqual(code, 1, args)
        code, _, err = self.cli("--report", "0", "--out", windows_path(os.path.join(self.root, "no", "r.txt")),
                                check=False)
        self.assertEqual(code, 2)
        self.assertIn("Cannot write the report to", err)


if __name__ == "__main__":
    unittest.main()
