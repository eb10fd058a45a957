"""Killing the tag writer: `verify --write-tags 4` over 200 tracks (half of
them in the rip database, so their files get both result tags) is killed 10
times at random moments (while it verifies and while it writes). After
every kill each file still decodes to its original PCM, holds either all
its old tags or all its new ones, and the undo journal reads to its end with
each file's original tags. Once half the files or more are written, `undo-tags`
puts the old tags back, so that later kills meet real writes too; a last
uninterrupted run completes the work.

Prints its figures (kills, files done after each, leftovers) on stderr.
Environment: TD_KILL_SEED fixes the random moments."""

import hashlib
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "standins", "tools"))
sys.path.insert(0, os.path.join(HERE, "..", "library"))
import album_factory  # noqa: E402
import rip_checksums  # noqa: E402
import undo_journal_reader as journal  # noqa: E402
from servers import start_lookup_service, start_rip_database  # noqa: E402
from wine_env import DIST, run_cli, set_setting, windows_path, write_watch_folders  # noqa: E402

ALBUMS, TRACKS, KILLS = 50, 4, 10
RESULT, DISC_ID = "TALLYDISCRESULT", "TALLYDISCDISCID"


def tags_of(path):
    out = subprocess.run(["metaflac", "--export-tags-to=-", path], check=True, capture_output=True).stdout
    return out.decode("utf-8").splitlines()


def pcm_md5(path):
    raw = subprocess.run(["flac", "-d", "-s", "-c", "--force-raw-format", "--endian=little", "--sign=signed", path],
                         check=True, capture_output=True).stdout
    return hashlib.md5(raw).hexdigest()


class KillWhileWritingTags(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="tdkill-")
        self.library = os.path.join(self.root, "library")
        self.files = {}  # path -> (original tags, PCM MD5)
        self.expected_names = {}  # path -> the result tags it gets
        database = os.path.join(self.root, "db")
        os.makedirs(database)
        for number in range(1, ALBUMS + 1):
            folder = os.path.join(self.library, "Album %02d" % number)
            os.makedirs(folder)
            # Odd albums are in the rip database (their files get both result
            # tags), even ones are not (they get the disc identifier only).
            known = number % 2 == 1
            # Checked tracks must be longer than 451 sectors; the others are
            # never decoded and stay short.
            lengths = [(452 if known else 60) + number + t for t in range(TRACKS)]
            chunk = []
            for t, length in enumerate(lengths):
                pcm = album_factory.pcm_bytes(number * 100 + t, length)
                path = os.path.join(folder, "%02d.flac" % (t + 1))
                tags = [("ARTIST", "Kill Artist"), ("ALBUM", "Album %02d" % number), ("TITLE", "Song %d" % (t + 1)),
                        ("TRACKNUMBER", str(t + 1)), ("TRACKTOTAL", str(TRACKS))]
                album_factory.write_flac(path, pcm, tags)
                self.files[path] = (sorted(tags_of(path)), hashlib.md5(pcm).hexdigest())
                self.expected_names[path] = [DISC_ID, RESULT] if known else [DISC_ID]
                if known:
                    _, v2 = rip_checksums.pcm_track_sums(pcm, t == 0, t == TRACKS - 1)
                    chunk.append((3, v2, rip_checksums.pcm_sector_450_checksum(pcm)))
            if known:
                identifier = rip_checksums.disc_identifier(lengths)
                with open(os.path.join(database, rip_checksums.record_file_name(identifier)), "wb") as f:
                    f.write(rip_checksums.record_chunk(chunk))
        table = os.path.join(self.root, "lookup.txt")
        open(table, "w").close()
        self.ripdb = start_rip_database(database)
        self.lookup = start_lookup_service(table)
        set_setting("TD-DatabaseServer", "127.0.0.1:%d" % self.ripdb.port)
        set_setting("TD-LookupServer", "127.0.0.1:%d" % self.lookup.port)
        self.data = os.path.join(self.root, "data")
        write_watch_folders(self.data, [self.library])
        run_cli("scan", "--force", data=self.data)
        self.changed_list = os.path.join(self.data, "Auralith", "OnlyUpdateTagsInFileNames.bin")

    def tearDown(self):
        for name in ("TD-DatabaseServer", "TD-LookupServer"):
            set_setting(name, None)
        self.ripdb.stop()
        self.lookup.stop()
        shutil.rmtree(self.root, ignore_errors=True)

    def changed_lines(self):
        try:
            with open(self.changed_list, "rb") as f:
                return f.read().count(b"\r\0\n\0")
        except FileNotFoundError:
            return 0

    def start_writer(self):
        argv = ["wine", os.path.join(DIST, "tallydisc-cli.exe"), "--data", windows_path(self.data),
                "verify", "--write-tags", "4"]
        return subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                env=dict(os.environ, WINEDEBUG="-all"))

    def kill_at_random(self, rng):
        """Starts the writer and kills it; returns where it was."""
        before = self.changed_lines()
        process = self.start_writer()
        if rng.random() < 0.2:
            time.sleep(rng.uniform(0.2, 2.0))
            phase = "anywhere"
        else:
            # After a random number of finished jobs, a little into the next.
            # A run has a job per file and one more per file of a checked album.
            jobs = rng.randint(1, ALBUMS * TRACKS * 3 // 2 - 1)
            while self.changed_lines() - before < jobs and process.poll() is None:
                time.sleep(0.005)
            time.sleep(rng.uniform(0, 0.05))
            phase = "after %d jobs" % jobs
        if process.poll() is not None:
            return phase + " (it had ended)"
        process.send_signal(signal.SIGKILL)
        process.wait()
        return phase

    def check_files(self, final_values):
        """Every file old or new as a whole; returns how many are new."""
        new = 0
        for path, (old_tags, md5) in self.files.items():
            self.assertEqual(pcm_md5(path), md5, path)
            tags = sorted(tags_of(path))
            ours = [t for t in tags if t.startswith("TALLYDISC")]
            self.assertEqual([t for t in tags if not t.startswith("TALLYDISC")], old_tags, path)
            if not ours:
                continue
            names = sorted(t.split("=", 1)[0] for t in ours)
            self.assertEqual(names, self.expected_names[path], path)
            if path in final_values:
                self.assertEqual(ours, final_values[path], path)
            final_values[path] = ours
            new += 1
        return new

    def check_journal(self):
        folder = os.path.join(self.data, "Auralith")
        if not os.path.exists(os.path.join(folder, "Undo-FileIndex.bin")):
            return 0
        with open(os.path.join(folder, "Undo-FileIndex.bin"), "rb") as f:
            paths = journal.read_file_index(f.read())
        with open(os.path.join(folder, "Undo-Tag.bin"), "rb") as f:
            records = journal.read_tags(f.read())
        self.assertEqual(len(paths), len(set(p.lower() for p in paths)))
        by_host_path = {windows_path(p): p for p in self.files}
        for index, items in records:
            host = by_host_path[paths[index]]
            flat = sorted("%s=%s" % (n.upper(), v) for n, value in items for v in value.split("\r"))
            # The suite's "track" item holds TRACKNUMBER/TRACKTOTAL.
            flat = sorted(x for x in flat if not x.startswith("TRACK=")) + \
                [x for x in self.files[host][0] if x.startswith("TRACK")]
            self.assertEqual(sorted(flat), self.files[host][0], host)
        self.assertLessEqual(len({i for i, _ in records}), len(paths))
        return len(paths)

    def leftovers(self):
        names = [n for _, _, files in os.walk(self.library) for n in files]
        return [n for n in names if not n.endswith(".flac")]

    def test_files_survive_every_kill(self):
        rng = random.Random(int(os.environ.get("TD_KILL_SEED", str(time.time_ns()))))
        final_values = {}
        report = []
        started = time.monotonic()
        new = 0
        for kill in range(1, KILLS + 1):
            if new >= len(self.files) // 2:
                # Half written or more: put the old tags back (through the
                # journal), so that the next kill meets real writes again.
                run_cli("undo-tags", data=self.data)
                self.assertEqual(self.check_files(final_values), 0)
            phase = self.kill_at_random(rng)
            new = self.check_files(final_values)
            journalled = self.check_journal()
            report.append("kill %2d %-24s files with new tags %3d/%d, journalled %3d, leftovers %d" %
                          (kill, phase, new, len(self.files), journalled, len(self.leftovers())))
        _, _, err = run_cli("verify", "--write-tags", "4", data=self.data)
        self.assertIn("result tags: %d albums, %d files written, 0 failed" % (ALBUMS, len(self.files)), err)
        self.assertEqual(self.check_files(final_values), len(self.files))
        self.assertEqual(self.check_journal(), len(self.files))
        for path, values in final_values.items():
            self.assertRegex(values[0], r"^TALLYDISCDISCID=\d{3}-[0-9a-f]{8}-[0-9a-f]{8}-[0-9a-f]{8}-\d$")
            if len(values) == 2:
                self.assertRegex(values[1], r"^TALLYDISCRESULT=Tallydisc: Accurate \(confidence 3\)   \[[0-9A-F]{8}\]$")
        report.append("after the last run: all %d files written, journal whole; %.0f s in all; leftovers: %s" %
                      (len(self.files), time.monotonic() - started, sorted(set(re.sub(r"[0-9A-F]{32}", "<GUID>", n)
                                                                             for n in self.leftovers()))))
        sys.stderr.write("\n".join(report) + "\n")


if __name__ == "__main__":
    unittest.main()
