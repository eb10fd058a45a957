"""The tag engine on real FLAC files made by the host's flac, read back with
metaflac: removals, replacement, unchanged values, read-only files, kept
time stamps, the multi-value delimiter, failures, the undo journal byte for
byte and the scanner's list of changed files.

  tag_engine_test.py WINE_WRAPPER TAG_JOB_TOOL"""
import os
import shutil
import stat
import sys
import tempfile
import unittest

import audio_fixtures as fx

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import undo_journal_reader as journal  # noqa: E402

WINE = TOOL = None


def exported_tags(path):
    return fx.metaflac("--export-tags-to=-", path).splitlines()


class TagEngine(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="tdtags-")
        self.data = os.path.join(self.dir, "data")
        os.makedirs(os.path.join(self.data, "Auralith"))
        self.wav = os.path.join(self.dir, "in.wav")
        with open(self.wav, "wb") as f:
            f.write(fx.make_wav(fx.make_pcm(4410, 2, 16), 2, 44100, 16))

    def tearDown(self):
        for folder, _, names in os.walk(self.dir):
            for name in names:
                os.chmod(os.path.join(folder, name), 0o644)
        shutil.rmtree(self.dir)

    def flac(self, name, *tags):
        path = os.path.join(self.dir, name)
        fx.encode_flac(self.wav, path, *("--tag=" + t for t in tags))
        return path

    def run_jobs(self, jobs, *options):
        """jobs: (host path, [(name, value)...]); returns (exit code, stdout lines)."""
        args = [fx.windows_path(self.data), *options]
        for n, (path, items) in enumerate(jobs):
            block = os.path.join(self.dir, "job%d.block" % n)
            with open(block, "wb") as f:
                f.write(journal.item_block(items))
            args += [fx.windows_path(path), fx.windows_path(block)]
        r = WINE.run(TOOL, *args)
        return r.returncode, r.stdout.decode("utf-8").splitlines()

    def journal_bytes(self, name):
        with open(os.path.join(self.data, "Auralith", name), "rb") as f:
            return f.read()

    def test_removals_replacement_and_delimiter(self):
        cases = [
            ("remove all in capitals, then artist",
             ["ARTIST=X", "TITLE=T", "GENRE=G"], [("_REMOVEALLTAGS_", "yes"), ("artist", "X")], (),
             ["ARTIST=X"]),
            ("remove one, write another",
             ["GENRE=Rock", "TITLE=Old", "ARTIST=A"], [("genre", "_RemoveTagValue_"), ("title", "Y")], (),
             ["TITLE=Y", "ARTIST=A"]),
            ("replace inside the current value",
             ["COMMENT=old and old", "TITLE=T"], [("comment", "new__{replaceold}__old")], (),
             ["TITLE=T", "COMMENT=new and new"]),
            ("replacement without a current value is literal",
             ["TITLE=T"], [("comment", "new__{replaceold}__old")], (),
             ["TITLE=T", "COMMENT=new__{replaceold}__old"]),
            ("multi-value delimiter",
             ["TITLE=T"], [("artist", "a\rb")], ("--delimiter", "; "),
             ["TITLE=T", "ARTIST=a; b"]),
            ("values held as CR-separated fields without a delimiter",
             ["TITLE=T"], [("artist", "a\rb")], (),
             ["TITLE=T", "ARTIST=a", "ARTIST=b"]),
        ]
        for n, (what, old, request, options, expected) in enumerate(cases):
            with self.subTest(what):
                path = self.flac("case%d.flac" % n, *old)
                frames = fx.metaflac("--show-md5sum", path)
                with open(path, "rb") as f:
                    audio_before = f.read()[-2000:]
                code, out = self.run_jobs([(path, request)], *options)
                self.assertEqual((code, out), (0, []))
                self.assertEqual(sorted(exported_tags(path)), sorted(expected))
                self.assertEqual(fx.metaflac("--show-md5sum", path), frames)
                with open(path, "rb") as f:
                    self.assertEqual(f.read()[-2000:], audio_before)

    def test_values_the_file_already_has_leave_it_untouched(self):
        path = self.flac("same.flac", "TITLE=Same", "ARTIST=A")
        os.utime(path, ns=(1_500_000_000_000_000_000, 1_500_000_000_000_000_000))
        with open(path, "rb") as f:
            before = f.read()
        code, out = self.run_jobs([(path, [("TITLE", "Same"), ("artist", "A")])])
        self.assertEqual((code, out), (0, []))
        with open(path, "rb") as f:
            self.assertEqual(f.read(), before)
        self.assertEqual(os.stat(path).st_mtime_ns, 1_500_000_000_000_000_000)

    def test_read_only_file_stays_read_only_and_keeps_its_time_when_asked(self):
        for preserve in (False, True):
            with self.subTest(preserve=preserve):
                path = self.flac("ro-%d.flac" % preserve, "TITLE=Old")
                stamp = 1_400_000_000_000_000_000
                os.utime(path, ns=(stamp, stamp))
                os.chmod(path, 0o444)
                code, out = self.run_jobs([(path, [("title", "New")])], *(["--preserve-date"] if preserve else []))
                self.assertEqual((code, out), (0, []))
                self.assertEqual(exported_tags(path), ["TITLE=New"])
                self.assertEqual(os.stat(path).st_mode & 0o222, 0, "read-only again")
                if preserve:
                    self.assertEqual(os.stat(path).st_mtime_ns // 10_000_000, stamp // 10_000_000)
                else:
                    self.assertNotEqual(os.stat(path).st_mtime_ns, stamp)

    def test_journal_holds_each_file_once_with_its_first_tags(self):
        a = self.flac("a.flac", "TITLE=First", "ARTIST=A")
        b = self.flac("b.flac", "GENRE=Jazz")
        code, out = self.run_jobs([(a, [("title", "Second")]), (b, [("genre", "_RemoveTagValue_")])])
        self.assertEqual((code, out), (0, []))
        # Later changes, one under another letter case of the same path.
        upper_a = os.path.join(self.dir, "A.FLAC")
        code, out = self.run_jobs([(a, [("title", "Third")])])
        self.assertEqual((code, out), (0, []))
        code, out = self.run_jobs([(upper_a, [("artist", "B")])])
        self.assertEqual((code, out), (0, []))
        self.assertEqual(sorted(exported_tags(a)), ["ARTIST=B", "TITLE=Third"])

        expected_index = journal.file_index_record(fx.windows_path(a)) + journal.file_index_record(fx.windows_path(b))
        self.assertEqual(self.journal_bytes("Undo-FileIndex.bin"), expected_index)
        expected_tags = journal.tag_record(0, [("TITLE", "First"), ("ARTIST", "A")]) + \
            journal.tag_record(1, [("GENRE", "Jazz")])
        self.assertEqual(self.journal_bytes("Undo-Tag.bin"), expected_tags)
        changed = self.journal_bytes("OnlyUpdateTagsInFileNames.bin").decode("utf-16-le")
        self.assertEqual(changed, "".join(p + "\r\n" for p in
                                          [fx.windows_path(a), fx.windows_path(b), fx.windows_path(a),
                                           fx.windows_path(upper_a)]))

    def test_failures_keep_their_messages_and_touch_nothing(self):
        good = self.flac("good.flac", "TITLE=T")
        unknown = os.path.join(self.dir, "notes.xyz")
        broken = os.path.join(self.dir, "broken.flac")
        for path in (unknown, broken):
            with open(path, "wb") as f:
                f.write(b"not audio at all" * 10)
        code, out = self.run_jobs([(unknown, [("title", "x")]), (broken, [("title", "x")]), (good, [("title", "U")])])
        self.assertEqual(code, 3)
        self.assertEqual(out[:2], ["FAILED " + fx.windows_path(unknown), "No decoder found / unsupported format"])
        self.assertEqual(out[2], "FAILED " + fx.windows_path(broken))
        self.assertGreaterEqual(len(out), 5, out)  # the plug-in's own lines come first
        self.assertEqual(out[-1], "Couldn't read tags, giving up")
        for path in (unknown, broken):
            with open(path, "rb") as f:
                self.assertEqual(f.read(), b"not audio at all" * 10)
        self.assertEqual(exported_tags(good), ["TITLE=U"])
        changed = self.journal_bytes("OnlyUpdateTagsInFileNames.bin").decode("utf-16-le")
        self.assertEqual(changed, fx.windows_path(good) + "\r\n")

    def test_restore_puts_back_exactly_the_journalled_text_tags(self):
        path = self.flac("r.flac", "TITLE=Orig", "GENRE=Pop")
        code, out = self.run_jobs([(path, [("title", "Changed"), ("TALLYDISCRESULT", "x"), ("genre", "_RemoveTagValue_")])])
        self.assertEqual((code, out), (0, []))
        code, out = self.run_jobs([(path, [("TITLE", "Orig"), ("GENRE", "Pop")])], "--restore")
        self.assertEqual((code, out), (0, []))
        self.assertEqual(sorted(exported_tags(path)), ["GENRE=Pop", "TITLE=Orig"])


if __name__ == "__main__":
    WINE = fx.Wine(sys.argv[1])
    TOOL = sys.argv[2]
    unittest.main(argv=sys.argv[:1])
