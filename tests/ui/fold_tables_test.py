"""Checks every entry of the search fold table and of the sort's base-letter
table against expectations derived here from the Unicode character database
(python3's unicodedata) and, for symbols, written by hand; not from a copy
of either table.

  python3 fold_tables_test.py DUMP_PROGRAM"""

import re
import subprocess
import sys
import unicodedata
import unittest

DUMP = sys.argv.pop(1) if len(sys.argv) > 1 else None

LETTER = re.compile(r"LATIN (CAPITAL|SMALL) LETTER ([A-Z])( WITH .+)?$")


def named_base(c):
    """The base letter that a letter's Unicode name gives, in its case."""
    m = LETTER.match(unicodedata.name(c, ""))
    if not m:
        return None
    return m.group(2) if m.group(1) == "CAPITAL" else m.group(2).lower()


def dump():
    out = subprocess.run([DUMP], check=True, capture_output=True, text=True).stdout
    tables = {"search": [], "sort": [], "sortfold": {}}
    for line in out.splitlines():
        kind, c, t = line.split()
        if kind == "sortfold":
            tables[kind][int(c, 16)] = chr(int(t, 16))
        else:
            tables[kind].append((chr(int(c, 16)), chr(int(t, 16))))
    return tables


def expected_search():
    expect = {}
    # Latin-1 symbols, by hand: each to the ASCII character it looks like.
    expect.update({
        "\u00A0": " ", "¡": "!", "¢": "c", "£": "L", "¥": "Y", "¦": "|", "§": "S", "¨": '"', "©": "C",
        "ª": "a", "«": "<", "¬": "-", "\u00AD": "-", "®": "R", "¯": "-", "°": "o", "±": "+", "²": "2",
        "³": "3", "´": "'", "µ": "u", "¶": "P", "·": ".", "¸": ",", "¹": "1", "º": "o", "»": ">",
        "¿": "?", "×": "x", "÷": "/",
    })
    # Typographic apostrophes and dashes.
    expect.update({"\u2018": "'", "\u2019": "'", "\u2013": "-", "\u2014": "-"})
    # Letters of Latin-1 and Latin Extended-A: the base letter of the name.
    for code in range(0xC0, 0x180):
        base = named_base(chr(code))
        if base:
            expect[chr(code)] = base
    # Letters whose names carry no base letter, by hand.
    expect.update({"Ð": "D", "ð": "d", "Þ": "P", "þ": "p", "ı": "i", "ĸ": "k", "ŉ": "n", "Ŋ": "N", "ŋ": "n",
                   "ſ": "s"})
    # Latin Extended-B: one combining mark over an ASCII letter.
    for code in range(0x180, 0x250):
        d = unicodedata.normalize("NFD", chr(code))
        if len(d) == 2 and d[0].isascii() and d[0].isalpha() and unicodedata.combining(d[1]):
            expect[chr(code)] = d[0]
    # Full-width forms: their compatibility form is the ASCII character.
    for code in range(0xFF01, 0xFF5F):
        expect[chr(code)] = unicodedata.normalize("NFKC", chr(code))
    return expect


def expected_sort():
    expect = {}
    for code in range(0xC0, 0x180):
        base = named_base(chr(code))
        if base:
            expect[chr(code)] = base
    # Not in the table: these sort as "_".
    for c in "ÿĤĥĦħ":
        del expect[c]
    # In it without a base letter in their names.
    expect.update({"ð": "o", "ı": "i", "ŉ": "n", "Ŋ": "N", "ŋ": "n"})
    return expect


class FoldTablesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tables = dump()

    def check_table(self, pairs, expect, size):
        sources = [c for c, _ in pairs]
        self.assertEqual(len(sources), len(set(sources)), "a character is listed twice")
        got = dict(pairs)
        wrong = {"U+%04X" % ord(c): (got.get(c), expect.get(c)) for c in set(got) | set(expect)
                 if got.get(c) != expect.get(c)}
        self.assertEqual(wrong, {}, "(table, expected)")
        self.assertEqual(len(pairs), size)

    def test_search_fold_table(self):
        self.check_table(self.tables["search"], expected_search(), 372)

    def test_sort_base_letter_table(self):
        self.check_table(self.tables["sort"], expected_sort(), 173)

    def test_sort_fold_of_every_character(self):
        expect = expected_sort()
        for code, got in self.tables["sortfold"].items():
            c = chr(code)
            if code < 0x80:
                want = c.lower() if "A" <= c <= "Z" else c
            else:
                want = expect[c].lower() if c in expect else "_"
            self.assertEqual(got, want, "U+%04X" % code)


if __name__ == "__main__":
    unittest.main()
